/*
 * Pins down the card model: the order and ids of a fresh deck, equality, the text form and the
 * image paths. The deck holds two copies of each value from 1 to 12, the second with an id 12
 * higher, and the other tests build on that pairing by comparing or drawing cards such as 7 and
 * 19.
 */
#include "models/card_model.h"

#include <QSet>
#include <QTest>

using namespace dovrinel;

class TestCardModel : public QObject {
    Q_OBJECT

private slots:
    void deckHasTwoOfEveryValueInFixedOrder();
    void equalityIsByIdAlone();
    void textForm_data();
    void textForm();
    void imagePathFollowsValue_data();
    void imagePathFollowsValue();
};

void TestCardModel::deckHasTwoOfEveryValueInFixedOrder()
{
    const CardList deck = buildDeck();
    QCOMPARE(deck.size(), std::size_t(24));

    // (1,1), (13,1), (2,2), (14,2) ... (12,12), (24,12)
    for (std::size_t i = 0; i < deck.size(); ++i) {
        // Two neighbouring positions share a value: i = 0 and 1 both give value 1, with ids 1 and
        // 13, and i = 23 gives 23 / 2 + 1 = 12 with id 24.
        const int value = int(i / 2) + 1;
        const int id = i % 2 == 0 ? value : value + 12;
        QCOMPARE(deck[i].id, id);
        QCOMPARE(deck[i].value, value);
    }

    // The set drops duplicates, so 24 entries between 1 and 24 mean that each id occurs exactly
    // once.
    QSet<int> ids;
    for (const PlayingCard& card : deck) {
        ids.insert(card.id);
        QCOMPARE(card.value, card.id <= 12 ? card.id : card.id - 12);
    }
    QCOMPARE(ids.size(), 24);
    QCOMPARE(*std::min_element(ids.begin(), ids.end()), 1);
    QCOMPARE(*std::max_element(ids.begin(), ids.end()), 24);
}

void TestCardModel::equalityIsByIdAlone()
{
    const PlayingCard seven{7, 7};
    const PlayingCard otherSeven{19, 7};
    QVERIFY(seven != otherSeven);
    QVERIFY(seven == PlayingCard(seven));
    // The value takes no part: a card is known by its id.
    QVERIFY((PlayingCard{7, 3} == seven));
    // The reverse case: the same value under another id is a different card.
    QVERIFY(!(PlayingCard{8, 7} == seven));
}

void TestCardModel::textForm_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("second ace") << 13 << 1 << "Card(id: 13, value: 1)";
    QTest::newRow("twelve") << 24 << 12 << "Card(id: 24, value: 12)";
    // An id outside the deck is printed as it stands, with no range check.
    QTest::newRow("probe") << -1 << 11 << "Card(id: -1, value: 11)";
}

void TestCardModel::textForm()
{
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(PlayingCard{id, value}.toString()), text);
}

void TestCardModel::imagePathFollowsValue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("path");
    QTest::newRow("first 7") << 7 << 7 << "assets/cards/dovrinel_card_7.png";
    QTest::newRow("second 7") << 19 << 7 << "assets/cards/dovrinel_card_7.png";
    QTest::newRow("1") << 1 << 1 << "assets/cards/dovrinel_card_1.png";
    QTest::newRow("12") << 24 << 12 << "assets/cards/dovrinel_card_12.png";
}

void TestCardModel::imagePathFollowsValue()
{
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(QString, path);
    QCOMPARE(QString::fromStdString(PlayingCard{id, value}.imagePath()), path);
    // The free function and the member must agree, since the path depends on the value alone and
    // both copies share one picture.
    QCOMPARE(QString::fromStdString(cardImagePath(value)), path);
    QCOMPARE(QString::fromLatin1(cardBackImagePath), QStringLiteral("assets/cards/dovrinel_card_back.png"));
}

QTEST_GUILESS_MAIN(TestCardModel)
#include "tst_card_model.moc"
