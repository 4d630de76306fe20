// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "gleichung/Exceptions.h"

namespace gleichung {

// Builds the German texts of two exceptions and returns the objects without throwing them, so the
// throw is left to the caller.
EConvertError InvalidFloatError(std::string_view text) {
  std::string message;
  // The quotes and fixed wording take 36 bytes in UTF-8, so 40 spare bytes avoid a regrowth.
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' ist kein gültiger Gleitkommawert";
  return EConvertError(std::move(message));
}

EResNotFound ResourceNotFoundError(std::string_view name) {
  std::string message = "Ressource ";
  message += name;
  message += " wurde nicht gefunden";
  return EResNotFound(std::move(message));
}

} // namespace gleichung
