// How the game cuts a text into the characters, words, sentences and lines a screen reader
// moves through, and the answers to its text queries built on them, for every text the game
// has in either language.

#include "query_watchdog.h"
#include "text_query_checks.h"

#include "widgets/accessibility/text_pieces.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace dovrinel;
using namespace dovrinel::testing;

// Makes the boundary type known to QMetaType, through which the test's data column stores and
// fetches it.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {

// Spans are half-open: in "Rounds played: 120" the span 0 to 7 yields "Rounds " and the next
// starts at 7. Offsets are dropped, so a gap or overlap shows only as missing or repeated
// characters.
QStringList piecesOf(const QString& text, QAccessible::TextBoundaryType boundary)
{
    QStringList pieces;
    for (const TextSpan& span : textPieces(text, boundary))
        pieces << text.mid(span.start, span.end - span.start);
    return pieces;
}

// Every text of both translation files.
QStringList translatedTexts()
{
    QStringList texts;
    for (const QString& language : {QStringLiteral("he"), QStringLiteral("en")}) {
        QFile file(QStringLiteral(DOVRINEL_SOURCE_DIR "/assets/translations/%1.json").arg(language));
        // One unreadable file discards both languages, so the size check in
        // everyTextAnswersEveryQuery fails instead of the test quietly covering half of the texts.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).object())
            texts << value.toString();
    }
    return texts;
}

}  // namespace

class TextPiecesTest : public QObject {
    Q_OBJECT

private slots:
    void cutsTextIntoPieces_data()
    {
        // QFETCH finds these columns by name, and each row must stream its values in this order.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
        QTest::addColumn<QStringList>("pieces");
        const auto word = QAccessible::WordBoundary;
        const auto sentence = QAccessible::SentenceBoundary;
        const auto character = QAccessible::CharBoundary;
        const auto line = QAccessible::LineBoundary;

        QTest::newRow("an amount is one word") << "1000" << word << QStringList{"1000"};
        // Whatever follows a word up to the next one belongs to it, so the pieces joined together
        // give back the whole text.
        QTest::newRow("a word takes the spaces and signs after it")
            << "Rounds played: 120" << word << QStringList{"Rounds ", "played: ", "120"};
        QTest::newRow("spaces before the first word")
            << "  two words" << word << QStringList{"  ", "two ", "words"};
        QTest::newRow("decimals and thousands stay whole")
            << "Stop: 41.2% to win 1,000" << word
            << QStringList{"Stop: ", "41.2% ", "to ", "win ", "1,000"};
        QTest::newRow("Hebrew words") << "קופה התחלתית" << word << QStringList{"קופה ", "התחלתית"};
        QTest::newRow("a Hebrew abbreviation is one word")
            << "צה״ל יצא" << word << QStringList{"צה״ל ", "יצא"};
        QTest::newRow("an apostrophe inside a word") << "don't stop" << word << QStringList{"don't ", "stop"};
        // Without a word to attach to, the whole text is still one piece; the empty text in the
        // next row gives an empty list, not one empty string.
        QTest::newRow("no word at all") << " - " << word << QStringList{" - "};
        QTest::newRow("empty") << "" << word << QStringList{};

        QTest::newRow("a letter keeps its marks")
            << "שָׁלוֹם" << character << QStringList{"שָׁ", "ל", "וֹ", "ם"};
        // The emoji takes two UTF-16 units, so the spans here are 0 to 1, 1 to 3 and 3 to 4; a cut
        // at 2 would split a surrogate pair.
        QTest::newRow("a character beyond 16 bits is one")
            << "a😀b" << character << QStringList{"a", "😀", "b"};

        // The point in 55.3 has a digit after it and ends nothing, unlike the one in "120. ".
        QTest::newRow("sentences end after their signs and spaces")
            << "You won 58 of 120. The cards promised 55.3 ± 10.4." << sentence
            << QStringList{"You won 58 of 120. ", "The cards promised 55.3 ± 10.4."};
        QTest::newRow("runs of signs and closing quotes")
            << "Wait... what?! (\"Yes.\") No" << sentence << QStringList{"Wait... ", "what?! ", "(\"Yes.\") ", "No"};
        QTest::newRow("a line break ends a sentence")
            << "one\ntwo" << sentence << QStringList{"one\n", "two"};

        // A \r\n pair is one break, and a break at the very end adds no empty line after it.
        QTest::newRow("lines keep their breaks")
            << "one\ntwo\r\nthree\n" << line << QStringList{"one\n", "two\r\n", "three\n"};
        QTest::newRow("one line") << "1000" << line << QStringList{"1000"};
    }

