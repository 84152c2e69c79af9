#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

namespace dovrinel {

// A span of a text, from `start` up to (not including) `end`.
struct TextSpan {
    int start = 0;
    int end = 0;
};

// What a text query gives a screen reader: a piece of the text and where it lies. A query
// outside the text gives no text and the span -1..-1.
struct TextQueryAnswer {
    QString text;
    int start = -1;
    int end = -1;
};

// Cuts a text into the pieces a screen reader moves through, covering the text with no gaps:
// characters (a letter with its marks); words, each with the spaces and signs after it (those
// before the first word form a piece of their own); sentences, each with its closing space;
// lines and paragraphs, each with its line break. Simple, bounded scans: Qt 6.4's own answers
// can loop for ever (see accessible_line_edit.h).
QList<TextSpan> textPieces(const QString& text, QAccessible::TextBoundaryType boundary);

// The piece holding the character at `offset`; at the end of the text, the last piece (the word
// the caret has just passed), or nothing for a character. NoBoundary gives the whole text.
TextQueryAnswer textAtOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
// The piece before or after the one textAtOffset gives; none at the ends or with NoBoundary.
TextQueryAnswer textBeforeOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextQueryAnswer textAfterOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

}  // namespace dovrinel
