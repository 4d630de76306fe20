// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Writes a picture of the main window in its input state, as first shown:
//   ui_screenshot docs/window.png
// Runs without a display on Qt's offscreen platform (the client area only;
// the window system draws the frame), or on any platform the environment
// names, in the colours of the desktop's scheme there.
#include "Unit1.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TForm1 form(96);
  form.show();
  if (!QTest::qWaitForWindowActive(&form)) {
    std::fprintf(stderr, "the window did not become active\n");
    return 1;
  }
  if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
