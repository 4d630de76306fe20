// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "HandleException.h"

#include <utility>

namespace {
// Keeps one handler for the whole program, built empty on first use, which SetExceptionHandler
// swaps and HandleException reads.
TExceptionHandler &InstalledHandler() {
  static TExceptionHandler handler;
  return handler;
}
} // namespace

TExceptionHandler SetExceptionHandler(TExceptionHandler handler) {
  // Installing an empty handler brings back the rethrow in HandleException.
  return std::exchange(InstalledHandler(), std::move(handler));
}

void HandleException(std::exception_ptr error) {
  if (const auto &handler = InstalledHandler())
    handler(error);
  else
    std::rethrow_exception(error);
}
