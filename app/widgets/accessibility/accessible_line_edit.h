#pragma once

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

class QLineEdit;

namespace dovrinel {

// The accessible face of a line edit, in place of Qt's own. Qt 6.4's answers two screen-reader
// questions wrongly: a word or sentence query at the end of the text ("1000" with the caret after
// it, as Orca asks on Ctrl+Left) spins for ever in QTextBoundaryFinder::toNextBoundary inside
// QAccessibleTextInterface::textAtOffset, freezing the game; and its attribute runs have no length,
// which makes Orca drop the last character ("100" for 1000). Here the pieces of text come from
// textPieces and a plain field is one attribute run from start to end; everything else (name,
// role, state, value, caret, selection, editing) is answered as Qt's own line edit did.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* lineEdit);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* lineEdit() const;
    // The text a screen reader may read: none behind a password mask.
    bool showsText() const;
    // The line edit's text where showsText, otherwise nothing.
    QString readableText() const;
    // -1 stands for the end of the text and -2 for the caret.
    int resolvedOffset(int offset) const;
    // Where the caret would stand before `offset`, in the line edit's coordinates.
    qreal caretX(int offset) const;
};

// Makes every QLineEdit of the program answer through AccessibleLineEdit. Call it before
// anything asks for a line edit's accessible interface, that is before the line edit is made;
// it is installed once for the whole program.
void installAccessibleLineEdits();

}  // namespace dovrinel
