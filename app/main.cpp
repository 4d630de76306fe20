// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// gleichung: solves a·x² + b·x + c = 0.
#include "Program.h"
#include "Unit1.h"
#include "accessibility/Accessibility.h"

int main(int argc, char **argv) {
  const StartupInfo startup = StartupInfoFromProcess(argc > 0 ? argv[0] : nullptr);
  return RunProgram(argc, argv, startup, []() -> QWidget * {
    // What screen readers are told beyond the toolkit's own, in place before
    // the window and its controls are made.
    InstallAccessibleInterfaces();
    // Form1 stays empty when the window cannot be created, and is cleared
    // again when the program destroys the window at its end.
    Form1 = new TForm1();
    QObject::connect(Form1, &QObject::destroyed, [] { Form1 = nullptr; });
    return Form1;
  });
}
