// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What a screen reader reads of an edit box, and in which order it hears of
// the box's focus and of its text.
//
//   TAccessibleEdit            the box's role, states, text and selection
//   KeepFocusBeforeCaret       focus first, then where the caret and selection are
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// An edit box on the accessibility bus: role, states, text, selection and
// editing. Its whole text is one run of text attributes, so a screen reader
// that speaks a line run by run speaks all of it (the toolkit's own
// interface reports an empty run at every offset, and a reader that joins
// them loses the last character).
class TAccessibleEdit : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
  explicit TAccessibleEdit(QLineEdit *edit);

  void *interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString &text) override;

  void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                           int *endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                          int *endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                       int *endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint &point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int *startOffset, int *endOffset) const override;

  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString &text) override;
  void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
  QLineEdit *edit() const;
};

// Installs, once, the order in which a screen reader hears of an edit box.
// The toolkit announces a new focus only after the box has handled its
// focus-in, where it selects its text, and a box's caret moves when the
// program writes its text before giving it the focus (neuClick). A reader
// that handles such an event later, when the box holds the focus, speaks the
// selection of a box it was never told of: value before name. So the caret
// and selection events of a box that is not the announced focus are held
// back, and when its focus is announced one event tells where its caret and
// selection stand. Costs nothing while no screen reader listens: the toolkit
// then sends no events at all.
void KeepFocusBeforeCaret();
