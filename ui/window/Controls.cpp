// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "Controls.h"

#include "HandleException.h"
#include "look/WindowLook.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

// ---------------------------------------------------------------------------
// TLabel

TLabel::TLabel(QWidget *parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  setMargin(0);
  setIndent(0);
  setContentsMargins(0, 0, 0, 0);
}

void TLabel::AdjustSize() {
  const QFontMetrics metrics(font());
  resize(metrics.horizontalAdvance(text()), metrics.height());
}

void TLabel::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    AdjustSize();
}

// ---------------------------------------------------------------------------
// TEdit

TEdit::TEdit(QWidget *parent) : QLineEdit(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The selection shows only in the active window, readable in the colours
  // of the box's surroundings.
  WindowLook::Instance().Follow(*this, {TLookPart::EditBox});
}

void TEdit::AdjustHeight() {
  // Eight times the thin border height, which is one pixel.
  constexpr int kBorderAllowance = 8;
  const QFontMetrics metrics(font());
  resize(width(), metrics.height() + kBorderAllowance);
}

void TEdit::changeEvent(QEvent *event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    AdjustHeight();
}

void TEdit::contextMenuEvent(QContextMenuEvent *event) {
  // As the toolkit opens it, but in the look of the window: a menu is a
  // window of its own and takes no palette from the box.
  if (QMenu *menu = createStandardContextMenu()) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::Instance().Follow(*menu, {TLookPart::Box});
    menu->popup(event->globalPos());
  }
}

void TEdit::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
  case Qt::MouseFocusReason:
    // Which button gave the focus is known only in the press that follows.
    focusedByMouse_ = true;
    break;
  case Qt::ActiveWindowFocusReason:
  case Qt::PopupFocusReason:
    // The box already had the focus and gets it back: keep its selection.
    break;
  default:
    // Entered by key or by the program: typing replaces the whole text.
    selectAll();
    break;
  }
}

void TEdit::focusOutEvent(QFocusEvent *event) {
  focusedByMouse_ = false;
  QLineEdit::focusOutEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent *event) {
  // Shift+F10 opens the edit menu at the caret, as the Menu key does, which
  // many keyboards lack.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    const QPoint caret = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret),
                           event->modifiers());
    QCoreApplication::sendEvent(this, &menu);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent *event) {
  const bool enteredByThisPress = std::exchange(focusedByMouse_, false);
  QLineEdit::mousePressEvent(event);
  // A left click places the caret; any other button that brings the focus
  // selects the whole text, as entering by key does.
  if (enteredByThisPress && event->button() != Qt::LeftButton)
    selectAll();
}

// ---------------------------------------------------------------------------
// TButton

TButton::TButton(QWidget *parent) : QPushButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Drawn as the window's default button while it holds the focus, and only then.
  setAutoDefault(true);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onClick_)
      RunGuarded(onClick_);
  });
}

void TButton::SetOnClick(std::function<void()> handler) {
  onClick_ = std::move(handler);
}

void TButton::keyPressEvent(QKeyEvent *event) {
  constexpr auto kBlocking = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Qt presses a button on Enter only inside dialogs; here a focused
    // button always is, unless a modifier is held.
    if (event->modifiers() & kBlocking) {
      event->ignore();
    } else {
      event->accept();
      click();
    }
    return;
  default:
    break;
  }
  QPushButton::keyPressEvent(event);
}
