// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The equation logic: everything that needs no window.
#pragma once

#include "gleichung/DecimalPoint.h"
#include "gleichung/Exceptions.h"
#include "gleichung/Extended.h"
#include "gleichung/ExtendedEnvironment.h"
#include "gleichung/FormatRoot.h"
#include "gleichung/ParseCoefficient.h"
#include "gleichung/PowersOfTen.h"
#include "gleichung/SolveQuadratic.h"
