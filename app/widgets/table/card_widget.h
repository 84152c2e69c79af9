#pragma once

#include "models/card_model.h"

#include <QImage>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace dovrinel {

// The card's proportions: 185 wide for every 287 high.
inline constexpr qreal cardAspect = 185.0 / 287.0;

// The width of a card drawn `height` high.
inline qreal cardWidthForHeight(qreal height) { return height * cardAspect; }

// The resource path of a card image from its asset path ("assets/cards/..." -> ":/assets/cards/...").
QString cardResourcePath(const std::string& assetPath);

// Clear device pixels around each framed picture: smooth sampling fades the card's outline
// into them, which keeps its edges soft during a turn without an antialiased outline.
inline constexpr int cardFramePadding = 2;

// One side of a card as drawn in its frame `frame` logical pixels large at the pixel density
// `dpr`: the picture at `path` scaled down to fit with its proportions kept and centred, the
// frame's corners rounded (look::radius::card), and cardFramePadding clear pixels around it. A picture
// that cannot be read is replaced by a plain card face showing `fallbackValue`, or a plain
// back without one. Rendered once per picture, size and density.
QImage framedCardImage(const QString& path, std::optional<int> fallbackValue, QSizeF frame, qreal dpr);

// The turn of a card about its vertical centre line by `angle` radians, seen from a distance
// of 1000: the edge that swings towards the viewer grows, the other shrinks.
QTransform cardFlipTransform(qreal angle, QPointF centre);

// One playing card on the table: its face or its back, `height` high, and the flip that
// reveals a hidden card. The progress runs from 0 (back shown flat) to 1 (face shown flat)
// and only ever forwards; a card that has to be hidden again is a new view.
class CardWidget : public QWidget {
    Q_OBJECT

public:
    explicit CardWidget(QWidget* parent = nullptr);
    ~CardWidget() override;

    // The first call sets the card up: face up shows the face at once, face down the back.
    // A later call that turns a face-down card face up flips it (timing::animation::cardFlip); every other
    // change only redraws.
    void setConfiguration(std::optional<PlayingCard> card, bool faceDown, qreal height);

    const std::optional<PlayingCard>& card() const { return card_; }
    bool isFaceDown() const { return faceDown_; }
    qreal cardHeight() const { return height_; }
    qreal cardWidth() const { return cardWidthForHeight(height_); }

    qreal flipProgress() const { return progress_; }
    bool isFlipping() const;

    // Whether the face (not the back) is drawn at the current progress.
    bool showsFace() const;

    // What assistive tools call the card: `hidden` while its back is shown, `value` when its
    // face is; the owner gives both in the current language.
    void setNames(const QString& hidden, const QString& value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void flipFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setProgress(qreal progress);
    void updateAccessibleName();
    // The card's picture for one side, fitted into the frame and rounded, at the screen's
    // pixel density. Kept between frames so a flip frame only draws.
    const QImage& sideImage(bool face) const;

    std::optional<PlayingCard> card_;
    bool faceDown_ = false;
    qreal height_ = 0;
    bool configured_ = false;
    qreal progress_ = 1.0;
    QString hiddenName_;
    QString valueName_;
    QVariantAnimation* flip_ = nullptr;

    struct SideImages {
        QString facePath;
        QSizeF frame;
        qreal dpr = 0;
        QImage face;
        QImage back;
    };
    mutable SideImages sides_;
};

}  // namespace dovrinel
