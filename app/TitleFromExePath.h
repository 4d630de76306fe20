// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The application title: the executable's file name as the program calls
// itself in the task bar and in the caption of every error box.
#pragma once

#include <QString>

#include <string_view>

// "/opt/tools/SOLVER" -> "Solver": the file name after the last "/", cut at
// its first full stop, lower-cased (by the user's locale) from the second
// character on; the first character keeps its case. A name that begins
// with a full stop gives an empty title. At most 255 characters.
QString TitleFromExePath(std::string_view exePath);
