// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "Announcement.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace {
TAnnouncement *Find(QWidget *window) {
  return window->findChild<TAnnouncement *>(QString(), Qt::FindDirectChildrenOnly);
}

TAnnouncement *FindOrMake(QWidget *window) {
  TAnnouncement *announcement = Find(window);
  return announcement != nullptr ? announcement : new TAnnouncement(window);
}
} // namespace

TAnnouncement::TAnnouncement(QWidget *window) : QWidget(window) {
  setObjectName(QStringLiteral("Ansage"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // No size: it is shown only to be heard.
  setGeometry(0, 0, 0, 0);
  hide();
  window->installEventFilter(this);
}

void TAnnouncement::Speak(const QString &message) {
  held_.clear();
  // A screen reader speaks a notification when it shows.
  hide();
  setAccessibleName(message);
  show();
}

void TAnnouncement::Hold(const QString &message) {
  // Whatever was said before is over: the window shows something new.
  hide();
  held_ = message;
}

void TAnnouncement::Withdraw() {
  held_.clear();
  hide();
}

bool TAnnouncement::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parent() && event->type() == QEvent::WindowActivate && !held_.isEmpty()) {
    // After the activation the window gives the focus to a control; the
    // message is spoken after that control, not cut off by it.
    QTimer::singleShot(0, this, [this] {
      if (!held_.isEmpty())
        Speak(std::exchange(held_, QString()));
    });
  }
  return QWidget::eventFilter(watched, event);
}

void Announce(QWidget *window, const QString &message) {
  FindOrMake(window)->Speak(message);
}

void AnnounceWhenActiveAgain(QWidget *window, const QString &message) {
  FindOrMake(window)->Hold(message);
}

void WithdrawAnnouncement(QWidget *window) {
  if (TAnnouncement *announcement = Find(window))
    announcement->Withdraw();
}
