#pragma once

#include "widgets/paint/look.h"
#include "widgets/paint/painted_button.h"

#include <QWidget>

namespace dovrinel {

namespace list_detail {
class BodyText;
}

namespace statistics_detail {

// A whole-row button in the look of the settings' option tiles: an optional icon, then its text.
class TileButton : public PaintedButton {
    Q_OBJECT

public:
    TileButton(char16_t icon, const look::TextStyle& style, QWidget* parent = nullptr);

    void setLabel(const QString& text);
    QString label() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
    look::TextStyle style_;
};

// "Reset statistics", and the question it asks before anything is cleared: the tile gives way
// to the question with Clear and Cancel. The focus goes to Cancel, inside a group named by the
// question, so a screen reader says the question; it comes back to the tile when the question
// is answered.
class ResetControl : public QWidget {
    Q_OBJECT

public:
    explicit ResetControl(QWidget* parent = nullptr);

    void refreshTexts(const QString& reset, const QString& question, const QString& confirm, const QString& cancel);

    bool isAsking() const;
    // Puts the question (the tile's click).
    void ask();
    // Takes the question back without clearing anything.
    void cancel();

    TileButton* resetButton() const { return resetButton_; }
    TileButton* confirmButton() const { return confirmButton_; }
    TileButton* cancelButton() const { return cancelButton_; }
    QWidget* question() const { return question_; }

signals:
    // The question is on show (the list may have to scroll to it).
    void asked();
    // The player said yes: the record is to be cleared.
    void resetConfirmed();

private:
    void confirm();
    void closeQuestion();

    TileButton* resetButton_ = nullptr;
    QWidget* question_ = nullptr;
    list_detail::BodyText* questionText_ = nullptr;
    TileButton* confirmButton_ = nullptr;
    TileButton* cancelButton_ = nullptr;
};

}  // namespace statistics_detail
}  // namespace dovrinel
