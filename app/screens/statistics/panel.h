#pragma once

#include "widgets/paint/focus_ring.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace dovrinel {

class IconView;

namespace list_detail {
class BodyText;
}

namespace statistics_detail {

// The box every part of the statistics sits in, in the look of the rules guide's cards: the
// palette showing through a dark wash, a faint border, round corners. It is a Tab stop: a
// screen reader says its name and what it holds (`setSpoken`), and the table's clear ring shows
// where the keyboard is.
class StatPanel : public QWidget {
    Q_OBJECT

public:
    explicit StatPanel(QWidget* parent = nullptr);

    // What a screen reader says on reaching the panel: its name, then what it holds.
    void setSpoken(const QString& name, const QString& description);
    bool showsKeyboardFocus() const { return ring_.showsRing(*this); }

    static constexpr int padding = 16;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    FocusRingRule ring_;
};

// One number with its name, the name where reading starts and the number at the other end.
// Painted, so a screen reader meets it as one line: "Rounds played: 120".
class StatRow : public QWidget {
    Q_OBJECT

public:
    explicit StatRow(QWidget* parent = nullptr);

    // `shown` may carry marks that keep it in order in a right-to-left line; `spoken` is the
    // plain value; `line` is the label and the value as one spoken line.
    void setValue(const QString& label, const QString& shown, const QString& spoken, const QString& line);
    QString label() const { return label_; }
    QString value() const { return spoken_; }
    // "label: value".
    QString spokenLine() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int valueWidth() const;
    QRect labelArea(int width) const;

    QString label_;
    QString shown_;
    QString spoken_;
    QString spokenLine_;
};

// A panel of numbers: its rows one under the other, then any notes on them, and the rows'
// lines and the notes on show as what it holds.
class RowsPanel : public StatPanel {
    Q_OBJECT

public:
    // The notes in `noteStyle`: small by default, as the words under the numbers.
    explicit RowsPanel(int rows, int notes = 0, QWidget* parent = nullptr,
                       const look::TextStyle& noteStyle = look::text::chartNote);

    StatRow* row(int index) const;
    int rowCount() const;
    list_detail::BodyText* note(int index) const;
    // Shows a note, or hides it while `text` is empty.
    void setNote(int index, const QString& text);
    // Tells a screen reader the panel's name and, as what it holds, its rows and its notes.
    void refreshSpoken(const QString& name);

private:
    std::vector<StatRow*> rows_;
    std::vector<list_detail::BodyText*> notes_;
};

// A line of notice above the numbers, framed in gold: how the record is being kept.
class NoticeBox : public QWidget {
    Q_OBJECT

public:
    explicit NoticeBox(QWidget* parent = nullptr);

    void setText(const QString& shown, const QString& spoken);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    list_detail::BodyText* body_ = nullptr;
};

}  // namespace statistics_detail
}  // namespace dovrinel
