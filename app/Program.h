// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The whole program: start-up, the event loop and the end.
//
// Start-up, in this order: the floating-point environment; the show state;
// the application object with its title and icon; the main window, created
// hidden (it reads the decimal separator from the user's locale); the event
// loop, which shows it by the show state and runs until the window is closed.
// The end: the main window is destroyed, then the application object, whose
// end is bounded (BoundedEnd.h).
#pragma once

#include <functional>
#include <string>

class QWidget;

// How the launcher asked the program to show its main window, by the numbers
// launchers pass. Any other number counts as Default.
enum class TShowState : int {
  Maximized = 3,   // maximised
  MinNoActive = 7, // only the task-bar entry: minimised, never shown normal
  Default = 10,    // normal; also when the launcher passes none
};

// What the process was started with.
struct StartupInfo {
  // Desktop launchers on this system pass no show state.
  TShowState ShowState = TShowState::Default;
  // The executable's real path; the application title comes from it.
  std::string ExePath;
};

StartupInfo StartupInfoFromProcess(const char *argv0);

// Creates the main window, hidden. The program owns it from then on.
using MainWindowFactory = std::function<QWidget *()>;

// Shows the main window by the show state.
void ShowMainWindow(QWidget *mainWindow, TShowState showState);

// Shows the main window by the show state and runs the event loop until the
// program ends; returns the exit code (0 after the window was closed).
int RunEventLoop(QWidget *mainWindow, TShowState showState);

// The whole program: start-up, event loop, end. Returns the exit code.
int RunProgram(int &argc, char **argv, const StartupInfo &startup,
               const MainWindowFactory &createMainWindow);
