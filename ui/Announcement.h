// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// A message a screen reader speaks once, wherever the focus is: a notification
// on the accessibility bus that has nothing on screen.
//
// Qt 6.8 has an announcement event for this (QAccessibleAnnouncementEvent).
// The notification object stays on every toolkit version: Qt 6.4 has no other
// way to make a reader speak without moving the focus, and on Qt 6.8 Orca 48
// speaks the object as well as the event ("notification", then the message;
// the event gives the message alone, with nothing to take back on neu). Both
// are heard alike where a message comes with an error box. One path, heard
// the same on both.
#pragma once

#include <QWidget>

class QString;

class TAnnouncement : public QWidget {
  Q_OBJECT
public:
  explicit TAnnouncement(QWidget *window);
};

// Speaks the message: the window's notification shows anew with it as its
// name. Made on the first message, so a window that never announces costs
// nothing.
void Announce(QWidget *window, const QString &message);

// Takes the window's last message back: its notification hides and nothing
// of it is spoken again.
void WithdrawAnnouncement(QWidget *window);
