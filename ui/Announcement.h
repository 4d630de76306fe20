// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// A message a screen reader speaks once, wherever the focus is: a notification
// on the accessibility bus that has nothing on screen.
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
