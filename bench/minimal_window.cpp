// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The smallest Qt Widgets program that maps a window with a line of text
// (so that, like any real window, it loads a font): the yardstick for the
// start-up time and memory of gleichung.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QLabel window("Hallo");
  window.setWindowTitle("Minimal");
  window.resize(680, 440);
  window.show();
  return app.exec();
}
