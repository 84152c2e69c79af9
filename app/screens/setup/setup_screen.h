#pragma once

#include "widgets/paint/gradient_background.h"

#include <QValidator>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dovrinel {

struct ViewContext;
class IconButton;

// Lets only decimal digits into the bank field: anything else typed or pasted is dropped
// and the digits around it are kept.
class DigitsOnlyValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// The starting bank a field's text asks for: a whole number above 0 that fits the bank.
std::optional<std::int64_t> parseStartingBank(const QString& text);

// The first screen: the title, the starting bank and the way into a game or the settings.
class SetupScreen : public GradientBackground {
    Q_OBJECT

public:
    explicit SetupScreen(ViewContext& context, QWidget* parent = nullptr);

    QLineEdit* bankField() const { return bankField_; }
    QPushButton* startButton() const { return startButton_; }
    IconButton* settingsButton() const { return settingsButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBankPanel();
    QWidget* buildBankField(QWidget* panel);
    void layOutColumn(QWidget* subtitle, QWidget* panel);
    void buildSettingsButton();

    void startGame();
    void refreshTexts();
    void placeSettingsButton();

    ViewContext& context_;
    QLabel* title_ = nullptr;
    QLabel* bankLabel_ = nullptr;
    QLineEdit* bankField_ = nullptr;
    QPushButton* startButton_ = nullptr;
    IconButton* settingsButton_ = nullptr;
};

}  // namespace dovrinel
