// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "AccessibleEdit.h"

#include <QFontMetrics>
#include <QLineEdit>

// Answers a screen reader's queries about a single-line edit box and carries out its edits,
// reading text, caret and selection from the widget at each call. A caller obtains the text or
// editing interface through interface_cast and then works in offsets into the text, an end offset
// lying one past the last character. Queries around an offset resolve the caret here and leave the
// boundary search to Qt's default implementation. Deleting and inserting are both cases of
// replaceText, which sets the whole text anew.
TAccessibleEdit::TAccessibleEdit(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit *TAccessibleEdit::edit() const {
  // The constructor accepts nothing but a QLineEdit, so the unchecked cast holds.
  return static_cast<QLineEdit *>(widget());
}

void *TAccessibleEdit::interface_cast(QAccessible::InterfaceType type) {
  switch (type) {
  case QAccessible::TextInterface:
    // The caller turns the void pointer back into the interface it asked for, so it must be the
    // address of exactly that base; a bare "this" could point at another one.
    return static_cast<QAccessibleTextInterface *>(this);
  case QAccessible::EditableTextInterface:
    return static_cast<QAccessibleEditableTextInterface *>(this);
  default:
    return QAccessibleWidget::interface_cast(type);
  }
}

QAccessible::State TAccessibleEdit::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (edit()->isReadOnly())
    state.readOnly = true;
  else
    state.editable = true;
  state.selectableText = true;
  return state;
}

QString TAccessibleEdit::text(QAccessible::Text type) const {
  if (type == QAccessible::Value)
    return edit()->text();
  return QAccessibleWidget::text(type);
}

void TAccessibleEdit::setText(QAccessible::Text type, const QString &text) {
  if (type == QAccessible::Value)
    edit()->setText(text);
  else
    QAccessibleWidget::setText(type, text);
}

void TAccessibleEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const {
  *startOffset = *endOffset = 0;
  // A line edit has at most one selection, index 0; for another index or no selection both offsets
  // stay 0.
  if (selectionIndex != 0 || !edit()->hasSelectedText())
    return;
  *startOffset = edit()->selectionStart();
  *endOffset = edit()->selectionEnd();
}

int TAccessibleEdit::selectionCount() const {
  return edit()->hasSelectedText() ? 1 : 0;
}

void TAccessibleEdit::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void TAccessibleEdit::removeSelection(int selectionIndex) {
  if (selectionIndex == 0)
    edit()->deselect();
}

void TAccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // Qt wants a length, not an end: offsets 2 and 5 select three characters.
  if (selectionIndex == 0)
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int TAccessibleEdit::cursorPosition() const {
  return edit()->cursorPosition();
}

void TAccessibleEdit::setCursorPosition(int position) {
  edit()->setCursorPosition(position);
}

QString TAccessibleEdit::text(int startOffset, int endOffset) const {
  if (startOffset > endOffset)
    return {};
  // mid() clips an end beyond the text: in "2,50", offsets 2 to 9 give "50".
  return edit()->text().mid(startOffset, endOffset - startOffset);
}

// Offset -2 stands for the caret.
QString TAccessibleEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const {
  return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset,
                                                    boundaryType, startOffset, endOffset);
}

QString TAccessibleEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const {
  return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset,
                                                   boundaryType, startOffset, endOffset);
}

QString TAccessibleEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset, int *endOffset) const {
  return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset,
                                                boundaryType, startOffset, endOffset);
}

int TAccessibleEdit::characterCount() const {
  return static_cast<int>(edit()->text().size());
}

QRect TAccessibleEdit::characterRect(int offset) const {
  const QString text = edit()->text();
  if (offset < 0 || offset >= text.size())
    return {};
  // The caret's rectangle is centred on the caret; the character lies as
  // far from it as the text between them is wide.
  const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QFontMetrics metrics(edit()->font());
  const int caretX = caret.left() + caret.width() / 2;
  // The caret's rectangle already includes any scrolling, so measuring from it does too. With the
  // caret at offset 3 and x 40, and prefixes 7 and 21 pixels wide, the character at offset 1
  // starts at 40 + 7 - 21 = 26.
  const int left = caretX + metrics.horizontalAdvance(text.left(offset)) -
                   metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
  const QRect local(left, caret.top(), metrics.horizontalAdvance(text.at(offset)), caret.height());
  return {edit()->mapToGlobal(local.topLeft()), local.size()};
}

int TAccessibleEdit::offsetAtPoint(const QPoint &point) const {
  const QPoint local = edit()->mapFromGlobal(point);
  if (!edit()->rect().contains(local))
    return -1;
  // This is a caret position, so it can equal characterCount(), for which characterRect() returns
  // an empty rectangle.
  return edit()->cursorPositionAt(local);
}

void TAccessibleEdit::scrollToSubstring(int startIndex, int endIndex) {
  // The start is set last, so the caret rests there, and the line edit keeps its caret in view.
  edit()->setCursorPosition(endIndex);
  edit()->setCursorPosition(startIndex);
}

QString TAccessibleEdit::attributes(int offset, int *startOffset, int *endOffset) const {
  // No character has attributes of its own: the run is the whole text.
  const int count = characterCount();
  // An offset equal to the count is valid: it is the caret behind the last character, or offset 0
  // in an empty box.
  if (offset < 0 || offset > count) {
    *startOffset = *endOffset = -1;
    return {};
  }
  *startOffset = 0;
  *endOffset = count;
  return {};
}

void TAccessibleEdit::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void TAccessibleEdit::insertText(int offset, const QString &text) {
  // An empty range removes nothing.
  replaceText(offset, offset, text);
}

void TAccessibleEdit::replaceText(int startOffset, int endOffset, const QString &text) {
  if (startOffset < 0 || startOffset > endOffset)
    return;
  // In "2,50", replacing 2 to 4 by "75" gives "2,75". setText() also drops the selection and undo
  // history and moves the caret to the end.
  edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
}
