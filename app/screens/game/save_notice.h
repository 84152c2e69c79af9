#pragma once

#include <QWidget>

class QTimer;

namespace dovrinel {

class ScreenReaderNote;
struct ViewContext;

// A short line at the top of the table that tells the player when the record or the
// preferences stop reaching the disk, and again when they reach it. It shows for a few seconds
// over the top of the dealer's band (told while the table is away, when it comes back), lets
// every click through, and is said to a screen reader.
// While saving works it never shows, so the table looks as it always does.
class SaveNotice : public QWidget {
    Q_OBJECT

public:
    // Sits centred on `table`, just below `above`.
    SaveNotice(ViewContext& context, QWidget& table, const QWidget& above);

    // The line last told.
    const QString& line() const { return line_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followRecord();
    void followPreferences(bool saving);
    void tell(const QString& line);
    // Shows the line for a few seconds and says it to a screen reader.
    void announce();
    void place();

    ViewContext& context_;
    const QWidget& above_;
    ScreenReaderNote* note_ = nullptr;
    QTimer* lifetime_ = nullptr;
    QString line_;
    // A line told while the table was not on show, to be said when it is.
    bool waiting_ = false;
    bool recordSaving_ = true;
};

}  // namespace dovrinel
