#pragma once

#include "widgets/paint/icon_view.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QColor>
#include <QPainter>
#include <QHash>
#include <QLabel>
#include <QWidget>

class QVBoxLayout;

// Small pieces shared by the settings screen's sections and its rules guide.
namespace dovrinel::list_detail {

using dovrinel::IconView;

// Wrapped paragraph text with lines one and a half times the font size apart, laid out in the
// widget's reading direction.
class BodyText : public QLabel {
    Q_OBJECT

public:
    explicit BodyText(const look::TextStyle& style, QWidget* parent = nullptr);

    // The plain text shown; it is escaped, never read as markup.
    void setPlainBody(const QString& text);
    QString plainBody() const { return body_; }

    // Rich text is laid out afresh for every height query, and layouts ask often; the
    // answers are kept until the text or its font changes.
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    mutable QHash<int, int> heightsByWidth_;

    QString body_;
    int pixelSize_;
};

// The controls of one section of the list, one under the other as the list lays them out. A
// screen reader names the group by the section's title as the focus comes into it.
class SectionGroup : public QWidget {
    Q_OBJECT

public:
    explicit SectionGroup(QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_ = nullptr;
};

// A heading row: a gold icon and, 8 further on, a gold bold title.
class SectionHeader : public QWidget {
    Q_OBJECT

public:
    SectionHeader(char16_t icon, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QLabel* titleLabel() const { return title_; }

private:
    QLabel* title_ = nullptr;
};

// A box painted with a fill, a border and rounded corners; its children are laid out inside.
class RoundedBox : public QWidget {
    Q_OBJECT

public:
    RoundedBox(const QColor& fill, const QColor& border, qreal borderWidth, qreal radius,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor border_;
    qreal borderWidth_;
    qreal radius_;
};

// What an option tile (a language, the odds) shows: chosen or not, under the pointer, held
// down, reached from the keyboard.
struct OptionTileState {
    bool selected = false;
    bool hovered = false;
    bool down = false;
    bool keyboardFocus = false;
};

// An option tile's rounded box: a white wash that deepens under the pointer and when held, a
// gold frame when chosen, and the table's 2-px focus ring after a key.
void paintOptionTile(QPainter& painter, const QRect& area, const OptionTileState& state);

}  // namespace dovrinel::list_detail
