// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "AccessibleEventOrder.h"

#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Where ordered events go: the handler that was in place before ours (none:
// the accessibility bus), or a test's recorder.
QAccessible::UpdateHandler receiver = nullptr;
// The object whose focus was announced last.
QPointer<QObject> announcedFocus;
// Edit boxes whose caret or selection changed while they were not the
// announced focus.
std::vector<QPointer<QLineEdit>> moved;

void HoldCaretEvents(QAccessibleEvent *event);

void Forward(QAccessibleEvent *event) {
  if (receiver != nullptr) {
    receiver(event);
    return;
  }
  // With no handler in place the event goes to the accessibility bus.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(HoldCaretEvents);
}

// Tells where the caret and selection of a box now stand.
void SendCaret(QLineEdit *edit) {
  if (edit->hasSelectedText()) {
    QAccessibleTextSelectionEvent selection(edit, edit->selectionStart(), edit->selectionEnd());
    selection.setCursorPosition(edit->cursorPosition());
    Forward(&selection);
  } else {
    QAccessibleTextCursorEvent caret(edit, edit->cursorPosition());
    Forward(&caret);
  }
}

void HoldCaretEvents(QAccessibleEvent *event) {
  auto *edit = qobject_cast<QLineEdit *>(event->object());
  switch (event->type()) {
  case QAccessible::TextSelectionChanged:
  case QAccessible::TextCaretMoved:
    if (edit != nullptr && edit != announcedFocus) {
      if (std::find(moved.begin(), moved.end(), edit) == moved.end())
        moved.emplace_back(edit);
      return;
    }
    break;
  case QAccessible::Focus: {
    Forward(event);
    announcedFocus = event->object();
    std::erase_if(moved, [](const QPointer<QLineEdit> &box) { return box == nullptr; });
    const auto found = std::find(moved.begin(), moved.end(), edit);
    if (edit != nullptr && found != moved.end()) {
      moved.erase(found);
      SendCaret(edit);
    }
    return;
  }
  default:
    break;
  }
  Forward(event);
}

} // namespace

void InstallAccessibleEventOrder() {
  static std::once_flag installed;
  std::call_once(installed, [] { receiver = QAccessible::installUpdateHandler(HoldCaretEvents); });
}

QAccessible::UpdateHandler RouteOrderedAccessibleEvents(QAccessible::UpdateHandler newReceiver) {
  return std::exchange(receiver, newReceiver);
}
