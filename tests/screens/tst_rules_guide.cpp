/*
 * Opens the settings screen the way a user does, from the setup screen's button, and checks the
 * rules guide on it: texts, layout, pictures, arrow directions, and what keyboard and screen
 * reader users get. A helper starts the application in one language and hands the tests the open
 * screen. Expected texts are looked up by key in the language in use, so one table of expectations
 * serves Hebrew and English. Screen widgets are mostly found by object name, so renaming one
 * breaks the lookup here. Tests that use the screen must first check that it opened.
 */
#include "app_fixture.h"
#include "arrow_probe.h"

#include "platform/text_keys.h"
#include "screens/settings/settings_screen.h"
#include "screens/list/list_parts.h"
#include "screens/settings/illustrations.h"
#include "screens/settings/rules_guide.h"
#include "screens/setup/setup_screen.h"
#include "services/game_logic.h"
#include "widgets/paint/icon_button.h"
#include "widgets/paint/icons.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

using namespace dovrinel;
using namespace dovrinel::list_detail;
using namespace dovrinel::settings_detail;
using namespace dovrinel::testing;

namespace {

// Stands in the results where a 12 counts for less: 12 + 11 ends in "(12→10)" because 10 + 11 is
// 21, and 12 + 12 in "(12→9)" because 12 + 9 is 21.
const QString arrow = QString(QChar(0x2192));

// Shared by the tests that run once per language. The column's name and type must match the QFETCH
// in each of them.
void addLanguages()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("hebrew") << QStringLiteral("he");
    QTest::newRow("english") << QStringLiteral("en");
}

// What one card of the guide must show. It holds text keys, not texts, so the same entry is right
// in both languages.
struct ExpectedRuleCard {
    // The end of the card's object name, after "ruleCard_"; also the message when a check on that
    // card fails.
    const char* name;
    char16_t icon;
    std::string_view titleKey;
    std::string_view bodyKey;  // empty for the card without a body text
};

// The order matters: it is both the order expected from top to bottom and the order in which Tab
// must reach the cards.
const ExpectedRuleCard ruleCards[] = {
    {"goal", icons::finishFlag, text_keys::rulesGoalTitle, text_keys::rulesGoalBody},
    {"cards", icons::stackedCards, text_keys::rulesCardsTitle, text_keys::rulesCardsBody},
    {"card12", icons::sparkles, text_keys::rulesCard12Title, text_keys::rulesCard12Body},
    {"instantWin", icons::star, text_keys::rulesInstantWinTitle, text_keys::rulesInstantWinBody},
    {"frame", icons::squareFrame, text_keys::rulesFrameTitle, text_keys::rulesFrameBody},
    {"elvarun", icons::bolt, text_keys::rulesElvarunTitle, text_keys::rulesElvarunBody},
    {"roundEnd", icons::flag, text_keys::rulesRoundEndTitle, text_keys::rulesRoundEndBody},
    {"dealerExit", icons::die, text_keys::rulesDealerExitTitle, text_keys::rulesDealerExitBody},
    {"example", icons::noteWithPencil, text_keys::rulesExampleTitle, {}},
};

// The direct children of a kind inside `parent`, top to bottom.
template <typename T>
QList<T*> fromTop(QWidget* parent, const QString& name)
{
    // The search goes through nested widgets too, and the order it returns says nothing about
    // places on the screen, so the result is sorted by height.
    QList<T*> found = parent->findChildren<T*>(name);
    // Both positions are mapped to the common parent, because y() alone is relative to each
    // widget's own parent and could not be compared across containers.
    std::sort(found.begin(), found.end(), [parent](QWidget* a, QWidget* b) {
        return a->mapTo(parent, QPoint()).y() < b->mapTo(parent, QPoint()).y();
    });
    return found;
}

// The guide of a settings screen opened from the setup screen in one language.
class Guide {
public:
    // Walks from start to the settings. The size matters to tests that check wrapped text in a
    // small window.
    explicit Guide(const QString& language, QSize window = QSize(800, 900))
    {
        // The language has to be in the preferences before the application starts, so that the
        // screens come up in it.
        fixture.preferences.setRaw(preference_keys::locale, language);
        fixture.start({}, window);
        // Left null when the settings do not open; every test checks it first.
        auto* setup = fixture.screen<SetupScreen>();
        // A non-empty answer from the click counts as a failure to press the button, and the
        // screen then stays null.
        if (!setup || !clickWidget(setup->settingsButton()).isEmpty())
            return;
        // The click only sets the change of screen going; pending work has to finish before the
        // new screen is looked up.
        AppFixture::settle();
        screen = fixture.screen<SettingsScreen>();
    }

