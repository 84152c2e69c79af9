/*
 * Formats the record's numbers and sets them into the translated sentences of the statistics.
 * Small formatters turn counts, amounts and tenths into bare text, and the sentence functions put
 * these into templates looked up by key. Functions that return a StatLine fill one template twice:
 * the shown form wraps its values in invisible direction marks, the spoken form leaves them out.
 * No state is kept, so calling again is all a change of language needs.
 */
#include "screens/statistics/texts.h"

#include "screens/statistics/plural.h"
#include "screens/statistics/verdicts.h"
#include "widgets/view_context.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dovrinel::statistics_detail {

namespace {

// A strong left-to-right character that shows nothing: the numbers, signs and letters after it
// take its direction (an isolate would say it better, but the rich text of Qt 6.4 ignores it).
constexpr QChar leftToRightMark(0x200E);
// U+2212, used in place of the hyphen that QString::number writes for negative numbers.
constexpr QChar minusSign(0x2212);

QString words(const Texts& texts, std::string_view key)
{
    return texts.text(key);
}

// Games without a round have nothing to tell yet.
bool hasRounds(std::span<const std::int64_t> banks)
{
    // The first entry is the bank a game opens with and each later one follows a round, so a
    // single entry means no round yet.
    return banks.size() > 1;
}

}  // namespace

QString leftToRight(const QString& text)
{
    // Marked at both ends, so that a sign at either edge, such as "$" or "+", does not take its
    // direction from the surrounding line.
    return leftToRightMark + text + leftToRightMark;
}

QString withoutDirectionMarks(QString text)
{
    text.remove(leftToRightMark);
    return text;
}

QString countText(std::int64_t count)
{
    // QString::number ignores the locale: no grouping, and the digits 0 to 9 in every language.
    return QString::number(count);
}

QString amountText(std::int64_t amount)
{
    return QStringLiteral("$") + QString::number(amount);
}

QString signedAmountText(std::int64_t amount)
{
    if (amount == 0)
        return amountText(0);
    // The magnitude of the most negative amount does not fit an int64_t; its digits do.
    QString digits = QString::number(amount);
    // Drops the hyphen, so -250 becomes "250" here and "−$250" below, while 250 gives "+$250".
    if (amount < 0)
        digits.remove(0, 1);
    return (amount > 0 ? QChar(u'+') : minusSign) + QStringLiteral("$") + digits;
}

QString tenthsText(double value, bool withSign)
{
    // Rounded first, so that -0.04 is written "0.0" and not "−0.0".
    const double tenths = std::round(value * 10.0) / 10.0;
    // The sign is written separately: -1.25 rounds to -1.3, gives the digits "1.3" and comes out
    // as "−1.3".
    const QString digits = QString::number(std::abs(tenths), 'f', 1);
    if (tenths < 0)
        return minusSign + digits;
    // Zero gets no plus even when a sign is asked for.
    return withSign && tenths > 0 ? u'+' + digits : digits;
}

QString choiceKindText(const Texts& texts, const ChoiceKind& kind)
{
    // Any move other than stop and draw gets the elvarun wording.
    const std::string_view key = kind.move == PlayerMove::stop   ? text_keys::statsKindStop
                                 : kind.move == PlayerMove::draw ? text_keys::statsKindDraw
                                                                 : text_keys::statsKindElvarun;
    return words(texts, key).arg(kind.handTotal);
}

QString costliestChoiceSentence(const Texts& texts, const ChoicesAndLuck& choices)
{
    // Having made no decisions and having made only best ones are different answers, so this is
    // settled before the search.
    if (choices.decisions <= 0)
        return words(texts, text_keys::statsNoDecisions);
    const std::optional<CostliestChoice> costliest = costliestChoiceKind(choices);
    if (!costliest)
        return words(texts, text_keys::statsAllChoicesBest);
    return pluralText(texts,
                      {text_keys::statsCostliestOne, text_keys::statsCostliestTwo, text_keys::statsCostliestOther, 3},
                      costliest->tally.made)
        .arg(choiceKindText(texts, costliest->kind), costText(texts, costliest->tally.givenUp));
}

QString countedFromSentence(const Texts& texts, const PlayerRecord& record)
{
    if (record.roundsBeforeChoices <= 0)
        return {};
    // The first counted round comes right after the earlier ones: 40 rounds before give 41.
    return words(texts, text_keys::statsCountedFrom).arg(countText(record.roundsBeforeChoices + 1));
}

StatLine bankLine(const Texts& texts, std::span<const std::int64_t> banks)
{
    // Without this, the highest value and both ends would be read from an empty range.
    if (banks.empty())
        return {};
    const std::int64_t highest = *std::max_element(banks.begin(), banks.end());
    const QString start = amountText(banks.front());
    const QString end = amountText(banks.back());
    const QString top = amountText(highest);
    const QString line = words(texts, text_keys::statsBankLine);
    return {line.arg(leftToRight(start), leftToRight(end), leftToRight(top)), line.arg(start, end, top)};
}

QString bankSummary(const Texts& texts, std::span<const std::int64_t> thisGame, std::span<const std::int64_t> lastGame)
{
    QStringList games;
    const auto add = [&](std::string_view nameKey, std::span<const std::int64_t> banks) {
        if (!hasRounds(banks))
            return;
        const std::int64_t highest = *std::max_element(banks.begin(), banks.end());
        // The entries number one more than the rounds, so 6 banks are told as 5 rounds. The
        // highest may be the opening bank.
        games.append(words(texts, text_keys::statsBankSummary)
                         .arg(words(texts, nameKey), amountText(banks.front()), amountText(banks.back()),
                              amountText(highest), countText(static_cast<std::int64_t>(banks.size()) - 1)));
    };
    add(text_keys::statsThisGame, thisGame);
    add(text_keys::statsLastGame, lastGame);
    if (games.isEmpty())
        return words(texts, text_keys::statsNonePlayed);
    return games.join(u' ');
}

QString luckSummary(const Texts& texts, const ChoicesAndLuck& choices)
{
    const std::vector<double>& line = choices.luckLine;
    if (line.empty())
        return words(texts, text_keys::statsNonePlayed);
    // Both iterators point into the line, which the check above has shown to hold at least one
    // value.
    const auto [lowest, highest] = std::minmax_element(line.begin(), line.end());
    return words(texts, text_keys::statsLuckSummary)
        .arg(tenthsText(line.back(), true), tenthsText(choices.luckSpread()), tenthsText(*lowest, true),
             tenthsText(*highest, true));
}

StatLine movedAsideNotice(const Texts& texts, const QString& movedAsideTo)
{
    const QFileInfo file(movedAsideTo);
    const QString name = file.fileName();
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QString notice = words(texts, text_keys::statsMovedAside);
    // Both values go in with one call to arg. Chained calls would take a "%2" inside the file's
    // name for a placeholder.
    return {notice.arg(leftToRight(name), leftToRight(folder)), notice.arg(name, folder)};
}

}  // namespace dovrinel::statistics_detail
