#pragma once

#include "screens/list/list_parts.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace dovrinel::settings_detail {

// A small picture of a card: the face of a value, or a blank card with a gold label
// ("?" when there is none). Card faces keep their look in either reading direction.
class IlluCard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int cardValue READ cardValue CONSTANT)

public:
    static constexpr qreal height = 68;
    static constexpr qreal width = height * 185 / 287;

    // A face of `cardValue` (1..12).
    explicit IlluCard(int cardValue, QWidget* parent = nullptr);
    // A blank card showing `label`.
    explicit IlluCard(const QString& label, QWidget* parent = nullptr);

    // 0 for a blank card.
    int cardValue() const { return cardValue_; }
    QString label() const { return label_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int cardValue_ = 0;
    QString label_;
};

// A short run of numbers such as "= 21  (12→10)" or "12 / 10 / 9", laid out in the row's
// reading direction like the cards beside it. Digits and the arrow inside brackets keep
// their left-to-right order, so "(12→10)" never reads backwards.
class FormulaLabel : public QWidget {
    Q_OBJECT

public:
    FormulaLabel(const QString& text, const look::TextStyle& style, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;

    QString text_;
    look::TextStyle style_;
};

// The card pictures of a winning hand joined by "+", then its result in gold.
class ComboRow : public QWidget {
    Q_OBJECT

public:
    ComboRow(const QList<int>& cardValues, const QString& result, QWidget* parent = nullptr);

    QList<int> cardValues() const { return cardValues_; }
    FormulaLabel* result() const { return result_; }

private:
    QList<int> cardValues_;
    FormulaLabel* result_ = nullptr;
};

// A worked example: card pictures joined by "+", "= " and the total, a caption under them.
class ExampleRow : public QWidget {
    Q_OBJECT

public:
    ExampleRow(const QList<int>& cardValues, int total, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QList<int> cardValues() const { return cardValues_; }
    FormulaLabel* total() const { return total_; }
    list_detail::BodyText* caption() const { return caption_; }

private:
    QList<int> cardValues_;
    FormulaLabel* total_ = nullptr;
    list_detail::BodyText* caption_ = nullptr;
};

// The rules guide's purple badge: the looked-up word for "sum", " = " and a total (the
// table's hands have their own SumBadge).
class GuideSumBadge : public list_detail::RoundedBox {
    Q_OBJECT

public:
    GuideSumBadge(int total, QWidget* parent = nullptr);

    void setSumWord(const QString& word);
    QLabel* textLabel() const { return text_; }

private:
    int total_;
    QLabel* text_ = nullptr;
};

// The picture of a card crossed out in red: the 11 that elvarun sets aside.
class CrossedCard : public QWidget {
    Q_OBJECT

public:
    CrossedCard(int cardValue, QWidget* parent = nullptr);

    IlluCard* card() const { return card_; }
    IconView* cross() const { return cross_; }

private:
    IlluCard* card_ = nullptr;
    IconView* cross_ = nullptr;
};

// "+" between card pictures.
QLabel* makePlusSign(QWidget* parent);

}  // namespace dovrinel::settings_detail
