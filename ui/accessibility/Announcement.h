// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// A message a screen reader speaks once, wherever the focus is: a notification
// on the accessibility bus that has nothing on screen.
//
// Qt 6.8 has an announcement event for this (QAccessibleAnnouncementEvent).
// The notification object stays on every toolkit version: Qt 6.4 has no other
// way to make a reader speak without moving the focus, and on Qt 6.8 Orca 48
// speaks the object as well as the event ("notification", then the message;
// the event gives the message alone, with nothing to take back on neu). One
// path, heard the same on both.
#pragma once

#include <QString>
#include <QWidget>

class QEvent;

class TAnnouncement : public QWidget {
  Q_OBJECT
public:
  explicit TAnnouncement(QWidget *window);

  void Speak(const QString &message);
  // Speaks the message once the window is active again.
  void Hold(const QString &message);
  // Neither the message shown nor one held is spoken any more.
  void Withdraw();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QString held_;
};

// Speaks the message: the window's notification shows anew with it as its
// name. Made on the first message, so a window that never announces costs
// nothing.
void Announce(QWidget *window, const QString &message);

// Speaks the message when the window is active again, after the focus it
// then gives. For a message that stands while an error box takes the
// activation: told at once, it is spoken in the middle of the box (before it
// on Orca 43, after its button on Orca 48); held, it is heard once the box is
// closed, in the same order on every release.
void AnnounceWhenActiveAgain(QWidget *window, const QString &message);

// Takes the window's last message back: its notification hides and nothing
// of it is spoken again, neither shown nor held.
void WithdrawAnnouncement(QWidget *window);
