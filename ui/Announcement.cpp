// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "Announcement.h"

#include <QAccessible>
#include <QString>

namespace {
TAnnouncement *Find(QWidget *window) {
  return window->findChild<TAnnouncement *>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

TAnnouncement::TAnnouncement(QWidget *window) : QWidget(window) {
  setObjectName(QStringLiteral("Ansage"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // No size: it is shown only to be heard.
  setGeometry(0, 0, 0, 0);
  hide();
}

void Announce(QWidget *window, const QString &message) {
  TAnnouncement *announcement = Find(window);
  if (announcement == nullptr)
    announcement = new TAnnouncement(window);
  // A screen reader speaks a notification when it shows.
  announcement->hide();
  announcement->setAccessibleName(message);
  announcement->show();
}

void WithdrawAnnouncement(QWidget *window) {
  if (TAnnouncement *announcement = Find(window))
    announcement->hide();
}
