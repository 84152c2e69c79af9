#include "models/card_model.h"
#include "shell/main.h"
#include "widgets/table/card_row.h"
#include "widgets/table/card_widget.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

using namespace dovrinel;

namespace {

constexpr QRgb hostColour = 0xFF00FF00;

// A window of a colour the card art never uses, with one card view in it.
struct CardHost {
    CardHost()
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(hostColour));
        window.setPalette(palette);
        window.resize(400, 400);
        card = new CardWidget(&window);
        card->move(20, 20);
        window.show();
        QCoreApplication::processEvents();
    }

    QImage grab() const { return card->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    QWidget window;
    CardWidget* card = nullptr;
};

// The mean colour of a vertical strip through the middle of the card.
QColor middleStrip(const QImage& image, int halfWidth)
{
    const int centre = image.width() / 2;
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = centre - halfWidth; x <= centre + halfWidth; ++x) {
            const QRgb pixel = image.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
            ++n;
        }
    }
    return QColor(int(r / n), int(g / n), int(b / n));
}

int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The card's flip: the animation the card runs on Qt's frame clock.
QVariantAnimation* flipOf(CardWidget* card)
{
    auto* flip = card->findChild<QVariantAnimation*>();
    Q_ASSERT(flip);
    return flip;
}

// Holds a running flip at a moment of its 400 ms.
void holdFlipAt(CardWidget* card, int milliseconds)
{
    QVariantAnimation* flip = flipOf(card);
    if (flip->state() == QAbstractAnimation::Running)
        flip->pause();
    flip->setCurrentTime(milliseconds);
}

bool between(int value, int a, int b, int slack)
{
    return value >= std::min(a, b) - slack && value <= std::max(a, b) + slack;
}

}  // namespace

class CardWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
    }

    void cardHeightFollowsTheBand_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("cardHeight");
        QTest::newRow("ordinary band") << 120 << 116;
        QTest::newRow("low band") << 30 << 40;
        QTest::newRow("no band") << 0 << 40;
        QTest::newRow("negative band") << -20 << 40;
        QTest::newRow("just at the floor") << 44 << 40;
        QTest::newRow("just above the floor") << 45 << 41;
        QTest::newRow("just at the ceiling") << 304 << 300;
        QTest::newRow("just above the ceiling") << 305 << 300;
        QTest::newRow("high band") << 500 << 300;
    }

    void cardHeightFollowsTheBand()
    {
        QFETCH(int, band);
        QFETCH(int, cardHeight);
        QCOMPARE(cardHeightForBand(band), cardHeight);
    }

    void widthFollowsTheHeight_data()
    {
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QSize>("size");
        QTest::newRow("100") << qreal(100) << qreal(64.46) << QSize(64, 100);
        QTest::newRow("40") << qreal(40) << qreal(25.78) << QSize(26, 40);
        QTest::newRow("300") << qreal(300) << qreal(193.38) << QSize(193, 300);
        QTest::newRow("287") << qreal(287) << qreal(185) << QSize(185, 287);
    }

    void widthFollowsTheHeight()
    {
        QFETCH(qreal, height);
        QFETCH(qreal, width);
        QFETCH(QSize, size);
        QVERIFY2(std::abs(cardWidthForHeight(height) - width) < 0.005, qPrintable(QString::number(cardWidthForHeight(height))));
        CardWidget card;
        card.setConfiguration(PlayingCard{7, 7}, false, height);
        QCOMPARE(card.sizeHint(), size);
        QCOMPARE(card.size(), size);
        QVERIFY(std::abs(card.cardWidth() - width) < 0.005);
    }

    void cardLoadsItsArtFromTheResources()
    {
        QCOMPARE(cardResourcePath(PlayingCard{19, 7}.imagePath()), QStringLiteral(":/assets/cards/dovrinel_card_7.png"));
        QCOMPARE(cardResourcePath(cardBackImagePath), QStringLiteral(":/assets/cards/dovrinel_card_back.png"));
    }

    // The twelve faces and the back, read from the paths the cards use: each one is there
    // and none is a copy of another (a wrong name or a missing file would repeat or vanish).
    void everyPictureLoadsAndDiffersFromTheOthers()
    {
        QStringList paths;
        for (int value = 1; value <= 12; ++value)
            paths.append(cardResourcePath(PlayingCard{value, value}.imagePath()));
        paths.append(cardResourcePath(cardBackImagePath));

        QList<QImage> pictures;
        for (const QString& path : paths) {
            const QImage picture(path);
            QVERIFY2(!picture.isNull(), qPrintable(path));
            pictures.append(picture.convertToFormat(QImage::Format_ARGB32));
        }
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            for (qsizetype j = i + 1; j < pictures.size(); ++j)
                QVERIFY2(pictures[i] != pictures[j], qPrintable(paths[i] + QLatin1String(" = ") + paths[j]));
        }
    }

    void faceUpCardNeverFlips()
    {
        CardWidget card;
        QSignalSpy finished(&card, &CardWidget::flipFinished);
        card.setConfiguration(PlayingCard{7, 7}, false, 100);
        QCOMPARE(card.flipProgress(), 1.0);
        QVERIFY(card.showsFace());
        QVERIFY(!card.isFlipping());

        // Asked to hide again, the face stays: a hidden card is always a new view.
        card.setConfiguration(PlayingCard{7, 7}, true, 100);
        QCOMPARE(card.flipProgress(), 1.0);
        QVERIFY(card.showsFace());
        QVERIFY(!card.isFlipping());

        card.setConfiguration(PlayingCard{7, 7}, false, 120);
        QCOMPARE(card.flipProgress(), 1.0);
        QVERIFY(!card.isFlipping());
        QCOMPARE(finished.count(), 0);
    }

    void hiddenCardFlipsForwardOver400Milliseconds_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<bool>("face");
        QTest::newRow("start") << 0 << false;
        QTest::newRow("a quarter") << 100 << false;
        QTest::newRow("just before half") << 199 << false;
        QTest::newRow("half: edge-on back") << 200 << false;
        QTest::newRow("just after half") << 201 << true;
        QTest::newRow("three quarters") << 300 << true;
        QTest::newRow("end") << 400 << true;
    }

    void hiddenCardFlipsForwardOver400Milliseconds()
    {
        QFETCH(int, time);
        QFETCH(bool, face);

        CardWidget card;
        card.setConfiguration(PlayingCard{7, 7}, true, 100);
        QCOMPARE(card.flipProgress(), 0.0);
        QVERIFY(!card.showsFace());
        QVERIFY(!card.isFlipping());

        card.setConfiguration(PlayingCard{7, 7}, false, 100);
        QVERIFY(card.isFlipping());
        QCOMPARE(flipOf(&card)->duration(), 400);
        QCOMPARE(flipOf(&card)->easingCurve().type(), QEasingCurve::Linear);
        holdFlipAt(&card, time);
        QCOMPARE(card.flipProgress(), time / 400.0);
        QCOMPARE(card.showsFace(), face);
    }

    void flipRunsOnceOnTheClockAndStaysFaceUp()
    {
        CardWidget card;
        QSignalSpy finished(&card, &CardWidget::flipFinished);
        card.setConfiguration(PlayingCard{3, 3}, true, 100);
        QElapsedTimer clock;
        clock.start();
        card.setConfiguration(PlayingCard{3, 3}, false, 100);
        // Rebuilding during the flip does not speed it up.
        card.setConfiguration(PlayingCard{3, 3}, false, 110);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 3000);
        QVERIFY2(clock.elapsed() >= 380, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(card.flipProgress(), 1.0);

        card.setConfiguration(PlayingCard{3, 3}, true, 110);
        card.setConfiguration(PlayingCard{3, 3}, false, 110);
        QVERIFY(!card.isFlipping());
        QCOMPARE(card.flipProgress(), 1.0);
        QCOMPARE(finished.count(), 1);
    }

    void rebuildingHalfWayKeepsTheFlipWhereItIs()
    {
        // At the start a restarted flip looks like one that goes on; half way it does not.
        CardWidget card;
        card.setConfiguration(PlayingCard{5, 5}, true, 100);
        card.setConfiguration(PlayingCard{5, 5}, false, 100);
        holdFlipAt(&card, 200);
        QCOMPARE(card.flipProgress(), 0.5);

        card.setConfiguration(PlayingCard{5, 5}, false, 130);
        QVERIFY(card.isFlipping());
        QCOMPARE(card.flipProgress(), 0.5);
        QCOMPARE(flipOf(&card)->currentTime(), 200);
        QCOMPARE(flipOf(&card)->duration(), 400);

        holdFlipAt(&card, 400);
        QCOMPARE(card.flipProgress(), 1.0);
        QVERIFY(card.showsFace());
    }

    void flipShowsTheBackThenTheFace()
    {
        // The flat pictures to compare with: a back, and a face that looks different from it.
        CardHost back;
        back.card->setConfiguration(PlayingCard{7, 7}, true, 287);
        const QImage flatBack = back.grab();
        const QColor backStrip = middleStrip(flatBack, 6);
        CardHost face;
        PlayingCard card{1, 1};
        int best = -1;
        for (int value = 1; value <= 12; ++value) {
            face.card->setConfiguration(PlayingCard{value, value}, false, 287);
            const int difference = distance(middleStrip(face.grab(), 6), backStrip);
            if (difference > best) {
                best = difference;
                card = PlayingCard{value, value};
            }
        }
        CardHost flat;
        flat.card->setConfiguration(card, false, 287);
        const QColor faceStrip = middleStrip(flat.grab(), 6);
        QVERIFY2(distance(faceStrip, backStrip) > 30, "the back and the faces look alike");

        CardHost turning;
        turning.card->setConfiguration(card, true, 287);
        turning.card->setConfiguration(card, false, 287);

        // A quarter of the way the back is turned 45 degrees: its middle is still the back.
        holdFlipAt(turning.card, 100);
        QColor seen = middleStrip(turning.grab(), 3);
        QVERIFY2(distance(seen, backStrip) < distance(seen, faceStrip), qPrintable(seen.name()));
        QVERIFY(distance(seen, backStrip) < 24);

        // Half way the back stands edge-on: beside the middle line the table shows through.
        holdFlipAt(turning.card, 200);
        const QImage edgeOn = turning.grab();
        QCOMPARE(edgeOn.pixel(edgeOn.width() / 4, edgeOn.height() / 2), hostColour);
        QCOMPARE(edgeOn.pixel(edgeOn.width() * 3 / 4, edgeOn.height() / 2), hostColour);

        // Three quarters of the way the face is shown, turned back by 45 degrees.
        holdFlipAt(turning.card, 300);
        seen = middleStrip(turning.grab(), 3);
        QVERIFY2(distance(seen, faceStrip) < distance(seen, backStrip), qPrintable(seen.name()));
        QVERIFY(distance(seen, faceStrip) < 24);

        // Turned, the card is narrower than flat: the table shows at its outer edges.
        const QImage turned = turning.grab();
        QCOMPARE(turned.pixel(1, turned.height() / 2), hostColour);
        QVERIFY(flat.grab().pixel(1, turned.height() / 2) != hostColour);

        holdFlipAt(turning.card, 400);
        QCOMPARE(turning.grab(), flat.grab());
    }

    void turnIsSeenInPerspective()
    {
        // A card 100 wide and 160 high, turned about its middle line.
        const QPointF centre(0, 0);
        auto edgeHeight = [&](qreal angle, qreal x) {
            const QTransform turn = cardFlipTransform(angle, centre);
            return turn.map(QPointF(x, 80)).y() - turn.map(QPointF(x, -80)).y();
        };
        QVERIFY(cardFlipTransform(0, QPointF(30, 40)).isIdentity());

        // The back turning away: its right edge swings towards the viewer and grows.
        const qreal angle = 3.14159 / 4;
        QVERIFY(edgeHeight(angle, 50) > 160.5);
        QVERIFY(edgeHeight(angle, -50) < 159.5);
        const QTransform turn = cardFlipTransform(angle, centre);
        QVERIFY(std::abs(turn.map(QPointF(0, 80)).y() - 80) < 1e-9);
        // The face coming round: its left edge is the near one.
        QVERIFY(edgeHeight(-angle, -50) > 160.5);
        QVERIFY(edgeHeight(-angle, 50) < 159.5);
        // Distance 1000: the near edge at x = 50 grows by 1 / (1 - 50 sin(a) / 1000).
        const qreal expected = 160.0 / (1.0 - 50.0 * std::sin(angle) / 1000.0);
        QVERIFY(std::abs(edgeHeight(angle, 50) - expected) < 1e-6);
    }

    void turnedCardShowsTheFlatPictureInPerspective_data()
    {
        QTest::addColumn<int>("time");
        QTest::newRow("back, 22.5 degrees") << 50;
        QTest::newRow("back, 45 degrees") << 100;
        QTest::newRow("back, 67.5 degrees") << 150;
        QTest::newRow("back, almost edge-on") << 195;
        QTest::newRow("face, -67.5 degrees") << 250;
        QTest::newRow("face, -45 degrees") << 300;
        QTest::newRow("face, -22.5 degrees") << 350;
    }

    void turnedCardShowsTheFlatPictureInPerspective()
    {
        QFETCH(int, time);
        const bool face = time > 200;
        const qreal a = time / 400.0 * 3.14159;
        const qreal angle = face ? a - 3.14159 : a;
        // Its face reads differently from left to right, so a mirrored card would show.
        const PlayingCard card{12, 12};

        CardHost flatHost;
        flatHost.card->setConfiguration(card, !face, 287);
        const QImage flat = flatHost.grab();
        CardHost turning;
        turning.card->setConfiguration(card, true, 287);
        turning.card->setConfiguration(card, false, 287);
        holdFlipAt(turning.card, time);
        const QImage turned = turning.grab();
        QCOMPARE(turned.size(), QSize(185, 287));
        const QPointF centre(92.5, 143.5);
        const QTransform turn = cardFlipTransform(angle, centre);

        // Across the middle the card reaches from its turned left edge to its turned right one;
        // the half that swings towards the viewer is the wider.
        const int middle = 143;
        int left = -1;
        int right = -1;
        for (int x = 0; x < turned.width(); ++x) {
            if (turned.pixel(x, middle) != hostColour) {
                if (left < 0)
                    left = x;
                right = x + 1;
            }
        }
        const qreal expectedLeft = turn.map(QPointF(0, centre.y())).x();
        const qreal expectedRight = turn.map(QPointF(185, centre.y())).x();
        QVERIFY2(std::abs(left - expectedLeft) <= 1.5, qPrintable(QStringLiteral("%1 for %2").arg(left).arg(expectedLeft)));
        QVERIFY2(std::abs(right - expectedRight) <= 1.5, qPrintable(QStringLiteral("%1 for %2").arg(right).arg(expectedRight)));
        const qreal nearWider = (expectedRight - centre.x()) - (centre.x() - expectedLeft);
        if (std::abs(nearWider) > 2)
            QCOMPARE(right - centre.x() > centre.x() - left, nearWider > 0);
        QCOMPARE(nearWider > 0, angle > 0);

        // The far edge is shorter than the card, by the perspective.
        const qreal farX = angle > 0 ? 10 : 175;
        const QPointF farTop = turn.map(QPointF(farX, 0));
        const QPointF farBottom = turn.map(QPointF(farX, 287));
        const int column = int(farTop.x());
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < turned.height(); ++y) {
            if (turned.pixel(column, y) != hostColour) {
                if (top < 0)
                    top = y;
                bottom = y + 1;
            }
        }
        QVERIFY2(farBottom.y() - farTop.y() < 286, qPrintable(QString::number(farBottom.y() - farTop.y())));
        QVERIFY2(std::abs(top - farTop.y()) <= 1.5, qPrintable(QStringLiteral("%1 for %2").arg(top).arg(farTop.y())));
        QVERIFY2(std::abs(bottom - farBottom.y()) <= 1.5,
                 qPrintable(QStringLiteral("%1 for %2").arg(bottom).arg(farBottom.y())));

        // Inside the card each pixel shows the flat picture where the turn takes it from: its
        // colour lies among the flat pixels around that place.
        const QTransform back = turn.inverted();
        int checked = 0;
        int wrong = 0;
        for (int y = 0; y < turned.height(); y += 3) {
            for (int x = 0; x < turned.width(); ++x) {
                const QPointF source = back.map(QPointF(x + 0.5, y + 0.5));
                if (source.x() < 8 || source.x() > 177 || source.y() < 8 || source.y() > 279)
                    continue;
                const int sx = int(source.x() - 0.5);
                const int sy = int(source.y() - 0.5);
                int low[3] = {255, 255, 255};
                int high[3] = {0, 0, 0};
                for (int dy = -1; dy <= 2; ++dy) {
                    for (int dx = -1; dx <= 2; ++dx) {
                        const QRgb pixel = flat.pixel(sx + dx, sy + dy);
                        const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
                        for (int i = 0; i < 3; ++i) {
                            low[i] = std::min(low[i], channels[i]);
                            high[i] = std::max(high[i], channels[i]);
                        }
                    }
                }
                const QRgb seen = turned.pixel(x, y);
                ++checked;
                if (!between(qRed(seen), low[0], high[0], 6) || !between(qGreen(seen), low[1], high[1], 6)
                    || !between(qBlue(seen), low[2], high[2], 6))
                    ++wrong;
            }
        }
        QVERIFY(checked > 500);
        QVERIFY2(wrong * 100 <= checked, qPrintable(QStringLiteral("%1 of %2").arg(wrong).arg(checked)));

        // The slanting top edge over the far half is smooth: along it the table shows through
        // the card's top row by varying amounts, where a hard edge would show that row itself.
        const int farFrom = angle > 0 ? left + 8 : int(centre.x());
        const int farTo = angle > 0 ? int(centre.x()) : right - 8;
        if (farTo - farFrom < 16)
            return;  // almost edge-on there is too little of it to tell
        int columns = 0;
        int mixed = 0;
        for (int x = farFrom; x < farTo; ++x) {
            int y = 0;
            while (y < turned.height() - 1 && turned.pixel(x, y) == hostColour)
                ++y;
            const int sourceX = std::clamp(int(back.map(QPointF(x + 0.5, y + 0.5)).x()), 0, flat.width() - 1);
            ++columns;
            if (distance(QColor::fromRgb(turned.pixel(x, y)), QColor::fromRgb(flat.pixel(sourceX, 0))) > 24)
                ++mixed;
        }
        QVERIFY2(mixed * 4 >= columns, qPrintable(QStringLiteral("%1 of %2").arg(mixed).arg(columns)));
    }

    void absentCardShowsTheBackOnBothSides()
    {
        CardHost back;
        back.card->setConfiguration(PlayingCard{5, 5}, true, 120);
        CardHost absent;
        absent.card->setConfiguration(std::nullopt, false, 120);
        QCOMPARE(absent.grab(), back.grab());

        CardHost flipping;
        flipping.card->setConfiguration(std::nullopt, true, 120);
        flipping.card->setConfiguration(std::nullopt, false, 120);
        holdFlipAt(flipping.card, 400);
        QCOMPARE(flipping.grab(), back.grab());
    }

    void accessibleNameIsTheValueOrHidden()
    {
        CardWidget card;
        card.setNames(QStringLiteral("Hidden"), QString());
        card.setConfiguration(PlayingCard{19, 7}, true, 100);
        QCOMPARE(card.accessibleName(), QStringLiteral("Hidden"));
        card.setConfiguration(PlayingCard{19, 7}, false, 100);
        QCOMPARE(card.accessibleName(), QStringLiteral("7"));
        card.setConfiguration(PlayingCard{12, 12}, false, 100);
        QCOMPARE(card.accessibleName(), QStringLiteral("12"));
        // A language whose voice needs the value in words names it so.
        card.setNames(QStringLiteral("מוסתר"), QStringLiteral("שתים עשרה"));
        QCOMPARE(card.accessibleName(), QStringLiteral("שתים עשרה"));
    }

    void pictureIsFittedIntoTheFrame_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QRectF>("placed");
        QTest::newRow("card proportions") << QSize(370, 574) << QSizeF(185, 287) << qreal(1) << QRectF(0, 0, 185, 287);
        QTest::newRow("card proportions, high density") << QSize(370, 574) << QSizeF(64.46, 100) << qreal(2)
                                                        << QRectF(0, 0, 64.46, 100);
        // Too wide: scaled down to the frame's width, centred from top to bottom.
        QTest::newRow("wide") << QSize(200, 100) << QSizeF(64.46, 100) << qreal(1) << QRectF(0, 33.885, 64.46, 32.23);
        // Smaller than the frame: kept at its own size, centred.
        QTest::newRow("small") << QSize(20, 30) << QSizeF(185, 287) << qreal(1) << QRectF(82.5, 128.5, 20, 30);
    }

    void pictureIsFittedIntoTheFrame()
    {
        QFETCH(QSize, picture);
        QFETCH(QSizeF, frame);
        QFETCH(qreal, dpr);
        QFETCH(QRectF, placed);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("art.png"));
        QImage art(picture, QImage::Format_ARGB32);
        art.fill(QColor(200, 0, 0));
        QVERIFY(art.save(path));

        const QImage framed = framedCardImage(path, std::nullopt, frame, dpr).convertToFormat(QImage::Format_ARGB32);
        const int pad = cardFramePadding;
        QCOMPARE(framed.size(), QSize(qRound(frame.width() * dpr) + 2 * pad, qRound(frame.height() * dpr) + 2 * pad));
        QCOMPARE(framed.devicePixelRatio(), dpr);
        auto at = [&](qreal x, qreal y) { return framed.pixel(pad + int(x * dpr), pad + int(y * dpr)); };

        // Inside the placed picture (away from its edges and the rounded corners): the picture.
        QCOMPARE(at(placed.center().x(), placed.center().y()), qRgb(200, 0, 0));
        QCOMPARE(at(placed.left() + 7, placed.top() + 7), qRgb(200, 0, 0));
        QCOMPARE(at(placed.right() - 7, placed.bottom() - 7), qRgb(200, 0, 0));
        // Outside it, inside the frame: nothing.
        if (placed.top() > 2)
            QCOMPARE(qAlpha(at(placed.center().x(), placed.top() - 2)), 0);
        if (placed.left() > 2)
            QCOMPARE(qAlpha(at(placed.left() - 2, placed.center().y())), 0);
        // The padding is clear, and a picture that fills the frame loses its corners.
        QCOMPARE(qAlpha(framed.pixel(0, framed.height() / 2)), 0);
        QCOMPARE(qAlpha(framed.pixel(framed.width() / 2, framed.height() - 1)), 0);
        if (placed.topLeft() == QPointF(0, 0)) {
            QVERIFY(qAlpha(framed.pixel(pad, pad)) < 40);
            QVERIFY(qAlpha(framed.pixel(framed.width() - pad - 1, framed.height() - pad - 1)) < 40);
            QCOMPARE(qAlpha(at(1, frame.height() / 2)), 255);
            QCOMPARE(qAlpha(at(frame.width() / 2, 1)), 255);
        }
    }

    void missingArtStillDrawsACard()
    {
        const QString missing = QStringLiteral(":/assets/cards/no_such_card.png");
        const QImage face = framedCardImage(missing, 7, QSizeF(64.46, 100), 1);
        const QImage back = framedCardImage(missing, std::nullopt, QSizeF(64.46, 100), 1);
        QVERIFY(!face.isNull());
        QVERIFY(face != back);
        const QPoint middle(face.width() / 2, face.height() / 4);
        QCOMPARE(qAlpha(face.pixel(middle)), 255);
        QCOMPARE(qAlpha(back.pixel(middle)), 255);
        QVERIFY(qAlpha(face.pixel(cardFramePadding, cardFramePadding)) < 40);
    }

    void cornersAreRounded()
    {
        CardHost host;
        host.card->setConfiguration(PlayingCard{7, 7}, false, 200);
        const QImage image = host.grab();
        QCOMPARE(image.pixel(0, 0), hostColour);
        QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), hostColour);
        QVERIFY(image.pixel(image.width() / 2, 0) != hostColour);
        QVERIFY(image.pixel(0, image.height() / 2) != hostColour);
    }
};

QTEST_MAIN(CardWidgetTest)
#include "tst_card_widget.moc"
