// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What the window tells a screen reader beyond what Qt derives by itself.
#pragma once

// Installs the program's own accessible interfaces:
// - every top-level TForm is a window (a frame on the desktop's
//   accessibility bus), so that a screen reader announces its caption when
//   it becomes active; Qt gives a plain top-level widget the role of an
//   unnamed filler;
// - every TEdit reads its whole text as one run (AccessibleEdit.h), and a
//   screen reader hears of its focus before its caret and selection
//   (AccessibleEventOrder.h);
// - a TAnnouncement is a notification (Announcement.h).
// The program calls it once at start, before its window is made; further
// calls do nothing.
void InstallAccessibleInterfaces();
