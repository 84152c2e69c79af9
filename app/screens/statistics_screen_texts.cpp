/*
 * Builds the sentences of the statistics as plain strings from numbers the caller has already
 * worked out. The small formatters write counts, dollar amounts and tenths, and the summaries join
 * them with translated words looked up by key. Nothing is kept between calls. The two functions
 * that return a StatLine give the same sentence twice, first with direction marks around the
 * inserted value and then without.
 */
#include "screens/statistics_screen_texts.h"

#include "widgets/view_context.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dovrinel::statistics_detail {

namespace {

// A strong left-to-right character that shows nothing: the numbers, signs and letters after it
// take its direction (an isolate would say it better, but the rich text of Qt 6.4 ignores it).
constexpr QChar leftToRightMark(0x200E);
constexpr QChar minusSign(0x2212);

QString words(const Texts& texts, std::string_view key)
{
    return texts.text(key);
}

// "This game, 35 rounds: start $1000, end $1460, highest $1600."
QString gameSummary(const Texts& texts, std::string_view gameKey, std::span<const std::int64_t> banks)
{
    // The list holds the starting bank and then one bank per round, so 36 values mean 35 rounds.
    // It must not be empty, since front(), back() and the dereferenced maximum all need an
    // element; bankSummary checks this before calling.
    const auto rounds = static_cast<std::int64_t>(banks.size()) - 1;
    const std::int64_t highest = *std::max_element(banks.begin(), banks.end());
    const QStringList parts{
        words(texts, text_keys::statsStart) + u' ' + amountText(banks.front()),
        words(texts, text_keys::statsEnd) + u' ' + amountText(banks.back()),
        words(texts, text_keys::statsHighest) + u' ' + amountText(highest),
    };
    return words(texts, gameKey) + QStringLiteral(", ") + countText(rounds) + u' '
           + words(texts, text_keys::statsRoundsUnit) + QStringLiteral(": ") + parts.join(QStringLiteral(", "))
           + u'.';
}

}  // namespace

QString leftToRight(const QString& text)
{
    // Signs such as "±" have no direction of their own, so a mark stands at both ends to hold them
    // in place inside a right-to-left sentence.
    return leftToRightMark + text + leftToRightMark;
}

QString withoutDirectionMarks(QString text)
{
    text.remove(leftToRightMark);
    return text;
}

QString countText(std::int64_t count)
{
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
    // The sign is cut from the text instead of negating the number: -250 becomes "-250", then
    // "250", and is returned as "−$250".
    if (amount < 0)
        digits.remove(0, 1);
    return (amount > 0 ? QChar(u'+') : minusSign) + QStringLiteral("$") + digits;
}

QString tenthsText(double value, bool withSign)
{
    // Rounded first, so that -0.04 is written "0.0" and not "−0.0".
    const double tenths = std::round(value * 10.0) / 10.0;
    // Halves round away from zero, so 2.25 gives 22.5, then 23, and is written "2.3". The sign is
    // dropped here and put back below as a true minus, or as a plus if withSign asks for it; zero
    // gets neither.
    const QString digits = QString::number(std::abs(tenths), 'f', 1);
    if (tenths < 0)
        return minusSign + digits;
    return withSign && tenths > 0 ? u'+' + digits : digits;
}

QString namedValue(const QString& label, const QString& value)
{
    return label + QStringLiteral(": ") + value;
}

StatLine fairnessSentence(const Texts& texts, const LuckTally& tally, const FairnessWords& wordsOf)
{
    // With no rounds there is no number to protect, so both texts are the same.
    if (tally.rounds <= 0) {
        const QString none = words(texts, wordsOf.none);
        return {none, none};
    }
    const QString won = words(texts, text_keys::statsYouWon) + u' ' + countText(tally.wins) + u' '
                        + words(texts, text_keys::statsOfThe) + u' ' + countText(tally.rounds) + u' '
                        + words(texts, wordsOf.rounds);
    const QString promised = tenthsText(tally.promised) + QStringLiteral(" \u00B1 ") + tenthsText(tally.spread());
    const QString lead = won + u' ' + words(texts, wordsOf.promised) + u' ';
    // The full stop stays outside the marks, so it follows the direction of the sentence and not
    // that of the numbers.
    return {lead + leftToRight(promised) + u'.', lead + promised + u'.'};
}

QString bankSummary(const Texts& texts, std::span<const std::int64_t> thisGame, std::span<const std::int64_t> lastGame)
{
    QStringList games;
    if (!thisGame.empty())
        games.append(gameSummary(texts, text_keys::statsThisGame, thisGame));
    if (!lastGame.empty())
        games.append(gameSummary(texts, text_keys::statsLastGame, lastGame));
    if (games.isEmpty())
        return words(texts, text_keys::statsNonePlayed);
    return games.join(u' ');
}

QString luckSummary(const Texts& texts, std::span<const double> luckLine)
{
    // back() and both iterators below need at least one value.
    if (luckLine.empty())
        return words(texts, text_keys::statsNonePlayed);
    const auto [lowest, highest] = std::minmax_element(luckLine.begin(), luckLine.end());
    return words(texts, text_keys::statsLuckNow) + QStringLiteral(": ") + tenthsText(luckLine.back(), true)
           + QStringLiteral(", ") + words(texts, text_keys::statsLowest) + u' ' + tenthsText(*lowest, true)
           + QStringLiteral(", ") + words(texts, text_keys::statsHighest) + u' ' + tenthsText(*highest, true) + u'.';
}

StatLine movedAsideNotice(const Texts& texts, const QString& movedAsideTo)
{
    // Only the last part of the path is shown: "/data/old.json" becomes "old.json".
    const QString name = QFileInfo(movedAsideTo).fileName();
    const QString before = words(texts, text_keys::statsMovedAsideBefore) + u' ';
    const QString after = u' ' + words(texts, text_keys::statsMovedAsideAfter);
    return {before + leftToRight(name) + after, before + name + after};
}

}  // namespace dovrinel::statistics_detail
