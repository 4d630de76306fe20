// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// main() of the application tests that need the real application object: it
// loads the toolkit's translations and reports the errors of handlers. Its
// title is that of a copy named SOLVER. Always on Qt's offscreen platform
// (set here as well as by CTest, for a run by hand).
#include <gtest/gtest.h>

#include "Application.h"

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv, QStringLiteral("Solver"));
  return RUN_ALL_TESTS();
}
