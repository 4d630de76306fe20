// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The rules of the desktop's text size and cursor blinking: by platform, by
// what the toolkit already applies, and by what each source states. The text
// size must be applied exactly once, by the toolkit or by the program.
#include "look/TextSize.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using T = TToolkitTextScale;
constexpr std::nullopt_t none = std::nullopt;

TEST(OwnTextScale, AppliesTheDesktopsTextSizeExactlyOnce) {
  const struct {
    const char *name;
    TextSizeSources sources;
    double expected;
  } cases[] = {
      // Wayland: only the portal states the size, and the toolkit reads none of it.
      {"Wayland, 1.0", {T::None, 1.0, none, none}, 1.0},
      {"Wayland, Large Text", {T::None, 1.25, none, none}, 1.25},
      {"Wayland, 1.5", {T::None, 1.5, none, none}, 1.5},
      {"Wayland, 2.0", {T::None, 2.0, none, none}, 2.0},
      {"Wayland, smaller text", {T::None, 0.75, none, none}, 0.75},
      {"Wayland, no portal", {T::None, none, none, none}, 1.0},
      // The DPI an X display publishes for its own clients is not the program's.
      {"Wayland, XWayland's DPI beside the portal", {T::None, 1.5, 144.0, 144.0}, 1.5},
      {"Wayland, XWayland's DPI alone", {T::None, none, 144.0, 96.0}, 1.0},
      // X11: the toolkit scales by the display's DPI, at start and on a change.
      {"X11, 1.5 at start", {T::DisplayDpi, 1.5, 144.0, 144.0}, 1.0},
      {"X11, 1.0 to 1.5 while running", {T::DisplayDpi, 1.5, 144.0, 96.0}, 1.0},
      {"X11, 2.0 to 1.0 while running", {T::DisplayDpi, 1.0, 96.0, 192.0}, 1.0},
      {"X11, the portal's factor without a DPI", {T::DisplayDpi, 1.5, none, none}, 1.0},
      // X11 with the toolkit's scaling off: the layout rule took the DPI at start.
      {"X11 unscaled, the DPI of the start", {T::DisplayDpiAtStart, none, 120.0, 120.0}, 1.0},
      {"X11 unscaled, 96 to 144", {T::DisplayDpiAtStart, 1.25, 144.0, 96.0}, 1.5},
      {"X11 unscaled, 120 to 96", {T::DisplayDpiAtStart, none, 96.0, 120.0}, 0.8},
      {"X11 unscaled, the DPI gone", {T::DisplayDpiAtStart, none, none, 120.0}, 1.0},
      {"X11 unscaled, no DPI at start", {T::DisplayDpiAtStart, none, 144.0, none}, 1.0},
      // Never beyond the range GNOME allows.
      {"X11 unscaled, 96 to 480", {T::DisplayDpiAtStart, none, 480.0, 96.0}, 3.0},
      {"X11 unscaled, 192 to 24", {T::DisplayDpiAtStart, none, 24.0, 192.0}, 0.5},
      {"Wayland, a factor of 4", {T::None, 4.0, none, none}, 3.0},
      {"X11 unscaled, a DPI of 0 at start", {T::DisplayDpiAtStart, none, 96.0, 0.0}, 1.0},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(OwnTextScale(row.sources), row.expected);
  }
}

TEST(CursorFlashTime, BlinkingOffIsZeroAndTheDisplayComesFirstOnX11) {
  const struct {
    const char *name;
    CursorBlinkSources sources;
    std::optional<int> expected;
  } cases[] = {
      {"Wayland, blinking off", {false, none, none, false, 1200}, 0},
      {"Wayland, blinking on", {false, none, none, true, 800}, 800},
      {"Wayland, a period alone", {false, none, none, none, 500}, 500},
      {"Wayland, blinking on without a period", {false, none, none, true, none}, none},
      {"Wayland, nothing stated", {false, none, none, none, none}, none},
      {"Wayland, the display's settings are not read", {false, false, 300, none, none}, none},
      {"X11, the display's off over the portal's on", {true, false, 1200, true, 800}, 0},
      {"X11, the display's on over the portal's off", {true, true, 500, false, 800}, 500},
      {"X11, the display's period, the portal's off", {true, none, 500, false, 800}, 0},
      {"X11, the portal's period where the display has none", {true, true, none, none, 800}, 800},
      {"X11, no display settings", {true, none, none, true, 800}, 800},
      {"X11, nothing stated", {true, none, none, none, none}, none},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CursorFlashTime(row.sources), row.expected);
  }
}

} // namespace
