/*
 * Checks a text's answers to screen reader queries against each other, knowing only the text and a
 * callback that answers. For each boundary and offset the piece at the offset is asked first,
 * since the pieces before and after are judged by its range. The text is then read forward piece
 * by piece and compared with the original. Faults are collected as lines, so one wrong answer does
 * not hide the rest.
 */
#include "text_query_checks.h"

namespace dovrinel::testing {

namespace {

QString faultIn(const TextAnswer& answer, const QString& text, TextQuery query, int offset,
                QAccessible::TextBoundaryType boundary, const TextAnswer& at)
{
    const int length = int(text.size());
    // -1..-1 means there is no such piece, which is a fault only if text comes with it.
    if (answer.start == -1 && answer.end == -1)
        return answer.text.isEmpty() ? QString() : QStringLiteral("text without a range");
    if (answer.start < 0 || answer.start > answer.end || answer.end > length)
        return QStringLiteral("range %1..%2 outside the text").arg(answer.start).arg(answer.end);
    if (answer.text != text.mid(answer.start, answer.end - answer.start))
        return QStringLiteral("\"%1\" is not the text of its range %2..%3")
            .arg(answer.text)
            .arg(answer.start)
            .arg(answer.end);
    // -1 stands for the end: in "500" it becomes 3. Offsets still outside the text, such as 4
    // there, have passed the range checks above and are held to nothing more.
    const int position = offset == -1 ? length : offset;
    if (position < 0 || position > length)
        return {};
    const bool pieces = boundary != QAccessible::NoBoundary;
    if (query == TextQuery::at && !pieces && answer.text != text)
        return QStringLiteral("not the whole text");
    // Ranges are half-open: 0..3 holds the characters 0 to 2, so offset 3 is left to the next
    // check.
    if (query == TextQuery::at && pieces && position < length && !(answer.start <= position && position < answer.end))
        return QStringLiteral("%1..%2 does not hold the character").arg(answer.start).arg(answer.end);
    // Characters are exempt: at the end there is no character to give, so an empty answer is
    // accepted.
    if (query == TextQuery::at && pieces && boundary != QAccessible::CharBoundary && position == length && length > 0
        && (answer.end != length || answer.text.isEmpty()))
        return QStringLiteral("no last piece at the end, got %1..%2").arg(answer.start).arg(answer.end);
    if (query == TextQuery::before && !answer.text.isEmpty() && answer.end != at.start)
        return QStringLiteral("ends at %1, the piece at the offset starts at %2").arg(answer.end).arg(at.start);
    if (query == TextQuery::after && !answer.text.isEmpty() && answer.start != at.end)
        return QStringLiteral("starts at %1, the piece at the offset ends at %2").arg(answer.start).arg(at.end);
    return {};
}

}  // namespace

QString boundaryName(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary:
        return QStringLiteral("char");
    case QAccessible::WordBoundary:
        return QStringLiteral("word");
    case QAccessible::SentenceBoundary:
        return QStringLiteral("sentence");
    case QAccessible::ParagraphBoundary:
        return QStringLiteral("paragraph");
    case QAccessible::LineBoundary:
        return QStringLiteral("line");
    case QAccessible::NoBoundary:
        return QStringLiteral("none");
    }
    return QStringLiteral("?");
}

QString queryName(TextQuery query)
{
    switch (query) {
    case TextQuery::at:
        return QStringLiteral("textAtOffset");
    case TextQuery::before:
        return QStringLiteral("textBeforeOffset");
    case TextQuery::after:
        return QStringLiteral("textAfterOffset");
    }
    return {};
}

QStringList faultsInTextQueries(const QString& text, const AskText& ask)
{
    QStringList faults;
    const int length = int(text.size());
    for (const QAccessible::TextBoundaryType boundary : textBoundaries) {
        for (int offset = -1; offset <= length + 1; ++offset) {
            const TextAnswer at = ask(TextQuery::at, offset, boundary);
            for (const TextQuery query : {TextQuery::at, TextQuery::before, TextQuery::after}) {
                // The answer already asked for is reused, so the neighbours are compared with the
                // very piece that was checked.
                const TextAnswer answer = query == TextQuery::at ? at : ask(query, offset, boundary);
                if (const QString fault = faultIn(answer, text, query, offset, boundary, at); !fault.isEmpty())
                    faults << QStringLiteral("%1(%2, %3): %4")
                                  .arg(queryName(query))
                                  .arg(offset)
                                  .arg(boundaryName(boundary), fault);
            }
        }
        // Without a boundary the whole text is one piece, and an empty text has nothing to read on
        // through.
        if (boundary == QAccessible::NoBoundary || length == 0)
            continue;
        QString read;
        TextAnswer piece = ask(TextQuery::at, 0, boundary);
        // Pieces are not empty, so a right reading takes at most length steps. The one extra step
        // lets an answer that keeps repeating make the result too long, and the bound then ends
        // the loop: "500" by character stops after 4 pieces at the latest.
        for (int step = 0; step <= length && !piece.text.isEmpty(); ++step) {
            read += piece.text;
            // Asked from the piece's start, not its end, which already belongs to the next piece.
            // In "500" by character, asking after 0 gives 1..2, while asking after 1 would skip to
            // 2..3.
            piece = ask(TextQuery::after, piece.start, boundary);
        }
        if (read != text)
            faults << QStringLiteral("read by %1 as \"%2\"").arg(boundaryName(boundary), read);
    }
    return faults;
}

}  // namespace dovrinel::testing