    void cutsTextIntoPieces()
    {
        QFETCH(QString, text);
        QFETCH(QAccessible::TextBoundaryType, boundary);
        QFETCH(QStringList, pieces);
        QCOMPARE(piecesOf(text, boundary), pieces);
    }

    // What a screen reader relies on (faultsInTextQueries), for every text of the game in both
    // languages and a few harder ones; a query that never answers ends the test (the time each
    // answer takes is the benchmark's).
    void everyTextAnswersEveryQuery()
    {
        QStringList texts = translatedTexts();
        // Checked before the handwritten texts are added, so those cannot count towards the
        // translations that must have loaded.
        QVERIFY(texts.size() > 100);
        texts << QString() << QStringLiteral("one\ntwo\r\n\nthree\n") << QStringLiteral("שָׁלוֹם a😀b")
              << QStringLiteral("  Wait... what?!  ") << QStringLiteral("\n");
        QueryWatchdog watchdog;
        QStringList faults;
        for (const QString& text : texts) {
            const AskText ask = [&](TextQuery query, int offset, QAccessible::TextBoundaryType boundary) {
                // Built before the call, since a query that hangs could not be described
                // afterwards. The last arg call fills two places in one pass, so a text with its
                // own %1 is inserted untouched.
                const std::string what = QStringLiteral("%1(%2, %3) on \"%4\"")
                                             .arg(queryName(query))
                                             .arg(offset)
                                             .arg(boundaryName(boundary), text)
                                             .toStdString();
                return watchdog.run(what, [&] {
                    TextQueryAnswer answer;
                    switch (query) {
                    case TextQuery::at:
                        answer = textAtOffset(text, offset, boundary);
                        break;
                    case TextQuery::before:
                        answer = textBeforeOffset(text, offset, boundary);
                        break;
                    case TextQuery::after:
                        answer = textAfterOffset(text, offset, boundary);
                        break;
                    }
                    return TextAnswer{answer.text, answer.start, answer.end};
                });
            };
            // Faults gather over all texts, so one run shows more than the first; the final check
            // prints at most twelve.
            for (const QString& fault : faultsInTextQueries(text, ask))
                faults << QStringLiteral("\"%1\": %2").arg(text, fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(u'\n')));
    }

    // The queries Orca makes in the bank field after "1000": the word and the line are the
    // amount, the character before the caret is its last digit, and nothing follows.
    void theEndOfAnAmount()
    {
        const QString amount = QStringLiteral("1000");
        for (const auto boundary : {QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                    QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
            // Offset 4 is the caret after the last digit. For these boundaries it still belongs to
            // the last piece, 0 to 4, which is the whole text, so nothing lies before or after.
            const TextQueryAnswer at = textAtOffset(amount, 4, boundary);
            QCOMPARE(at.text, amount);
            QCOMPARE(at.start, 0);
            QCOMPARE(at.end, 4);
            QVERIFY(textAfterOffset(amount, 4, boundary).text.isEmpty());
            QVERIFY(textBeforeOffset(amount, 4, boundary).text.isEmpty());
        }
        QCOMPARE(textBeforeOffset(amount, 4, QAccessible::CharBoundary).text, QStringLiteral("0"));
        QVERIFY(textAtOffset(amount, 4, QAccessible::CharBoundary).text.isEmpty());
        // An empty answer at a valid offset still carries its position, 4; an offset past the end,
        // 5, is marked by start -1.
        QCOMPARE(textAtOffset(amount, 4, QAccessible::CharBoundary).start, 4);
        QCOMPARE(textAtOffset(amount, 5, QAccessible::WordBoundary).start, -1);
    }
};

// The class is declared in a .cpp, so its moc output is included below; without it the meta-object
// that Q_OBJECT declares has no definition.
QTEST_MAIN(TextPiecesTest)
#include "tst_text_pieces.moc"
