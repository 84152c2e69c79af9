#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace dovrinel::testing {

// The questions a screen reader asks of a text, and what it relies on in the answers.

inline constexpr std::array textBoundaries{QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                           QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                           QAccessible::LineBoundary,     QAccessible::NoBoundary};

enum class TextQuery { at, before, after };

struct TextAnswer {
    QString text;
    int start = -1;
    int end = -1;
};

QString boundaryName(QAccessible::TextBoundaryType boundary);
QString queryName(TextQuery query);

// Answers one query on the text under test.
using AskText = std::function<TextAnswer(TextQuery, int offset, QAccessible::TextBoundaryType)>;

// Asks every query at every offset a screen reader may send (-1 for the end, then 0 to one
// past the end) with every boundary, and reads the text on piece by piece from its start as
// reading by word or line does. Returns what a screen reader could not rely on, one fault a line:
// - an answer is the text of its range, and the range lies in the text (or is -1..-1, empty);
// - the piece at an offset holds the character there; at the end it is the last piece (the word
//   the caret has just passed), and with no boundary it is the whole text;
// - the piece before ends where the piece at the offset starts, the piece after starts where it ends;
// - reading on from the start gives the whole text, each character once.
QStringList faultsInTextQueries(const QString& text, const AskText& ask);

}  // namespace dovrinel::testing
