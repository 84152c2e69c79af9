/*
 * Answers a screen reader's questions about the text before, at or after an offset. A scan for the
 * wanted boundary collects the positions where pieces start, piecesFromStarts turns them into
 * spans that cover the text without gaps, and pieceIndexAt finds the span holding the offset. The
 * three queries then differ only in which neighbour of that index they return. Offsets count
 * UTF-16 units throughout, and nothing is kept between calls.
 */
#include "widgets/accessibility/text_pieces.h"

#include <algorithm>
#include <vector>

namespace dovrinel {

namespace {

char32_t codePointAt(const QString& text, int i)
{
    // Reads a surrogate pair as one character when `i` is its first half. A half without its
    // partner comes back as its own unit value, so the scan never reads past the end.
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    return c.unicode();
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool isWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_';
}

// Signs that stay inside a word with letters or digits on both sides: "don't", Hebrew
// abbreviations with geresh or gershayim, and numbers such as 1,000 and 41.2.
bool joinsWord(QChar sign, char32_t before, char32_t after)
{
    switch (sign.unicode()) {
    case u'\'':
    case u'"':
    case 0x2019:  // right single quotation mark
    case 0x05F3:  // geresh
    case 0x05F4:  // gershayim
        return QChar::isLetterOrNumber(before) && QChar::isLetterOrNumber(after);
    case u'.':
    case u',':
        return QChar::isDigit(before) && QChar::isDigit(after);
    default:
        return false;
    }
}

// Which UTF-16 units belong to a word; the second half of a surrogate pair goes with the first.
std::vector<bool> wordUnits(const QString& text)
{
    const int length = int(text.size());
    std::vector<bool> inWord(std::size_t(length), false);
    for (int i = 0; i < length; ++i) {
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) {
            inWord[std::size_t(i)] = inWord[std::size_t(i - 1)];
            continue;
        }
        const char32_t c = codePointAt(text, i);
        // The units are decided from left to right, because a joining sign counts only after a
        // unit already found to be in a word. In "1,000" the comma has a digit on both sides and
        // stays inside; in "1, 2" a space follows it, so the word ends.
        bool word = isWordCharacter(c);
        if (!word && i > 0 && i + 1 < length && inWord[std::size_t(i - 1)])
            word = joinsWord(text.at(i), codePointAt(text, i - 1), codePointAt(text, i + 1))
                && isWordCharacter(codePointAt(text, i + 1));
        inWord[std::size_t(i)] = word;
    }
    return inWord;
}

// Builds the pieces from the positions where a new one starts (after 0, in order).
QList<TextSpan> piecesFromStarts(const QList<int>& starts, int length)
{
    QList<TextSpan> pieces;
    int start = 0;
    for (const int next : starts) {
        // Skips a start that would make an empty piece: a repeated one, or one at the very end.
        // "a\n" has a line start at 2, which is its length, so it gives the single piece 0..2.
        if (next > start && next < length) {
            pieces.append({start, next});
            start = next;
        }
    }
    if (start < length)
        pieces.append({start, length});
    return pieces;
}

QList<TextSpan> characterPieces(const QString& text)
{
    QList<int> starts;
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool secondHalf = c.isLowSurrogate() && text.at(i - 1).isHighSurrogate();
        // No piece may begin at the second half of a surrogate pair, at a combining mark or at the
        // "\n" of "\r\n", so the caret steps over each of these together with what precedes it.
        if (!secondHalf && !QChar::isMark(codePointAt(text, i)) && !(c == u'\n' && text.at(i - 1) == u'\r'))
            starts.append(i);
    }
    return piecesFromStarts(starts, int(text.size()));
}

QList<TextSpan> wordPieces(const QString& text)
{
    const std::vector<bool> inWord = wordUnits(text);
    QList<int> starts;
    for (int i = 1; i < text.size(); ++i) {
        // Only the step from outside a word to inside starts a piece, which leaves spaces and
        // signs with the word before them: "Hi, you" gives "Hi, " and "you".
        if (inWord[std::size_t(i)] && !inWord[std::size_t(i - 1)])
            starts.append(i);
    }
    return piecesFromStarts(starts, int(text.size()));
}

bool endsSentence(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == QChar(0x2026) /* ellipsis */
        || c == QChar(0x05C3) /* sof pasuq */;
}

bool closesSentence(QChar c)
{
    return c == u')' || c == u']' || c == u'"' || c == u'\'' || c == QChar(0x201D) || c == QChar(0x2019);
}

