// Every sentence the table says to a screen reader in Hebrew, heard by the voice a Debian
// player has: espeak-ng's Hebrew voice says nothing for a digit, "$" or ":", says "percent" and
// "plus or minus" in English and reads a maqaf aloud as "Hebrew maqaf". Each sentence is built
// with the numbers a game can reach, and each of its words must be said, and said in Hebrew.

#include "table_fixture.h"

#include "platform/text_keys.h"
#include "shell/localisation.h"
#include "widgets/accessibility/spoken_numbers.h"
#include "widgets/table/spoken_table.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <cstdint>
#include <limits>
#include <vector>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// The numbers of the tables of Hebrew numbers, up to the largest bank.
const std::vector<std::int64_t> numberCases{0,    1,    2,     10,    11,     12,      13,      14,
                                            15,   16,   17,    18,    19,     20,      21,      99,
                                            100,  101,  200,   999,   1000,   2000,    3000,    11000,
                                            21000, 100000, 1000000, std::numeric_limits<std::int64_t>::max()};
// Chances as the odds show them: whole, with a decimal, and the edges.
const std::vector<double> chanceCases{0.0, 0.0005, 0.05, 0.271, 0.442, 0.5, 0.999, 1.0};

// The keys of the sentences said at the table, each filled in below.
std::vector<std::string_view> spokenKeys()
{
    std::vector<std::string_view> keys{text_keys::spokenBet,          text_keys::spokenBank,
                                       text_keys::spokenRound,        text_keys::spokenYouWinAmount,
                                       text_keys::spokenYouLoseAmount, text_keys::spokenElvarunAvailable,
                                       text_keys::spokenLanguageChosen, text_keys::spokenDealerHidden,
                                       text_keys::soundTurnedOff,     text_keys::soundTurnedOn};
    for (const std::string_view key : text_keys::spokenTextKeys) {
        // The guide's sentence names the key by its letter, as the guide's other key sentences do.
        if (key != text_keys::rulesOutcomeKey)
            keys.push_back(key);
    }
    return keys;
}

int placeholderCount(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    int highest = 0;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        highest = std::max(highest, match.next().captured(1).toInt());
    return highest;
}

QString filled(QString text, int count, const QString& value)
{
    for (int i = 1; i <= count; ++i)
        text = text.arg(value);
    return text;
}

GameState settled(RoundOutcome outcome, std::int64_t bet, std::int64_t bank, const CardList& player, const CardList& dealer)
{
    return GameState::initial(bank).copyWith({.bank = bank,
                                              .currentBet = bet,
                                              .phase = GamePhase::roundResult,
                                              .playerHand = player,
                                              .dealerHand = dealer,
                                              .dealerCardRevealed = outcome != RoundOutcome::playerBust,
                                              .roundOutcome = outcome});
}

// Every sentence of the table in the current language: each key filled with every kind of
// number it may carry, and the sentences the table builds from states.
QStringList tableSentences(const Texts& texts)
{
    const SpokenNumbers numbers(texts);
    QStringList values;
    for (const std::int64_t number : numberCases)
        values << numbers.amount(number) << numbers.number(number);
    for (const double chance : chanceCases)
        values << numbers.percent(chance);
    values << texts.text(text_keys::drawCard) << texts.text(text_keys::stop) << texts.text(text_keys::elvarun);

    QStringList sentences;
    for (const std::string_view key : spokenKeys()) {
        const QString text = texts.text(key);
        const int count = placeholderCount(text);
        if (count == 0)
            sentences << text;
        for (const QString& value : count > 0 ? values : QStringList())
            sentences << filled(text, count, value);
    }

    for (const int chip : {1, 5, 10, 25, 100})
        sentences << spokenChip(texts, chip);
    const CardList twelves = stackedDeck({12, 12, 9, 11, 1}, Fill::none);
    sentences << spokenSums(texts, {9, 19, 21});
    for (const std::int64_t amount : numberCases) {
        const std::int64_t bank = std::numeric_limits<std::int64_t>::max();
        for (const RoundOutcome outcome : {RoundOutcome::instantWin, RoundOutcome::playerWins, RoundOutcome::dealerBust,
                                           RoundOutcome::playerBust, RoundOutcome::dealerWins}) {
            const GameState state = settled(outcome, amount, bank - amount, {twelves[0], twelves[2]}, {twelves[1], twelves[3]});
            sentences << spokenOutcome(texts, state) << spokenStatus(texts, state);
        }
        GameState turn = GameState::initial(amount).copyWith(
            {.currentBet = amount, .roundNumber = int(std::min<std::int64_t>(amount, 1000000)), .phase = GamePhase::playerTurn,
             .playerHand = CardList{twelves[4], twelves[3]}, .dealerHand = CardList{twelves[0]}});
        sentences << spokenStatus(texts, turn) << spokenFirstCard(texts, turn) << spokenNewCard(texts, turn)
                  << spokenDealerCard(texts, turn) << spokenBet(texts, amount) << spokenBank(texts, amount);
    }
    sentences.removeDuplicates();
    return sentences;
}

