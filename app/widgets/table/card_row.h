#pragma once

#include "models/card_model.h"

#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace dovrinel {

class CardWidget;

// What assistive tools call the cards of a hand, in the current language: the word for a hidden
// card, and each value as the language's voice says it.
struct CardNames {
    QString hidden;
    std::function<QString(int value)> value;
};

// The gap between neighbouring cards of a hand.
inline constexpr int cardGap = 6;

// The smallest card the table draws, the height a hand's cards have before the table has
// given them a band.
inline constexpr int minimumCardHeight = 40;

// The height of the cards in a band `bandHeight` high: the band less 4, never below
// minimumCardHeight and never above 300.
int cardHeightForBand(int bandHeight);

// "<round>_<id>": ties a card view to one card of one round.
QString cardViewKey(int roundNumber, const PlayingCard& card);

// One hand laid out as a line of cards, first card at the start of the reading direction,
// each card centred in the strip's height. It keeps one view per card of a round, so a
// card's flip survives every refresh while a new round brings new views.
class CardStrip : public QWidget {
    Q_OBJECT

public:
    explicit CardStrip(QWidget* parent = nullptr);

    // Brings the views in line with the hand. `firstFaceDown` hides the first card;
    // `names` are what assistive tools call the cards. True when a card joined a
    // line that was already on the table.
    bool setHand(int roundNumber, const CardList& hand, bool firstFaceDown, const CardNames& names);
    void setCardHeight(int height);

    int cardHeight() const { return cardHeight_; }
    // The width of the line of cards at a card height.
    int lineWidth(int height) const;
    int lineWidth() const { return lineWidth(cardHeight_); }

    // The views in hand order.
    const std::vector<CardWidget*>& cards() const { return ordered_; }
    CardWidget* cardView(const QString& key) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeCards();

    std::map<QString, QPointer<CardWidget>> views_;
    std::vector<CardWidget*> ordered_;
    std::vector<bool> faceDown_;
    int cardHeight_ = minimumCardHeight;
};

// The dealer's row: the line is centred in the row and never scrolls; when it is wider than
// the row it starts at its first card and the rest is cut off at the far edge.
class DealerCardRow : public QWidget {
    Q_OBJECT

public:
    explicit DealerCardRow(QWidget* parent = nullptr);

    void setHand(int roundNumber, const CardList& hand, bool firstFaceDown, const CardNames& names);
    CardStrip* strip() const { return strip_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeStrip();

    CardStrip* strip_ = nullptr;
};

// The player's row: a strip that scrolls sideways when the line is wider than the row and is
// centred when it is narrower. The newest card is scrolled into view when it joins the hand
// and whenever the strip or the row changes size.
class PlayerCardRow : public QScrollArea {
    Q_OBJECT

public:
    explicit PlayerCardRow(QWidget* parent = nullptr);

    void setHand(int roundNumber, const CardList& hand, const CardNames& names);
    CardStrip* strip() const { return strip_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placeStrip();
    void revealNewestCard();

    CardStrip* strip_ = nullptr;
};

}  // namespace dovrinel
