// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The states of the main window that the widget tests expect, by the
// controls that are visible: the input state, the state after an interrupted
// calculation, and the state each outcome of a calculation leaves.
#pragma once

#include "gleichung/SolveQuadratic.h"

#include <set>
#include <string>

namespace testsupport {

using Names = std::set<std::string>;

// The controls whose visibility the handlers change.
inline const char *const kSwitched[] = {"Rechnen", "neu",      "Label_x1", "Edit_x1",  "Label_x2",
                                        "Edit_x2", "Label_12", "Label_x",  "Edit_x12", "Meldung"};

inline const Names kInput = {"Rechnen"};
inline const Names kInterrupted = {"neu"};
inline const Names kTwoRoots = {"neu", "Label_x1", "Edit_x1", "Label_x2", "Edit_x2"};
inline const Names kDoubleRoot = {"neu", "Label_12", "Edit_x12"};
inline const Names kMessage = {"neu", "Meldung"}; // no real root, no solution, every x
inline const Names kLinear = {"neu", "Meldung", "Label_x", "Edit_x12"};

// The visible controls after a calculation with this outcome.
inline const Names &VisibleAfter(gleichung::TSolveKind kind) {
  switch (kind) {
  case gleichung::TSolveKind::skTwoRoots:
    return kTwoRoots;
  case gleichung::TSolveKind::skDoubleRoot:
    return kDoubleRoot;
  case gleichung::TSolveKind::skLinear:
    return kLinear;
  case gleichung::TSolveKind::skNoRealRoot:
  case gleichung::TSolveKind::skNoSolution:
  case gleichung::TSolveKind::skEveryX:
    break;
  }
  return kMessage;
}

} // namespace testsupport