QSet<QString> wordsOf(const QStringList& sentences)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QSet<QString> words;
    for (const QString& sentence : sentences) {
        for (QString word : sentence.split(space, Qt::SkipEmptyParts)) {
            while (!word.isEmpty() && QStringLiteral(".,!?").contains(word.back()))
                word.chop(1);
            if (!word.isEmpty())
                words.insert(word);
        }
    }
    return words;
}

// What espeak-ng's Hebrew voice makes of `text`, in its phoneme letters; "(en)" marks a switch
// to English.
QString phonemesOf(const QString& espeak, const QString& text)
{
    QProcess process;
    process.start(espeak, {QStringLiteral("-v"), QStringLiteral("he"), QStringLiteral("-x"), QStringLiteral("-q"),
                           QStringLiteral("--"), text});
    if (!process.waitForFinished(10000))
        return QStringLiteral("<espeak-ng did not answer>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

}  // namespace

class HebrewSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void noSignTheVoiceCannotSay();
    void everyWordIsSaidInHebrew();
    void englishSaysNoColon();
};

// Signs and digits that the Hebrew voice skips or says in English, and colons, which a screen
// reader reads aloud, never reach the ear.
void HebrewSpeechTest::noSignTheVoiceCannotSay()
{
    TableFixture table({stackedDeck({10, 5})}, QStringLiteral("he"));
    static const QRegularExpression unsayable(QStringLiteral("[0-9$%\u00B1\u05BE:/+\u2212]"));
    const QStringList sentences = tableSentences(table.localisation());
    QVERIFY(sentences.size() > 100);
    for (const QString& sentence : sentences)
        QVERIFY2(!unsayable.match(sentence).hasMatch(), qPrintable(sentence));
}

void HebrewSpeechTest::everyWordIsSaidInHebrew()
{
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty())
        QSKIP("espeak-ng is not installed (scripts/install-deps.sh installs it)");
    TableFixture table({stackedDeck({10, 5})}, QStringLiteral("he"));
    const QSet<QString> words = wordsOf(tableSentences(table.localisation()));
    QStringList wrong;
    for (const QString& word : words) {
        const QString phonemes = phonemesOf(espeak, word);
        if (phonemes.isEmpty() || phonemes.contains(QStringLiteral("(en)")) || phonemes.startsWith(u'<'))
            wrong << word + QStringLiteral(" -> [") + phonemes + u']';
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// English keeps its digits, which its voice reads well, but a colon is read aloud.
void HebrewSpeechTest::englishSaysNoColon()
{
    TableFixture table({stackedDeck({10, 5})}, QStringLiteral("en"));
    for (const QString& sentence : tableSentences(table.localisation()))
        QVERIFY2(!sentence.contains(u':'), qPrintable(sentence));
}

QTEST_MAIN(HebrewSpeechTest)
#include "tst_hebrew_speech.moc"
