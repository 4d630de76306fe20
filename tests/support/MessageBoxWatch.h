// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Closes the program's message boxes as a user would, for the widget tests:
// a box is modal, so the test cannot act while it is open; a timer looks for
// it instead.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace testsupport {

// Every few milliseconds, looks for an open application-modal message box;
// once one is shown (and, if asked, active), calls `whileOpen` with it and
// presses OK. Watches for the first box only, or for every box until it is
// destroyed. A box without an OK button fails the test, naming the box, and
// is closed all the same, so that the test does not wait for it forever.
class MessageBoxWatch : public QTimer {
public:
  using Action = std::function<void(QMessageBox *)>;
  enum class Open { Shown, Active };
  enum class Boxes { First, Every };

  explicit MessageBoxWatch(Action whileOpen = {}, Open open = Open::Shown,
                           Boxes boxes = Boxes::First, int intervalMs = 10,
                           QObject *parent = nullptr)
      : QTimer(parent), whileOpen_(std::move(whileOpen)), open_(open), boxes_(boxes) {
    setInterval(intervalMs);
    connect(this, &QTimer::timeout, this, [this] { Look(); });
    start();
  }

  // The boxes closed so far.
  int Closed() const { return closed_; }

private:
  void Look() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box->windowHandle() == nullptr)
      return;
    if (open_ == Open::Active && !box->isActiveWindow())
      return;
    // Before the action, which may wait in an event loop of its own.
    if (boxes_ == Boxes::First)
      stop();
    if (whileOpen_)
      whileOpen_(box);
    // Looked for only now: the action may have changed the box.
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    if (ok == nullptr) {
      // A timer's slot cannot end the test: it fails it and lets it go on.
      ADD_FAILURE() << "the message box \"" << box->windowTitle().toStdString() << "\" ("
                    << box->text().toStdString() << ") has no OK button";
      box->reject();
      return;
    }
    ok->click();
    ++closed_;
  }

  Action whileOpen_;
  Open open_;
  Boxes boxes_;
  int closed_ = 0;
};

} // namespace testsupport
