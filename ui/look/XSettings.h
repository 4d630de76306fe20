// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The settings a desktop's settings daemon publishes on the X display
// (XSETTINGS), read from the bytes of its property. The bytes are written by
// another client of the X server: whatever they hold, the reader stays within
// them, and a block it cannot follow gives no setting.
//
//   XSettingsString   a string setting by its name ("Net/ThemeName")
//   XSettingsInteger  an integer setting by its name ("Xft/DPI", "Net/CursorBlink")
//
// No X calls and no toolkit here: the caller fetches the property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The string setting `name` of an XSETTINGS block, or nothing when the block
// holds no such setting, holds it with another type, or is malformed before
// it (too short, a count beyond its settings, a length past its end, an
// unknown type, a byte order other than 0 or 1).
std::optional<std::string> XSettingsString(std::span<const std::uint8_t> block,
                                           std::string_view name);

// The integer setting `name` (a signed 32-bit value), or nothing in the same
// cases as a string.
std::optional<std::int32_t> XSettingsInteger(std::span<const std::uint8_t> block,
                                             std::string_view name);
