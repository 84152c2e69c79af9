// What a screen reader asks of the game's texts: every text query at every offset and every
// boundary answers at once, with a piece of the text it can read; the bank field is read whole
// and still edits through its accessible interface.

#include "app_fixture.h"
#include "query_watchdog.h"
#include "text_query_checks.h"

#include "engine/recording_pause.h"
#include "engine/stacked_deck.h"
#include "platform/storage/preferences.h"
#include "screens/game/game_screen.h"
#include "screens/setup/setup_screen.h"
#include "screens/statistics/statistics_screen.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSet>

#include <functional>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

QString describe(QAccessibleInterface* accessible)
{
    QObject* object = accessible->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("<no object>"),
             object ? object->objectName() : QString(), accessible->text(QAccessible::Name));
}

// Asks one text query under the watchdog: a query that loops ends the test with its name.
TextAnswer ask(QueryWatchdog& watchdog, QAccessibleInterface* accessible, TextQuery query, int offset,
               QAccessible::TextBoundaryType boundary)
{
    QAccessibleTextInterface* text = accessible->textInterface();
    const std::string what = QStringLiteral("%1(%2, %3) on %4")
                                 .arg(queryName(query))
                                 .arg(offset)
                                 .arg(boundaryName(boundary), describe(accessible))
                                 .toStdString();
    return watchdog.run(what, [&] {
        TextAnswer answer;
        switch (query) {
        case TextQuery::at:
            answer.text = text->textAtOffset(offset, boundary, &answer.start, &answer.end);
            break;
        case TextQuery::before:
            answer.text = text->textBeforeOffset(offset, boundary, &answer.start, &answer.end);
            break;
        case TextQuery::after:
            answer.text = text->textAfterOffset(offset, boundary, &answer.start, &answer.end);
            break;
        }
        return answer;
    });
}

struct AttributeRun {
    int start = -1;
    int end = -1;
};

AttributeRun attributeRunAt(QueryWatchdog& watchdog, QAccessibleInterface* accessible, int offset)
{
    const std::string what =
        QStringLiteral("attributes(%1) on %2").arg(offset).arg(describe(accessible)).toStdString();
    return watchdog.run(what, [&] {
        AttributeRun run;
        accessible->textInterface()->attributes(offset, &run.start, &run.end);
        return run;
    });
}

// Every accessible object of the window that offers text: the accessible tree from the window
// down, and every widget in it, shown or not (a screen reader may hold on to a hidden one).
QList<QAccessibleInterface*> textObjects(QWidget* window)
{
    QList<QAccessibleInterface*> found;
    QSet<QAccessibleInterface*> seen;
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* accessible) {
        if (!accessible || seen.contains(accessible))
            return;
        seen.insert(accessible);
        if (accessible->textInterface())
            found.append(accessible);
        for (int i = 0; i < accessible->childCount(); ++i)
            visit(accessible->child(i));
    };
    visit(QAccessible::queryAccessibleInterface(window));
    for (QWidget* widget : window->findChildren<QWidget*>())
        visit(QAccessible::queryAccessibleInterface(widget));
    return found;
}

// Asks every text query on every text of the window (faultsInTextQueries), and checks the
// attribute runs cover each text.
QStringList faultsInTexts(QueryWatchdog& watchdog, QWidget* window, const QString& where, QSet<QString>* asked)
{
    QStringList faults;
    for (QAccessibleInterface* accessible : textObjects(window)) {
        if (QObject* object = accessible->object())
            asked->insert(QString::fromLatin1(object->metaObject()->className()) + u' ' + object->objectName());
        QAccessibleTextInterface* textInterface = accessible->textInterface();
        const int length = watchdog.run("characterCount on " + describe(accessible).toStdString(),
                                        [&] { return textInterface->characterCount(); });
        const QString text = textInterface->text(0, length);
        const auto fault = [&](const QString& what) {
            faults << QStringLiteral("%1, %2 \"%3\": %4").arg(where, describe(accessible), text, what);
        };
        const AskText askThis = [&](TextQuery query, int offset, QAccessible::TextBoundaryType boundary) {
            return ask(watchdog, accessible, query, offset, boundary);
        };
        for (const QString& problem : faultsInTextQueries(text, askThis))
            fault(problem);
        for (int offset = 0; offset <= length; ++offset) {
            const AttributeRun run = attributeRunAt(watchdog, accessible, offset);
            // At the end, the run of the last character.
            const int character = std::min(offset, length - 1);
            if (length > 0 && !(0 <= run.start && run.start <= character && character < run.end && run.end <= length))
                fault(QStringLiteral("attributes(%1) give the run %2..%3").arg(offset).arg(run.start).arg(run.end));
        }
    }
    return faults;
}

