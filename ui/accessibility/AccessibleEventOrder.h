// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The order in which a screen reader hears of an edit box: its focus first,
// then where its caret and selection stand.
//
// The toolkit announces a new focus only after the box has handled its
// focus-in, where it selects its text, and a box's caret moves when the
// program writes its text before giving it the focus (neuClick). A reader
// that handles such an event later, when the box holds the focus, speaks the
// selection of a box it was never told of: value before name. So the caret
// and selection events of a box that is not the announced focus are held
// back, and when its focus is announced one event tells where its caret and
// selection stand. Costs nothing while no screen reader listens: the toolkit
// then sends no events at all.
//
// The toolkit's announcement event (Qt 6.8) would change nothing here: it
// carries a message and no focus, caret or selection. Why the window still
// announces through a notification object: Announcement.h.
#pragma once

#include <QAccessible>

// Puts the ordering in front of the accessibility bus. Once per process;
// further calls do nothing. The program calls it at start, before its window
// is made.
void InstallAccessibleEventOrder();

// Where the ordered events go, in place of the accessibility bus (nullptr);
// returns the previous receiver. For tests that record what a reader would
// be told.
QAccessible::UpdateHandler RouteOrderedAccessibleEvents(QAccessible::UpdateHandler receiver);
