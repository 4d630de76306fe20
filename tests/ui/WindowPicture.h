// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Where the widget tests measure the main window's pixels: what the window
// shows on the screen, the area of one of its controls, and an empty stretch
// of its background. The thresholds they compare with are ContrastThresholds.h.
#pragma once

#include "Unit1.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace windowpicture {

// What the window shows on the screen: its painted backing store, not a fresh
// rendering, so that a missing repaint shows.
inline QImage OnScreen(QWidget *window) {
  return window->screen()
      ->grabWindow(window->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The area of `control` in the window's picture, without `inset` pixels of border.
inline QRect AreaOf(const QWidget *window, const QWidget *control, int inset = 0) {
  return QRect(control->mapTo(window, QPoint(0, 0)), control->size())
      .adjusted(inset, inset, -inset, -inset);
}

// An empty stretch of the client area, left of the title.
inline QRect Background(const QWidget *window, const TForm1 &form) {
  return QRect(form.ClientArea()->mapTo(window, QPoint(8, 8)), QSize(100, 24));
}

} // namespace windowpicture
