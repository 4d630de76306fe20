// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// XSettingsString and XSettingsInteger on any bytes: another client of the X
// server writes the block. The first input byte picks the name looked for and
// whether as a string or an integer; the rest is the block, handed over in a
// buffer of exactly its size, so that any read past its end is caught by the
// address sanitizer.
//
// Invariants:
// - the call returns, and reads nothing outside the block;
// - a string found is a part of the block, and the name looked for is in it;
// - a block cut short before the setting's end gives nothing for it, or the
//   same value.
#include "look/XSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

const std::string_view kNames[] = {"Net/ThemeName", "Net/IconThemeName", "", "A",
                                   "Xft/DPI",       "Net/CursorBlink"};

[[noreturn]] void Fail(const char *what) {
  std::fprintf(stderr, "INVARIANT VIOLATED: %s\n", what);
  std::abort();
}

// The integer setting: found only where its name is in the block, and a block
// cut by its last byte gives nothing or the same number.
void CheckInteger(const std::uint8_t *block, std::size_t length, std::string_view name) {
  const std::optional<std::int32_t> found =
      XSettingsInteger(std::span<const std::uint8_t>(block, length), name);
  if (!found.has_value())
    return;
  const std::string_view bytes(reinterpret_cast<const char *>(block), length);
  if (bytes.find(name, 12) == std::string_view::npos)
    Fail("the name looked for is not in the block");
  if (length < 16)
    Fail("an integer found in a block too short to hold a setting");
  const std::optional<std::int32_t> cut =
      XSettingsInteger(std::span<const std::uint8_t>(block, length - 1), name);
  if (cut.has_value() && *cut != *found)
    Fail("a shorter block gives another integer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string_view name = kNames[data[0] % std::size(kNames)];
  const bool integer = (data[0] / std::size(kNames)) % 2 == 1;
  const std::size_t length = size - 1;
  // A copy of exactly the block's size: the fuzzer's own buffer may be larger.
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[length]);
  if (length != 0)
    std::memcpy(block.get(), data + 1, length);
  if (integer) {
    CheckInteger(block.get(), length, name);
    return 0;
  }
  const std::optional<std::string> found =
      XSettingsString(std::span<const std::uint8_t>(block.get(), length), name);
  if (!found.has_value())
    return 0;

  const std::string_view bytes(reinterpret_cast<const char *>(block.get()), length);
  const std::size_t at = bytes.find(*found, 12);
  if (!found->empty() && at == std::string_view::npos)
    Fail("the string found is not in the block");
  if (bytes.find(name, 12) == std::string_view::npos)
    Fail("the name looked for is not in the block");
  // The block cut before its last byte that the setting needed gives nothing
  // more than before: the whole setting lay inside the block.
  if (length > 0) {
    const std::optional<std::string> cut =
        XSettingsString(std::span<const std::uint8_t>(block.get(), length - 1), name);
    if (cut.has_value() && *cut != *found)
      Fail("a shorter block gives another string");
  }
  return 0;
}