QString summary(const QStringList& faults)
{
    const qsizetype shown = std::min<qsizetype>(faults.size(), 12);
    return QStringLiteral("%1 faults:\n").arg(faults.size()) + faults.mid(0, shown).join(QLatin1Char('\n'));
}

}  // namespace

class AccessibleTextQueriesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
        // What a running screen reader does.
        QAccessible::setActive(true);
    }

    // Every screen and phase of the game, in both languages: no text query loops, and each
    // answer is a piece of the text a screen reader can read.
    void everyTextAnswersEveryQuery()
    {
        // Two rounds of a stake of 10 from a bank of 20, each lost to the dealer: a result,
        // then the end of the game. Player 10 and 8; the dealer 5, 6, 11 set aside, 9.
        const CardList deck = stackedDeck({10, 5, 8, 6, 11, 9});
        RecordingPause pause(RecordingPause::Mode::queued);
        AppFixture fixture;
        fixture.preferences.writeInt(preference_keys::showOdds, 1);
        RootOptions options;
        options.gameFactory = [deck, pauseFunction = pause.function()] {
            return std::make_unique<GameNotifier>(deckSequence({deck}), FixedChance(0.99).function(), pauseFunction);
        };
        fixture.start(std::move(options));
        QueryWatchdog watchdog;
        QStringList faults;
        QSet<QString> asked;
        const auto askEverywhere = [&](const QString& screen) {
            for (const QString& language : {QStringLiteral("he"), QStringLiteral("en")}) {
                fixture.localisation().changeLanguage(language);
                AppFixture::settle();
                faults << faultsInTexts(watchdog, fixture.root().window(), screen + QLatin1Char('/') + language,
                                        &asked);
            }
        };

        askEverywhere(QStringLiteral("setup"));
        QVERIFY(openSettings(fixture));
        askEverywhere(QStringLiteral("settings"));
        fixture.router().back();
        AppFixture::settle();
        QVERIFY(openStatistics(fixture));
        askEverywhere(QStringLiteral("statistics"));

        fixture.router().go(QStringLiteral("/"));
        AppFixture::settle();
        fixture.game().startGame(20);
        fixture.router().go(QStringLiteral("/game"));
        AppFixture::settle();
        QVERIFY(fixture.screen<GameScreen>());
        fixture.game().addToBet(10);
        askEverywhere(QStringLiteral("betting"));
        fixture.game().confirmBet();
        AppFixture::settle();
        askEverywhere(QStringLiteral("player's turn"));
        fixture.game().playerStop();
        QVERIFY(pause.step());
        AppFixture::settle();
        askEverywhere(QStringLiteral("dealer's turn"));
        pause.runAll();
        AppFixture::settle();
        QVERIFY(fixture.game().state().phase == GamePhase::roundResult);
        askEverywhere(QStringLiteral("result"));
        fixture.game().nextRound();
        fixture.game().addToBet(10);
        fixture.game().confirmBet();
        fixture.game().playerStop();
        pause.runAll();
        AppFixture::settle();
        QVERIFY(fixture.game().state().phase == GamePhase::gameOver);
        askEverywhere(QStringLiteral("game over"));

        // The bank field at least offers text; a walk that finds nothing proves nothing.
        QVERIFY(asked.contains(QStringLiteral("QLineEdit bankField")));
        QVERIFY2(faults.isEmpty(), qPrintable(summary(faults)));
        QStringList askedNames = asked.values();
        askedNames.sort();
        qInfo("texts asked: %s; the longest query took %lld us of processor time", qPrintable(askedNames.join(u", ")),
              static_cast<long long>(watchdog.longestCall().count()));
    }

    // The queries a screen reader makes as the player moves through the bank field: the word at
    // the caret after "1000" is "1000", and the attribute runs cover every digit, so nothing is
    // cut off what is read ("1000", "500 selected").
    void theBankFieldIsReadWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("he, 1000, caret at the end") << "he" << "1000" << false;
        QTest::newRow("en, 1000, caret at the end") << "en" << "1000" << false;
        QTest::newRow("he, 500 selected") << "he" << "500" << true;
        QTest::newRow("en, 500 selected") << "en" << "500" << true;
    }

    void theBankFieldIsReadWhole()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(bool, selectAll);
        AppFixture fixture;
        fixture.preferences.writeString(preference_keys::locale, language);
        fixture.start();
        QLineEdit* field = fixture.screen<SetupScreen>()->bankField();
        field->setText(typed);
        field->end(false);
        if (selectAll)
            field->selectAll();
        QueryWatchdog watchdog;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible && accessible->textInterface());
        QAccessibleTextInterface* text = accessible->textInterface();
        const int length = int(typed.size());
        QCOMPARE(text->characterCount(), length);
        QCOMPARE(text->text(0, length), typed);

        for (int offset = 0; offset <= length; ++offset) {
            const AttributeRun run = attributeRunAt(watchdog, accessible, offset);
            QCOMPARE(run.start, 0);
            QCOMPARE(run.end, length);
        }
        for (const int offset : {length, -1, -2}) {
            const TextAnswer word = ask(watchdog, accessible, TextQuery::at, offset, QAccessible::WordBoundary);
            QCOMPARE(word.text, typed);
            QCOMPARE(word.start, 0);
            QCOMPARE(word.end, length);
            const TextAnswer line = ask(watchdog, accessible, TextQuery::at, offset, QAccessible::LineBoundary);
            QCOMPARE(line.text, typed);
        }
        const TextAnswer lastDigit = ask(watchdog, accessible, TextQuery::before, length, QAccessible::CharBoundary);
        QCOMPARE(lastDigit.text, typed.right(1));
        QCOMPARE(lastDigit.start, length - 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(text->selectionCount(), selectAll ? 1 : 0);
        if (selectAll) {
            QCOMPARE(start, 0);
            QCOMPARE(end, length);
        }
    }

    // The field is still the line edit a screen reader knows: named by its label, an editable
    // text whose value is the amount, with its caret and selection, and edited through the
    // interface by the same rules as typing (digits only).
    void theBankFieldStillEditsThroughItsInterface()
    {
        AppFixture fixture;
        fixture.start();
        QLineEdit* field = fixture.screen<SetupScreen>()->bankField();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), field->accessibleName());
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("1000"));
        const QAccessible::State state = accessible->state();
        QVERIFY(state.editable);
        QVERIFY(state.focusable);
        QVERIFY(state.selectableText);
        QVERIFY(!state.readOnly);

        QAccessibleTextInterface* text = accessible->textInterface();
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        QVERIFY(text && editable);
        text->setCursorPosition(2);
        QCOMPARE(field->cursorPosition(), 2);
        QCOMPARE(text->cursorPosition(), 2);
        text->setSelection(0, 1, 3);
        QCOMPARE(field->selectedText(), QStringLiteral("00"));
        QCOMPARE(text->selectionCount(), 1);
        text->removeSelection(0);
        QVERIFY(!field->hasSelectedText());
        text->addSelection(0, 2);
        QCOMPARE(field->selectedText(), QStringLiteral("10"));

        editable->insertText(4, QStringLiteral("5"));
        QCOMPARE(field->text(), QStringLiteral("10005"));
        editable->deleteText(0, 1);
        QCOMPARE(field->text(), QStringLiteral("0005"));
        editable->replaceText(0, 3, QStringLiteral("72"));
        QCOMPARE(field->text(), QStringLiteral("725"));
        // A letter is dropped as when typed or pasted.
        editable->insertText(3, QStringLiteral("x9"));
        QCOMPARE(field->text(), QStringLiteral("7259"));
        accessible->setText(QAccessible::Value, QStringLiteral("3a00"));
        QCOMPARE(field->text(), QStringLiteral("300"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("300"));

        // Each character has its place on screen, and that place gives it back.
        for (int offset = 0; offset < 3; ++offset) {
            const QRect place = text->characterRect(offset);
            QVERIFY2(!place.isEmpty(), qPrintable(QStringLiteral("no place for character %1").arg(offset)));
            QCOMPARE(text->offsetAtPoint(place.center()), offset);
        }
        QVERIFY(text->characterRect(0).right() <= text->characterRect(1).left() + 1);
        QVERIFY(text->characterRect(3).isEmpty());
    }
};

QTEST_MAIN(AccessibleTextQueriesTest)
#include "tst_accessible_text_queries.moc"
