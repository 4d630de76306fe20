// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Where an error that leaves an event handler of a control goes.
//
// Every control that runs program code from an event (a button's click
// handler) catches whatever that code throws and hands it to
// HandleException, so that no exception ever crosses the window toolkit's
// own frames. The application object installs the one handler that shows
// the error; until it does, the error is rethrown to the caller.
#pragma once

#include <exception>
#include <functional>

using TExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs the handler (the application's error report); returns the previous one.
TExceptionHandler SetExceptionHandler(TExceptionHandler handler);

// Passes the error to the installed handler; rethrows it when none is installed.
void HandleException(std::exception_ptr error);

// Runs an event handler: whatever it throws goes to HandleException.
template <typename F> void RunGuarded(F &&handler) {
  try {
    std::forward<F>(handler)();
  } catch (...) {
    HandleException(std::current_exception());
  }
}