    // Gives null when there is no such card. The screen itself is not checked here, so callers
    // must have done it.
    QWidget* card(const char* name) const
    {
        return screen->findChild<QWidget*>(QStringLiteral("ruleCard_") + QLatin1String(name));
    }
    // Looks the key up at the time of the call: after a language switch the same key gives the new
    // language's text.
    QString text(std::string_view key) { return fixture.localisation().text(key); }
    // The left edge in the screen's coordinates, so widgets in different containers can be
    // compared; -1 means that no widget has the name.
    int x(const char* name) const
    {
        QWidget* widget = screen->findChild<QWidget*>(QLatin1String(name));
        return widget ? widget->mapTo(screen, QPoint()).x() : -1;
    }

    AppFixture fixture;
    // Points to a widget of the running application; the guide does not delete it.
    SettingsScreen* screen = nullptr;
};

}  // namespace

// Keeps no members between tests: each one builds the guide or the widgets it needs, so a language
// switched in one does not carry over through this object.
class RulesGuideTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(*qApp); }

    void everyRuleCardInOrderWithItsTexts_data() { addLanguages(); }
    // Walks down the guide, carrying the bottom of the previous block along, so that order, gaps
    // and contents are checked in a single pass.
    void everyRuleCardInOrderWithItsTexts()
    {
        QFETCH(QString, language);
        Guide guide(language);
        QVERIFY(guide.screen);

        auto* header = guide.screen->findChild<SectionHeader*>(QStringLiteral("rulesHeader"));
        QVERIFY(header);
        QCOMPARE(header->titleLabel()->text(), guide.text(text_keys::rulesTitle));

        // The first row below the heading, in the screen's coordinates. If it is 100, the first
        // card must start at 112; a card 80 high then ends at 192 and the next must start at 204.
        int previousBottom = header->mapTo(guide.screen, QPoint(0, header->height())).y();
        for (const ExpectedRuleCard& expected : ruleCards) {
            QWidget* card = guide.card(expected.name);
            QVERIFY2(card, expected.name);
            const int top = card->mapTo(guide.screen, QPoint()).y();
            // Weaker than the comparison after it, but it names the card when the order is wrong,
            // where the comparison would print only two numbers.
            QVERIFY2(top > previousBottom, expected.name);
            // 12 under the heading, and each card's bottom margin of 12 before the next.
            QCOMPARE(top - previousBottom, 12);
            previousBottom = top + card->height();

            auto* title = card->findChild<QLabel*>(QStringLiteral("ruleTitle"));
            QVERIFY2(title, expected.name);
            QCOMPARE(title->text(), guide.text(expected.titleKey));
            auto* icon = card->findChild<IconView*>(QStringLiteral("ruleIcon"));
            QVERIFY2(icon && icon->glyph() == expected.icon, expected.name);
            auto* body = card->findChild<BodyText*>(QStringLiteral("ruleBody"));
            // The example card explains itself with rows of cards, so a body text there is an
            // error, not an extra.
            if (expected.bodyKey.empty()) {
                QVERIFY2(!body, expected.name);
            } else {
                QVERIFY2(body, expected.name);
                QCOMPARE(body->plainBody(), guide.text(expected.bodyKey));
            }
        }
    }

    // Betting is the Goal card's second paragraph: read after the goal, whole at the smallest
    // window too, and naming the draw button by its own label.
    void goalCardExplainsTheBet_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        for (const char* language : {"he", "en"}) {
            for (const QSize window : {QSize(480, 640), QSize(800, 900)}) {
                // Rows are named like "he 480"; the width is enough to tell the two windows apart.
                const QByteArray row = QByteArray(language) + ' ' + QByteArray::number(window.width());
                QTest::newRow(row.constData()) << QString::fromLatin1(language) << window;
            }
        }
    }
    void goalCardExplainsTheBet()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        Guide guide(language, window);
        QVERIFY(guide.screen);
        QWidget* goal = guide.card("goal");
        QVERIFY(goal);
        auto* body = goal->findChild<BodyText*>(QStringLiteral("ruleBody"));
        // Has an object name of its own, so that looking up "ruleBody" in this card still finds
        // the goal's paragraph.
        auto* betting = goal->findChild<BodyText*>(QStringLiteral("goalBettingText"));
        QVERIFY(body && betting);

        QCOMPARE(betting->plainBody(), guide.text(text_keys::rulesGoalBetting));
        // Ties two texts together: rewording the draw button without this paragraph, in either
        // language, fails here.
        QVERIFY(betting->plainBody().contains(guide.text(text_keys::drawCard)));
        QCOMPARE(betting->accessibleName(), betting->plainBody());
        QCOMPARE(betting->palette().color(betting->foregroundRole()), body->palette().color(body->foregroundRole()));

        // Under the goal's paragraph after a gap of 8, across the same width, and after it in
        // the order a screen reader walks the card.
        QCOMPARE(betting->y() - (body->y() + body->height()), 8);
        QCOMPARE(betting->x(), body->x());
        QCOMPARE(betting->width(), body->width());
        // Comparing the whole list fixes the order and also fails if the card gains a third text
        // of this kind.
        QCOMPARE(goal->findChildren<BodyText*>(), (QList<BodyText*>{body, betting}));
        QCOMPARE(betting->isRightToLeft(), language == QLatin1String("he"));

        // Every line shows: the paragraph is as tall as its wrapped lines and ends inside the
        // card's inner margin.
        QVERIFY(betting->isVisibleTo(guide.screen));
        QVERIFY(betting->height() >= betting->heightForWidth(betting->width()));
        // QRect's bottom() is the last row inside, hence the 1; 16 is the margin. A paragraph at y
        // 100 with a height of 40 has its bottom at 139, so the card must be at least 156 high.
        QVERIFY(betting->geometry().bottom() + 1 + 16 <= goal->height());
    }

    // The hands and results are written out by hand instead of taken from the game, so this pins
    // what the reader sees. The three frame hands count as 21 by rule, not by addition: 2 + 2, 2 +
    // 11 and 11 + 11.
    void winningHandsShowExactlyTheirFormulas()
    {
        Guide guide(QStringLiteral("en"));
        QVERIFY(guide.screen);
        const struct {
            const char* card;
            QList<QList<int>> hands;
            QStringList results;
        } expected[] = {
            {"instantWin",
             {{10, 11}, {12, 9}, {12, 11}, {12, 12}},
             {QStringLiteral("= 21"), QStringLiteral("= 21"), QStringLiteral("= 21  (12") + arrow + QStringLiteral("10)"),
              QStringLiteral("= 21  (12") + arrow + QStringLiteral("9)")}},
            {"frame", {{2, 2}, {2, 11}, {11, 11}}, {QStringLiteral("= 21"), QStringLiteral("= 21"), QStringLiteral("= 21")}},
        };
        for (const auto& card : expected) {
            const QList<ComboRow*> rows = fromTop<ComboRow>(guide.card(card.card), QStringLiteral("comboRow"));
            // Must come before the loop, which uses the row's index in the expected lists too.
            QCOMPARE(rows.size(), card.hands.size());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                // Rows are matched by place, so the same hands in another order fail as well.
                QCOMPARE(rows[i]->cardValues(), card.hands[i]);
                QCOMPARE(rows[i]->result()->objectName(), QStringLiteral("comboResult"));
                QCOMPARE(rows[i]->result()->text(), card.results[i]);
                // The pictures are the hand's cards, in reading order.
                QList<IlluCard*> pictures = rows[i]->findChildren<IlluCard*>();
                // Left to right is the reading order only because this test runs in English; in a
                // right-to-left layout the first card would be the last here.
                std::sort(pictures.begin(), pictures.end(), [](IlluCard* a, IlluCard* b) { return a->x() < b->x(); });
                QCOMPARE(pictures.size(), card.hands[i].size());
                QCOMPARE(pictures.first()->cardValue(), card.hands[i].first());
                // One plus between neighbours: two cards, one sign.
                QCOMPARE(rows[i]->findChildren<QLabel*>(QStringLiteral("plusSign")).size(), card.hands[i].size() - 1);
            }
        }
        QCOMPARE(guide.card("instantWin")->findChild<BodyText*>(QStringLiteral("instantCombosText"))->plainBody(),
                 guide.text(text_keys::rulesInstantCombosBody));
    }

    // The two cards show, once each, exactly the hands the game lets win at once.
    void winningHandsAreTheGamesOwn()
    {
        Guide guide(QStringLiteral("en"));
        QVERIFY(guide.screen);
        // Each hand is kept with its lower value first, so the row 12 + 9 and the game's 9 + 12
        // are the same entry.
        std::set<std::pair<int, int>> shown;
        // Counted apart from the set, which would swallow a hand shown twice.
        int rows = 0;
        for (const char* card : {"instantWin", "frame"}) {
            for (const ComboRow* row : fromTop<ComboRow>(guide.card(card), QStringLiteral("comboRow"))) {
                const QList<int> values = row->cardValues();
                QCOMPARE(values.size(), 2);
                shown.insert(std::minmax(values[0], values[1]));
                ++rows;
            }
        }
        std::set<std::pair<int, int>> winning;
        // Starting the second card at the first one's value tries each pair once and still
        // includes doubles such as 2 + 2 and 12 + 12.
        for (int low = lowestCardValue; low <= highestCardValue; ++low) {
            for (int high = low; high <= highestCardValue; ++high) {
                // The cards get different ids, so that a double is two cards of the same value and
                // not one card twice.
                if (checkInstantWin({{1, low}, {2, high}}))
                    winning.insert({low, high});
            }
        }
        QCOMPARE(shown, winning);
        // With equal sets, an equal count means no hand is repeated: four rows on one card and
        // three on the other make seven hands.
        QCOMPARE(rows, int(winning.size()));
    }

    void elvarunRowRunsInReadingOrder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("english") << QStringLiteral("en") << false;
        QTest::newRow("hebrew") << QStringLiteral("he") << true;
    }

    // The same five pieces are expected in the same logical order in both languages; only the
    // direction on the screen turns.
    void elvarunRowRunsInReadingOrder()
    {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        Guide guide(language);
        QVERIFY(guide.screen);

        const char* order[] = {"elvarunSumBadge", "elvarunPlus", "elvarunCrossedCard", "elvarunArrow",
                               "elvarunQuestionCard"};
        // Five pieces make four pairs of neighbours, so the loop stops one short of the end.
        for (int i = 0; i + 1 < 5; ++i) {
            const int here = guide.x(order[i]);
            const int next = guide.x(order[i + 1]);
            // A missing piece gives -1, which could pass the comparison of sides by accident, so
            // it is ruled out first.
            QVERIFY(here >= 0 && next >= 0);
            QVERIFY2(rightToLeft ? here > next : here < next, order[i]);
        }

        // The arrow points at the "?" card, which comes instead of the crossed-out 11.
        auto* arrowView = guide.screen->findChild<IconView*>(QStringLiteral("elvarunArrow"));
        // The flag alone does not tell which way the picture points, so the direction itself is
        // checked next.
        QCOMPARE(arrowView->isMirrored(), rightToLeft);
        QCOMPARE(pointingName(arrowPointing(arrowView)), rightToLeft ? "left" : "right");

        auto* crossed = guide.screen->findChild<CrossedCard*>(QStringLiteral("elvarunCrossedCard"));
        QCOMPARE(crossed->card()->cardValue(), 11);
        QCOMPARE(crossed->cross()->glyph(), icons::cross);
        QCOMPARE(crossed->cross()->geometry().center(), crossed->card()->geometry().center());
        auto* question = guide.screen->findChild<IlluCard*>(QStringLiteral("elvarunQuestionCard"));
        // The unknown card has no value: it reports 0 and shows a question mark instead.
        QCOMPARE(question->cardValue(), 0);
        QCOMPARE(question->label(), QStringLiteral("?"));

        auto* badge = guide.screen->findChild<GuideSumBadge*>(QStringLiteral("elvarunSumBadge"));
        QCOMPARE(badge->textLabel()->text(), guide.text(text_keys::sum) + QStringLiteral(" = 11"));
    }

    void frameCardsArrowPointsAtTheCards_data() { addLanguages(); }
    // Takes the expected direction from where the cards really stand, so the test needs no case
    // for each language.
    void frameCardsArrowPointsAtTheCards()
    {
        QFETCH(QString, language);
        Guide guide(language);
        QVERIFY(guide.screen);
        QWidget* row = guide.screen->findChild<QWidget*>(QStringLiteral("frameCardsRow"));
        QVERIFY(row);
        QList<IlluCard*> cards = row->findChildren<IlluCard*>();
        QCOMPARE(cards.size(), 2);
        auto* arrowView = row->findChild<IconView*>(QStringLiteral("frameCardsArrow"));
        const bool cardsOnTheLeft = cards.first()->x() < arrowView->x() && cards.last()->x() < arrowView->x();
        const bool cardsOnTheRight = cards.first()->x() > arrowView->x() && cards.last()->x() > arrowView->x();
        // Both are false when the arrow stands between the cards, and they cannot both be true, so
        // unequal means that the cards are together on one side.
        QVERIFY(cardsOnTheLeft != cardsOnTheRight);
        QCOMPARE(pointingName(arrowPointing(arrowView)), cardsOnTheLeft ? "left" : "right");
        // Card 11 stands next to the arrow, card 2 before it.
        auto distance = [arrowView](IlluCard* card) { return qAbs(card->x() - arrowView->x()); };
        // Furthest from the arrow first, which gives 2 and then 11 whichever side the cards are
        // on.
        std::sort(cards.begin(), cards.end(), [&](IlluCard* a, IlluCard* b) { return distance(a) > distance(b); });
        QCOMPARE(cards.first()->cardValue(), 2);
        QCOMPARE(cards.last()->cardValue(), 11);
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("frameCardsLabel"))->text(), guide.text(text_keys::rulesFrameCardsLabel));
    }

    void fixedPicturesAndColouredTexts_data() { addLanguages(); }
    void fixedPicturesAndColouredTexts()
    {
        QFETCH(QString, language);
        Guide guide(language);
        QVERIFY(guide.screen);

        auto* values = guide.screen->findChild<FormulaLabel*>(QStringLiteral("card12Values"));
        QCOMPARE(values->text(), guide.text(text_keys::rulesCard12Values));
        QCOMPARE(guide.card("card12")->findChild<IlluCard*>()->cardValue(), 12);

        // The colours are written with their opacity first; the leading FF is fully opaque, and
        // rgba() includes it in the comparison.
        const struct {
            const char* name;
            std::string_view key;
            QRgb color;
        } coloured[] = {
            {"roundWinText", text_keys::rulesRoundWin, 0xFF69F0AE},
            {"roundLoseText", text_keys::rulesRoundLose, 0xFFFF5252},
            {"round21Text", text_keys::rulesRound21, 0xFFFF5252},
            {"elvarunSubtitle", text_keys::rulesElvarunSubtitle, 0xFFD4AF37},
        };
        for (const auto& entry : coloured) {
            auto* text = guide.screen->findChild<BodyText*>(QLatin1String(entry.name));
            QVERIFY2(text, entry.name);
            QCOMPARE(text->plainBody(), guide.text(entry.key));
            QCOMPARE(text->palette().color(text->foregroundRole()).rgba(), entry.color);
        }

        // The totals are plain sums: 10 + 1 + 8 is 19 and 8 + 2 + 10 is 20.
        const struct {
            const char* name;
            QList<int> cards;
            QString total;
            std::string_view caption;
        } examples[] = {
            {"exampleRow19", {10, 1, 8}, QStringLiteral("= 19"), text_keys::rulesExample19},
            {"exampleRow20", {8, 2, 10}, QStringLiteral("= 20"), text_keys::rulesExample20},
        };
        for (const auto& example : examples) {
            auto* row = guide.screen->findChild<ExampleRow*>(QLatin1String(example.name));
            QVERIFY2(row, example.name);
            QCOMPARE(row->cardValues(), example.cards);
            QCOMPARE(row->total()->text(), example.total);
            QCOMPARE(row->caption()->plainBody(), guide.text(example.caption));
            // The caption may touch the total but not overlap it.
            QVERIFY(row->caption()->y() >= row->total()->y() + row->total()->height());
        }
        QVERIFY(guide.screen->findChild<ExampleRow*>(QStringLiteral("exampleRow19"))->y()
                < guide.screen->findChild<ExampleRow*>(QStringLiteral("exampleRow20"))->y());
    }

    // Needs no application screen: the pictures are built on a bare widget, which owns them and
    // deletes them when it goes out of scope.
    void cardPicturesKeepTheCardsShape()
    {
        QWidget host;
        auto* face = new IlluCard(7, &host);
        // An empty text, not a number, makes the blank card, and the question mark takes its
        // place.
        auto* blank = new IlluCard(QString{}, &host);
        // The width follows from the height and the proportions 185 to 287: 68 * 185 / 287 is
        // about 43.83, which becomes 44 whole pixels.
        QCOMPARE(face->size(), QSize(44, 68));
        QCOMPARE(blank->label(), QStringLiteral("?"));
        QVERIFY(qAbs(IlluCard::width - 68.0 * 185 / 287) < 1e-9);

        // A blank card: dark fill inside a gold edge; its label in gold.
        const QImage picture = blank->grab().toImage();
        QCOMPARE(QColor(picture.pixel(8, 10)), QColor(0x2C, 0x3E, 0x50));
        // The middle of the top edge. Only a range is asked for, since a pixel on an edge may be
        // blended with its neighbours.
        const QColor edge(picture.pixel(21, 0));
        QVERIFY2(edge.red() > 150 && edge.blue() < 120, qPrintable(edge.name()));
        // Its rounded corner leaves the very corner to the background.
        QCOMPARE(picture.pixel(0, 0), blank->palette().color(QPalette::Window).rgb());
    }

    // Read from the keyboard: F1 brings the focus to the first rule, Tab goes through every
    // card in order, and each is heard whole as the focus reaches it: its title, then all it
    // shows, pictures included, inside a group named by the guide's heading.
    void everyCardIsReadFromTheKeyboard_data() { addLanguages(); }
    // Each pass checks that the focus has arrived, then what is said, then presses Tab for the
    // next card. A card left out of the Tab order therefore fails at the start of the next pass.
    void everyCardIsReadFromTheKeyboard()
    {
        QFETCH(QString, language);
        Guide guide(language);
        QVERIFY(guide.screen);
        // Without an active window the application reports no focus widget, and the checks below
        // would fail for that reason alone.
        QApplication::setActiveWindow(guide.screen->window());
        QTest::keyClick(guide.screen->window(), Qt::Key_F1);
        AppFixture::settle();

        for (const ExpectedRuleCard& expected : ruleCards) {
            QWidget* card = guide.card(expected.name);
            QCOMPARE(QApplication::focusWidget(), card);
            QAccessibleInterface* said = QAccessible::queryAccessibleInterface(card);
            QCOMPARE(said->role(), QAccessible::Grouping);
            // The labels are not offered one by one, so whatever the description leaves out is not
            // heard at all.
            QCOMPARE(said->childCount(), 0);
            QCOMPARE(said->text(QAccessible::Name), guide.text(expected.titleKey));
            QCOMPARE(said->parent()->text(QAccessible::Name), guide.text(text_keys::rulesTitle));
            const QString description = said->text(QAccessible::Description);
            if (!expected.bodyKey.empty())
                QVERIFY2(description.contains(guide.text(expected.bodyKey)), qPrintable(description));
            // Every text shown in the card is in what is said.
            for (const QLabel* label : card->findChildren<QLabel*>()) {
                const auto* body = qobject_cast<const BodyText*>(label);
                const QString shown = body ? body->plainBody() : label->text();
                // The title is left out because it is heard as the name; empty and hidden labels
                // have nothing to say.
                if (label->objectName() != QLatin1String("ruleTitle") && !shown.isEmpty() && label->isVisibleTo(card))
                    QVERIFY2(description.contains(shown), qPrintable(shown + QStringLiteral(" / ") + description));
            }
            QTest::keyClick(card, Qt::Key_Tab);
        }
        const QString frame = guide.card("cards")->accessibleDescription();
        // Pictures are said by their values, each with a full stop, before the label that belongs
        // to them.
        QVERIFY2(frame.contains(QStringLiteral("2. 11. ") + guide.text(text_keys::rulesFrameCardsLabel)), qPrintable(frame));
        const QString combos = guide.card("instantWin")->accessibleDescription();
        QVERIFY2(combos.contains(QStringLiteral("10 + 11 = 21")), qPrintable(combos));
    }

    // The rest of the settings is heard by its sections' titles as the focus enters each, the
    // gear by what it opens, a language tile by its language, and a chosen language is said.
    void settingsAreHeardBySection()
    {
        Guide guide(QStringLiteral("en"));
        QVERIFY(guide.screen);
        // Finds the group around a control, as assistive tools see it; null when the control is
        // not there or not visible.
        const auto groupOf = [](const char* name) {
            QWidget* control = nullptr;
            for (QWidget* widget : qApp->allWidgets()) {
                // Object names are searched across the whole application, so a hidden widget of
                // the same name must not be taken.
                if (widget->objectName() == QLatin1String(name) && widget->isVisible())
                    control = widget;
            }
            QAccessibleInterface* accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
            return accessible ? accessible->parent() : nullptr;
        };
        const struct {
            const char* control;
            std::string_view sectionKey;
        } sections[] = {{"languageTileEn", text_keys::language}, {"languageTileHe", text_keys::language},
                        {"openStatisticsTile", text_keys::statistics}, {"showOddsTile", text_keys::oddsSection}};
        for (const auto& section : sections) {
            QAccessibleInterface* group = groupOf(section.control);
            QVERIFY2(group, section.control);
            QCOMPARE(group->role(), QAccessible::Grouping);
            QCOMPARE(group->text(QAccessible::Name), guide.text(section.sectionKey));
        }
        QAccessibleInterface* palettes = groupOf("paletteSwatch0");
        QVERIFY(palettes);
        QCOMPARE(palettes->text(QAccessible::Name), guide.text(text_keys::paletteSection));
        auto* english = guide.screen->findChild<QAbstractButton*>(QStringLiteral("languageTileEn"));
        QCOMPARE(english->accessibleName(), guide.text(text_keys::langEnglish));

        auto* note = guide.screen->findChild<QWidget*>(QStringLiteral("languageNote"));
        // Hidden until a language is chosen here; its showing up after the click is what the test
        // is about.
        QVERIFY(note && !note->isVisible());
        auto* hebrew = guide.screen->findChild<QAbstractButton*>(QStringLiteral("languageTileHe"));
        // From here on the application is in Hebrew, and so are the texts looked up below.
        hebrew->click();
        AppFixture::settle();
        QVERIFY(note->isVisible());
        // Written out and not looked up, so it proves that the note is in the language just
        // chosen.
        QCOMPARE(note->accessibleName(), QStringLiteral("המשחק בעברית עכשיו."));
        QCOMPARE(hebrew->accessibleName(), guide.text(text_keys::langHebrew));

        guide.screen->backButton()->click();
        AppFixture::settle();
        auto* setup = guide.fixture.screen<SetupScreen>();
        QVERIFY(setup);
        // The button's name and its tooltip come from different keys, so neither can stand for the
        // other.
        QCOMPARE(setup->settingsButton()->accessibleName(), guide.text(text_keys::settings));
        QCOMPARE(setup->settingsButton()->toolTip(), guide.text(text_keys::language));
    }

    void textsFollowALanguageSwitchInPlace()
    {
        Guide guide(QStringLiteral("he"));
        QVERIFY(guide.screen);
        QWidget* goal = guide.card("goal");
        // Switched directly, without a tile, while the guide is open: the widgets on the screen
        // have to follow by themselves.
        guide.fixture.localisation().changeLanguage(QStringLiteral("en"));
        AppFixture::settle();
        // The same widget as before the switch: the card took new texts and was not built again,
        // so pointers to it stay good.
        QCOMPARE(guide.card("goal"), goal);
        for (const ExpectedRuleCard& expected : ruleCards)
            QCOMPARE(guide.card(expected.name)->findChild<QLabel*>(QStringLiteral("ruleTitle"))->text(),
                     guide.text(expected.titleKey));
        QCOMPARE(goal->findChild<BodyText*>(QStringLiteral("goalBettingText"))->plainBody(),
                 guide.text(text_keys::rulesGoalBetting));
        // A literal, so it fails if the badge keeps its Hebrew word or loses the number when the
        // text changes.
        QCOMPARE(guide.screen->findChild<GuideSumBadge*>()->textLabel()->text(), QStringLiteral("Sum = 11"));
        // The rows turned around with the language.
        QVERIFY(guide.x("elvarunSumBadge") < guide.x("elvarunQuestionCard"));
        QCOMPARE(pointingName(arrowPointing(guide.screen->findChild<IconView*>(QStringLiteral("elvarunArrow")))),
                 "right");
    }
};

// Supplies main() with the application object that the tests reach as qApp. The generated file is
// included below because the test class is declared in a source file, not a header.
QTEST_MAIN(RulesGuideTest)
#include "tst_rules_guide.moc"
