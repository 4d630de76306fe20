// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "Program.h"

#include <QApplication>
#include <QWidget>

#include <memory>

#include <gleichung/ExtendedEnvironment.h>

#include "Application.h"
#include "BoundedEnd.h"
#include "CodeLocation.h"
#include "ErrorBox.h"
#include "TitleFromExePath.h"
#include "window/ExactCaption.h"

StartupInfo StartupInfoFromProcess(const char *argv0) {
  // Nothing on this system hands a show state to a starting program.
  return {TShowState::Default, RunningExecutablePath(argv0 ? argv0 : "")};
}

void ShowMainWindow(QWidget *mainWindow, TShowState showState) {
  switch (showState) {
  case TShowState::Maximized:
    mainWindow->showMaximized();
    break;
  case TShowState::MinNoActive:
    // Only the task-bar entry: the window is mapped iconic, never shown normal.
    mainWindow->showMinimized();
    break;
  default:
    mainWindow->show();
    break;
  }
}

int RunEventLoop(QWidget *mainWindow, TShowState showState) {
  if (mainWindow == nullptr)
    return 0;
  ShowMainWindow(mainWindow, showState);
  return QApplication::exec();
}

namespace {
// The start-up steps that can fail; their addresses name the place in the
// "Anwendungsfehler" box, since the place of a throw is not kept at run time.
[[gnu::noinline]] QWidget *CreateMainWindow(const MainWindowFactory &createMainWindow) {
  return createMainWindow();
}
} // namespace

int RunProgram(int &argc, char **argv, const StartupInfo &startup,
               const MainWindowFactory &createMainWindow) {
  // 64-bit precision, round to nearest, traps masked: overflow is caught by
  // the explicit checks where a value is stored as double.
  gleichung::InitFloatingPointEnvironment();
  const TShowState showState = startup.ShowState;
  // Outlives the application object: it bounds the application's end.
  TBoundedEnd boundedEnd;
  // The program takes no options, so the toolkit gets none: it would read
  // -reverse, -title, -geometry, -style and the like from the command line.
  // The program name stays: the toolkit names the window class after it.
  // Its settings from the environment (QT_QPA_PLATFORM, DISPLAY) still apply.
  static char fallbackName[] = "gleichung";
  char *toolkitArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  int toolkitArgc = 1;
  TApplication app(toolkitArgc, toolkitArgv, TitleFromExePath(startup.ExePath));

  std::unique_ptr<QWidget> mainWindow;
  const void *runningStep = reinterpret_cast<const void *>(&CreateMainWindow);
  int exitCode = 0;
  try {
    mainWindow.reset(CreateMainWindow(createMainWindow));
    // Where the window system lets a task-bar entry have a name of its own
    // (the icon name on X11), it is the application title, as the task-bar
    // button has; the caption stays the window's own ("Form1").
    if (mainWindow != nullptr)
      SetExactIconText(*mainWindow, app.Title());
    runningStep = reinterpret_cast<const void *>(&RunEventLoop);
    // Errors of the window's own event handling are reported inside the loop;
    // what arrives here kept the window from being created or first shown.
    exitCode = RunEventLoop(mainWindow.get(), showState);
  } catch (...) {
    if (mainWindow != nullptr)
      mainWindow->hide();
    exitCode = ReportFatalError(std::current_exception(), runningStep);
  }
  // The program's own part of the end is over with its window; the toolkit's
  // (the application object's destruction) is bounded.
  mainWindow.reset();
  boundedEnd.Arm(exitCode);
  return exitCode;
}
