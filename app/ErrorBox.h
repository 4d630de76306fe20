// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The error boxes: the one every error that leaves an event handler opens,
// and "Anwendungsfehler" for an error that kept the program from starting.
#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>

// A modal message box over the whole program: no other window takes input
// while it is open, and the window that was active before is active again
// afterwards. The text is shown as plain text, the caption exactly as it
// stands. Returns the button pressed.
QMessageBox::StandardButton ShowAppMessage(const QString &text, const QString &caption,
                                           QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons);

// The one place where an error that leaves an event handler is shown: EAbort
// is silent, anything else opens the error box captioned `caption` (the
// application title, which the application hands over when it installs this
// as its error handler).
void ReportError(std::exception_ptr error, const QString &caption);

// Shows the "Anwendungsfehler" box for an error that kept the program from
// starting; `codeAddress` names the code that was running. Returns the exit
// code the program ends with (1).
int ReportFatalError(std::exception_ptr error, const void *codeAddress);
