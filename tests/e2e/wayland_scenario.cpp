// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Linked with the program's own main() into gleichung_wayland_scenario: the
// real application object and window, driven from inside the process,
// because a Wayland compositor lets no client send input to another. Events
// enter at the platform's door (QTest on the window handle, as the Wayland
// plugin would deliver them); nothing is called on the controls directly.
//
// The scenario: on the "wayland" platform, type 1, -3 and 2, press Rechnen
// and read the roots 2 and 1; then type a coefficient that is no number,
// press Rechnen, find the error box and press its OK; then press Ende. The
// program's exit code is what the caller checks (0); a failed check prints
// "FAIL: ..." and ends the event loop with 1.
//
// Window activation is the compositor's to give (a client cannot take it),
// and the headless compositor has no seat to give it through: checks that
// need an active window are skipped here and stated as such ("SKIP: ...").
#include "Application.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kWaitMs = 30000; // under load, a window may take long to map

int failures = 0;

void Check(bool ok, const char *what) {
  if (!ok) {
    ++failures;
    std::fprintf(stderr, "FAIL: %s\n", what);
  }
}

void Note(const char *prefix, const QString &text) {
  std::fprintf(stderr, "%s: %s\n", prefix, qPrintable(text));
}

// A click in the middle of a control, sent to its window as the platform would.
void Click(QWidget *control) {
  QWidget *window = control->window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->mapTo(window, control->rect().center()));
}

// Clicks into an edit box, selects its text and types another.
void TypeInto(QWidget *edit, const char *text) {
  Click(edit);
  QWindow *window = edit->window()->windowHandle();
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  for (const char *c = text; *c != '\0'; ++c)
    QTest::keyClick(window, *c);
}

// The application-modal box that is open now, or nullptr.
QMessageBox *OpenBox() {
  return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

void Finish() {
  if (failures != 0) {
    QCoreApplication::exit(1);
    return;
  }
  // Ende: the program closes its window and ends on its own.
  Click(Form1->Ende);
}

void DismissErrorBox() {
  QMessageBox *box = OpenBox();
  Check(box != nullptr, "no error box is open after Rechnen with \"x\"");
  if (box == nullptr)
    return;
  Check(QTest::qWaitForWindowExposed(box, kWaitMs), "the error box was not shown");
  Check(box->windowTitle() == Application()->Title(),
        "the error box is not captioned with the title");
  Check(box->text() == QStringLiteral("'x' ist kein gültiger Gleitkommawert."),
        "the error box does not say \"'x' ist kein gültiger Gleitkommawert.\"");
  Note("box", box->windowTitle() + QStringLiteral(" | ") + box->text());
  QAbstractButton *ok = box->button(QMessageBox::Ok);
  Check(ok != nullptr, "the error box has no OK button");
  if (ok != nullptr)
    Click(ok);
}

void RunScenario() {
  Check(QGuiApplication::platformName() == QStringLiteral("wayland"),
        "the program does not run on the wayland platform");
  Check(Form1 != nullptr, "there is no main window");
  if (Form1 == nullptr) {
    Finish();
    return;
  }
  Check(QTest::qWaitForWindowExposed(Form1, kWaitMs), "the main window was not shown");
  Check(Form1->windowTitle() == QStringLiteral("Form1"), "the main window is not titled Form1");
  if (!Form1->isActiveWindow())
    std::fputs("SKIP: the window is not active (the compositor gives activation, and the headless "
               "one has no seat): focus and activation checks are left to the X11 tests\n",
               stderr);

  TypeInto(Form1->Edit_a, "1");
  TypeInto(Form1->Edit_b, "-3");
  TypeInto(Form1->Edit_c, "2");
  Check(Form1->Edit_a->text() == QStringLiteral("1") &&
            Form1->Edit_b->text() == QStringLiteral("-3") &&
            Form1->Edit_c->text() == QStringLiteral("2"),
        "the typed coefficients are not 1, -3, 2");
  Click(Form1->Rechnen);
  Check(Form1->Edit_x1->isVisible() && Form1->Edit_x2->isVisible(), "the roots are not shown");
  Note("roots", Form1->Edit_x1->text() + QStringLiteral(" ") + Form1->Edit_x2->text());
  Check(Form1->Edit_x1->text() == QStringLiteral("2,00") &&
            Form1->Edit_x2->text() == QStringLiteral("1,00"),
        "the roots are not x1 = 2,00, x2 = 1,00 (run under de_DE.UTF-8)");
  Check(Form1->neu->isVisible() && !Form1->Rechnen->isVisible(),
        "Werte löschen did not replace Rechnen");

  Click(Form1->neu);
  Check(Form1->Rechnen->isVisible() && !Form1->Edit_x1->isVisible(),
        "Werte löschen did not return to the input state");

  // The click runs the box's own event loop; the box is handled from a timer
  // inside it, and the click returns once the box is closed.
  TypeInto(Form1->Edit_a, "x");
  bool handled = false;
  QTimer poll;
  const QDeadlineTimer deadline(kWaitMs);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (OpenBox() == nullptr && !deadline.hasExpired())
      return;
    poll.stop();
    handled = true;
    DismissErrorBox();
  });
  poll.start(20);
  Click(Form1->Rechnen);
  poll.stop();
  Check(handled, "Rechnen with \"x\" returned without an error box");
  Check(OpenBox() == nullptr, "the error box is still open after OK");
  Check(Form1->isVisible(), "the main window is gone after the error box");
  Finish();
}

// Runs once the application object exists; the scenario starts when its
// event loop does, with the main window created and shown by the program.
void ScheduleScenario() {
  QTimer::singleShot(0, [] { RunScenario(); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ScheduleScenario)