// A sentence ends after its closing signs and the spaces that follow them, or after a line break.
QList<TextSpan> sentencePieces(const QString& text)
{
    // Every branch of the loop moves `i` forward by at least one unit, which is what makes the
    // scan end. Starts are added in rising order, as piecesFromStarts needs.
    const int length = int(text.size());
    QList<int> starts;
    int i = 0;
    while (i < length) {
        const QChar c = text.at(i);
        if (isLineBreak(c)) {
            ++i;
            if (c == u'\r' && i < length && text.at(i) == u'\n')
                ++i;
            starts.append(i);
            continue;
        }
        if (!endsSentence(c)) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < length && (endsSentence(text.at(end)) || closesSentence(text.at(end))))
            ++end;
        // A closing sign with no space after it does not end a sentence: the point in "41.2" is
        // passed over.
        if (end < length && !text.at(end).isSpace()) {
            i = end;
            continue;
        }
        // The spaces stop short of a line break, which the next turn of the loop handles. "Hi.
        // You" is cut at 4, after the space; "Hi.\nYou" is cut at 3 and again at 4.
        while (end < length && text.at(end).isSpace() && !isLineBreak(text.at(end)))
            ++end;
        starts.append(end);
        i = end;
    }
    return piecesFromStarts(starts, length);
}

QList<TextSpan> linePieces(const QString& text)
{
    QList<int> starts;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // In "\r\n" the cut waits for the "\n", so the pair counts as one line break.
        if (!isLineBreak(c) || (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n'))
            continue;
        starts.append(i + 1);
    }
    return piecesFromStarts(starts, int(text.size()));
}

TextQueryAnswer answerFor(const QString& text, TextSpan span)
{
    return {text.mid(span.start, span.end - span.start), span.start, span.end};
}

TextQueryAnswer nothingAt(int position)
{
    // Both ends lie at `position`, unlike the -1..-1 of a query outside the text.
    return {QString(), position, position};
}

bool isInside(const QString& text, int offset)
{
    // The length itself is allowed, as the caret can stand after the last character.
    return offset >= 0 && offset <= text.size();
}

// The index of the piece textAtOffset gives; pieces.size() for "after the last character".
qsizetype pieceIndexAt(const QList<TextSpan>& pieces, int offset, int length, QAccessible::TextBoundaryType boundary)
{
    // No piece holds the end of the text, so this case is settled before the search.
    if (offset == length)
        return boundary == QAccessible::CharBoundary || pieces.isEmpty() ? pieces.size() : pieces.size() - 1;
    // Finds the first piece that ends after `offset`. As the pieces are in order and leave no
    // gaps, that piece holds it: with 0..4 and 4..7, offset 4 gives the second.
    const auto holder = std::upper_bound(pieces.begin(), pieces.end(), offset,
                                         [](int position, const TextSpan& piece) { return position < piece.end; });
    return holder - pieces.begin();
}

}  // namespace

QList<TextSpan> textPieces(const QString& text, QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary:
        return characterPieces(text);
    case QAccessible::WordBoundary:
        return wordPieces(text);
    case QAccessible::SentenceBoundary:
        return sentencePieces(text);
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
        return linePieces(text);
    case QAccessible::NoBoundary:
        break;
    }
    return text.isEmpty() ? QList<TextSpan>{} : QList<TextSpan>{{0, int(text.size())}};
}

TextQueryAnswer textAtOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    if (!isInside(text, offset))
        return {};
    if (boundary == QAccessible::NoBoundary)
        return answerFor(text, {0, int(text.size())});
    const QList<TextSpan> pieces = textPieces(text, boundary);
    const qsizetype index = pieceIndexAt(pieces, offset, int(text.size()), boundary);
    return index < pieces.size() ? answerFor(text, pieces.at(index)) : nothingAt(int(text.size()));
}

TextQueryAnswer textBeforeOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    if (!isInside(text, offset) || boundary == QAccessible::NoBoundary)
        return {};
    const QList<TextSpan> pieces = textPieces(text, boundary);
    const qsizetype index = pieceIndexAt(pieces, offset, int(text.size()), boundary);
    // Also covers an empty text, which has no pieces and so gives index 0. For a character at the
    // end of the text the index is pieces.size(), and the answer below is the last character.
    if (index == 0)
        return nothingAt(0);
    return answerFor(text, pieces.at(index - 1));
}

TextQueryAnswer textAfterOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    if (!isInside(text, offset) || boundary == QAccessible::NoBoundary)
        return {};
    const QList<TextSpan> pieces = textPieces(text, boundary);
    const qsizetype index = pieceIndexAt(pieces, offset, int(text.size()), boundary);
    if (index + 1 >= pieces.size())
        return nothingAt(int(text.size()));
    return answerFor(text, pieces.at(index + 1));
}

}  // namespace dovrinel
