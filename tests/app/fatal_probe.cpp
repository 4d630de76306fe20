// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The real start-up with a main window that cannot be created or shown. Used
// by the tests of the "Anwendungsfehler" path.
//
//   gleichung_fatal_probe [--report] [--fail-on-show]
//
//   (no option)      the stored layout is missing: creating the main window
//                    fails; the box is shown and waits for the user
//   --fail-on-show   the main window "Form1" is created, and showing it fails
//                    once it is on the screen
//   --report         prints caption and text of the box to stdout, then what
//                    Ctrl+C copies from it, and presses OK itself
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

#include <gleichung/Exceptions.h>

#include "MessageBoxWatch.h"
#include "Program.h"

namespace {
// Prints the caption, the text and what Ctrl+C copies of the box that opens
// next, then closes it. The watch ends with the application.
void ReportAndCloseTheBox() {
  new testsupport::MessageBoxWatch(
      [](QMessageBox *box) {
        std::printf("%s\n%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
        QGuiApplication::clipboard()->clear();
        // The shortcut acts in the active window, as for a user.
        if (QTest::qWaitForWindowActive(box, 30000))
          QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        std::printf("%s\n", qPrintable(QGuiApplication::clipboard()->text()));
        std::fflush(stdout);
      },
      testsupport::MessageBoxWatch::Open::Shown, testsupport::MessageBoxWatch::Boxes::First, 10,
      QCoreApplication::instance());
}

// A main window whose first showing fails after the window is on the screen.
class FailingOnShow : public QWidget {
public:
  FailingOnShow() {
    setWindowTitle(QStringLiteral("Form1"));
    resize(320, 200);
  }
  void setVisible(bool visible) override {
    QWidget::setVisible(visible);
    if (visible && !failed_) {
      failed_ = true;
      throw gleichung::EOutOfMemory();
    }
  }

private:
  bool failed_ = false;
};

bool HasOption(int argc, char **argv, const char *option) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], option) == 0)
      return true;
  return false;
}
} // namespace

int main(int argc, char **argv) {
  const bool report = HasOption(argc, argv, "--report");
  const bool failOnShow = HasOption(argc, argv, "--fail-on-show");
  const StartupInfo startup = StartupInfoFromProcess(argv[0]);
  return RunProgram(argc, argv, startup, [report, failOnShow]() -> QWidget * {
    if (report)
      ReportAndCloseTheBox();
    if (failOnShow)
      return new FailingOnShow;
    throw gleichung::ResourceNotFoundError("TForm1");
  });
}
