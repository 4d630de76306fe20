// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The stored layout of the main window: its settings and its controls.
#pragma once

#include "window/LayoutData.h"

#include <array>

extern const TFormSettings kForm1Settings;
// One row per control, in creation order: the labels first, then the edit
// boxes and the buttons, which name their handlers in TForm1.
extern const std::array<TControlRow, 19> kForm1Controls;
// What a screen reader says for each edit box: the label it stands behind.
extern const std::array<TAccessibleName, 7> kForm1AccessibleNames;
