// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Widget tests that record accessibility events: on the platform the
// environment names (X11 beside an accessibility bus), since the offscreen
// platform has no screen reader to tell and the toolkit then sends nothing.
#include "accessibility/Accessibility.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // As the program does at start, before any window is made.
  InstallAccessibleInterfaces();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
