/*
 * Answers assistive tools' questions about a QLineEdit and carries out their edits. The factory
 * wraps line edits other than a spin box's field; the wrapper keeps no copy of the text, so its
 * answers follow the widget as it is at the time of the call. Text queries resolve the special
 * offsets and then run on readableText, which is empty unless the echo mode is Normal. Edits build
 * the whole new text and pass through setText, where a validator may refuse them, and places on
 * screen are measured from the caret.
 */
#include "widgets/accessibility/accessible_line_edit.h"

#include "widgets/accessibility/text_pieces.h"

#include <QLineEdit>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>
#include <mutex>

namespace dovrinel {

namespace {

using TextQuery = TextQueryAnswer (*)(const QString&, int, QAccessible::TextBoundaryType);

// Turns the answer struct of a query into the interface's out-parameters. Both pointers are
// written unconditionally, so neither may be null.
QString answerQuery(TextQuery query, const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                    int* startOffset, int* endOffset)
{
    const TextQueryAnswer answer = query(text, offset, boundary);
    *startOffset = answer.start;
    *endOffset = answer.end;
    return answer.text;
}

// Qt calls the factory with each class name of an object's hierarchy, most derived first, and
// asks the factories installed last first, so this one comes before Qt's own.
QAccessibleInterface* lineEditFactory(const QString& className, QObject* object)
{
    // A subclass of QLineEdit gets here too, once Qt reaches this name in its hierarchy. Returning
    // nullptr passes the question on to the next factory.
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto* lineEdit = qobject_cast<QLineEdit*>(object);
    // A spin box's field is read through the spin box, as Qt does it.
    if (!lineEdit || lineEdit->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    return new AccessibleLineEdit(lineEdit);
}

}  // namespace

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* lineEdit)
    : QAccessibleWidget(lineEdit, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibleLineEdit::lineEdit() const
{
    return static_cast<QLineEdit*>(widget());
}

bool AccessibleLineEdit::showsText() const
{
    return lineEdit()->echoMode() == QLineEdit::Normal;
}

int AccessibleLineEdit::resolvedOffset(int offset) const
{
    if (offset == -1)
        return characterCount();
    if (offset == -2)
        return cursorPosition();
    return offset;
}

// A masked value is given as one asterisk per character, so "abc" reads as "***"; with NoEcho no
// asterisks are given either. Whatever is still empty falls back to the base class.
QString AccessibleLineEdit::text(QAccessible::Text kind) const
{
    QString text;
    if (kind == QAccessible::Value) {
        if (showsText())
            text = lineEdit()->text();
        else if (lineEdit()->echoMode() != QLineEdit::NoEcho)
            text = QString(lineEdit()->text().size(), u'*');
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(kind);
    // The placeholder serves as description only when the base class has none to give.
    if (text.isEmpty() && kind == QAccessible::Description)
        text = lineEdit()->placeholderText();
    return text;
}

void AccessibleLineEdit::setText(QAccessible::Text kind, const QString& text)
{
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    QString accepted = text;
    if (const QValidator* validator = lineEdit()->validator()) {
        int position = 0;
        // validate may rewrite its argument, which is why a copy is passed and that copy is set.
        // Intermediate counts as refusal: with a QIntValidator from 10 to 1000, cutting "100" down
        // to "1" leaves the field at "100".
        if (validator->validate(accepted, position) != QValidator::Acceptable)
            return;
    }
    lineEdit()->setText(accepted);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (lineEdit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    // Holds for each echo mode but Normal, NoEcho included.
    if (!showsText())
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

// The casts matter: with several bases, each interface lies at its own address inside the object,
// and the void pointer returned must point at the one asked for.
void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so only index 0 can have a range; otherwise both
    // offsets stay 0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

// Replaces the current selection, since the field can't hold a second one.
void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, not an end: offsets 2 to 5 become start 2, length 3.
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString AccessibleLineEdit::readableText() const
{
    return showsText() ? lineEdit()->text() : QString();
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    // A reversed range must stop here, because QString::mid reads a negative length as "all the
    // rest": 3 to 2 would give everything from 3 on.
    if (startOffset > endOffset)
        return {};
    return readableText().mid(startOffset, endOffset - startOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                             int* endOffset) const
{
    // The namespace has to be spelled out here and in the two methods below, as the member of the
    // same name hides the free function.
    return answerQuery(dovrinel::textBeforeOffset, readableText(), resolvedOffset(offset), boundary, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                            int* endOffset) const
{
    return answerQuery(dovrinel::textAfterOffset, readableText(), resolvedOffset(offset), boundary, startOffset, endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                         int* endOffset) const
{
    return answerQuery(dovrinel::textAtOffset, readableText(), resolvedOffset(offset), boundary, startOffset, endOffset);
}

// Counts the stored characters even when they are masked and readableText is empty.
int AccessibleLineEdit::characterCount() const
{
    return int(lineEdit()->text().size());
}

// Measured from the caret, whose place on screen Qt tells (alignment and scrolling included).
qreal AccessibleLineEdit::caretX(int offset) const
{
    // Lays out the displayed text, mask characters included, in the field's font, only to measure
    // distances between offsets. If the caret is at offset 4 with its centre at x 60, and the
    // layout puts offset 4 at 40 and offset 1 at 10, then offset 1 is at 60 + 10 - 40 = 30.
    QTextLayout layout(lineEdit()->displayText(), lineEdit()->font());
    QTextOption option;
    option.setTextDirection(lineEdit()->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRectF caret = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    return caret.center().x() + line.cursorToX(offset) - line.cursorToX(lineEdit()->cursorPosition());
}

QRect AccessibleLineEdit::characterRect(int offset) const
{
    // The last valid offset is one below the count, so that offset + 1 is still a caret place.
    if (offset < 0 || offset >= characterCount())
        return {};
    const qreal edge = caretX(offset);
    const qreal otherEdge = caretX(offset + 1);
    const QRect caret = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // In right-to-left text the following edge lies to the left, hence min and max. QRect::bottom
    // is the last row inside, so 1 is added to keep the full height.
    const QRectF place(QPointF(std::min(edge, otherEdge), caret.top()),
                       QPointF(std::max(edge, otherEdge), caret.bottom() + 1));
    return QRect(lineEdit()->mapToGlobal(place.toRect().topLeft()), place.toRect().size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    // Qt gives the nearest caret place; a point on the right half of a character is nearer
    // the place after it.
    const int nearest = lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
    // On the right half of the first character nearest is 1; character 1 doesn't contain the
    // point, so character 0 is tried and returned. An offset out of range yields an empty
    // rectangle, which no point matches. Only x is compared.
    for (const int offset : {nearest, nearest - 1}) {
        const QRect place = characterRect(offset);
        if (place.left() <= point.x() && point.x() <= place.right())
            return offset;
    }
    return nearest;
}

// Each caret move scrolls the field to show the caret. The start comes last, so it is in view even
// if the whole range doesn't fit, and the caret stays there.
void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

// A line edit has one look for all its text: one run from start to end, whatever the offset.
QString AccessibleLineEdit::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// Edits go through setText(Value), whose validator keeps the field to what typing could give:
// QLineEdit::setText itself validates nothing.
void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    // text() returns a copy, so the field is untouched until setText accepts the result.
    setText(QAccessible::Value, lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void AccessibleLineEdit::insertText(int offset, const QString& text)
{
    setText(QAccessible::Value, lineEdit()->text().insert(offset, text));
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    setText(QAccessible::Value, lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}

void installAccessibleLineEdits()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(lineEditFactory); });
}

}  // namespace dovrinel
