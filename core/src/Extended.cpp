// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/Extended.h"

#include "gleichung/Exceptions.h"

namespace gleichung {

// Out of line: the store check's rare way out stays out of the callers' code.
void RaiseStoreFault(double stored) {
  if (std::isnan(stored))
    throw EInvalidOp();
  throw EOverflow();
}

} // namespace gleichung
