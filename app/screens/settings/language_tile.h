#pragma once

#include "widgets/paint/painted_button.h"

#include <QAbstractButton>
#include <QString>

class QLabel;

namespace dovrinel {

class IconView;
class Texts;

namespace settings_detail {

// The short code of a language ("HE", "EN") on a small rounded badge.
class CodeBadge : public QWidget {
    Q_OBJECT

public:
    CodeBadge(const QString& code, QWidget* parent = nullptr);

    QString code() const { return code_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString code_;
    bool selected_ = false;
};

// One language as a whole-row button: its code badge, its name and, when it is the
// current language, a check mark. A tap asks for the switch.
class LanguageTile : public PaintedButton {
    Q_OBJECT

public:
    LanguageTile(Texts& texts, const QString& code, const QString& targetLocale,
                 QWidget* parent = nullptr);

    QString targetLocale() const { return targetLocale_; }
    bool isSelected() const { return selected_; }
    CodeBadge* badge() const { return badge_; }
    QLabel* label() const { return label_; }
    IconView* checkMark() const { return check_; }

    // Shows `label` and whether the tile's language is the current one.
    void refresh(const QString& label);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    Texts& texts_;
    QString targetLocale_;
    CodeBadge* badge_ = nullptr;
    QLabel* label_ = nullptr;
    IconView* check_ = nullptr;
    bool selected_ = false;
};

}  // namespace settings_detail
}  // namespace dovrinel
