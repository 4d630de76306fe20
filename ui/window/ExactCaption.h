// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Captions are shown exactly as they stand: the main window's, the error
// boxes' and the task-bar entry's. The toolkit would change them in two
// ways: it takes "[*]" for its unsaved-changes mark, and on some platforms
// it appends the application display name to every window title.
#pragma once

#include <QString>

class QWidget;

// The text to hand setWindowTitle() and setWindowIconText() (or a message
// box) so that `caption` shows exactly as it is.
QString LiteralCaption(const QString &caption);

// Sets the window's title, or its icon text (the task-bar entry's name on
// X11), to show exactly `caption`.
void SetExactWindowTitle(QWidget &window, const QString &caption);
void SetExactIconText(QWidget &window, const QString &caption);

// Keeps the application display name empty for as long as the application
// object lives, whoever sets it: an unset one reads as the application name
// and would be appended too. Safe to call again; watches only once.
void KeepCaptionsExact();
