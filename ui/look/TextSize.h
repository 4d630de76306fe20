// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The desktop's text size and cursor blinking: what each source states, and
// what the program makes of them on top of what the toolkit does by itself.
// Pure rules, no toolkit here: WindowLook gathers the sources and applies the
// results.
//
//   TToolkitTextScale    what the toolkit already applies of the desktop's text size
//   TextSizeSources      the desktop's text size as each source states it
//   OwnTextScale         the factor the program scales its windows by itself
//   CursorBlinkSources   the desktop's cursor blinking as each source states it
//   CursorFlashTime      the caret's flash time the program sets, if any
#pragma once

#include <cstdint>
#include <optional>

// What the toolkit already applies of the desktop's text size, by platform.
enum class TToolkitTextScale : std::uint8_t {
  // Wayland and every other platform: the toolkit reads no text size, the
  // settings portal's factor is the desktop's only channel.
  None,
  // X11: the toolkit takes the display's DPI (XSETTINGS Xft/DPI, which
  // GNOME's settings daemon sets to 96 × factor) as its device pixel ratio,
  // at start and again when it changes.
  DisplayDpi,
  // X11 with the toolkit's scaling switched off: the layout's resolution
  // rule took the display's DPI once, when the window was made.
  DisplayDpiAtStart,
};

struct TextSizeSources {
  TToolkitTextScale Toolkit = TToolkitTextScale::None;
  // The settings portal's text-scaling-factor, where valid (0.5 to 3.0).
  std::optional<double> PortalScale;
  // X11: the display's DPI now (Xft/DPI / 1024), and when the window was made.
  std::optional<double> DisplayDpi;
  std::optional<double> DisplayDpiAtStart;
};

// The factor by which the program grows its windows itself, on top of the
// toolkit's scaling, so that the desktop's text size is applied exactly once:
// - where the toolkit reads no text size, the portal's factor;
// - on X11 nothing: the toolkit applies the display's DPI, which already holds
//   the desktop's text size (the portal's factor is not read there, as GTK
//   programs on X11 do not read it either);
// - on X11 with the toolkit's scaling off, the growth of the display's DPI
//   since the window was made for it.
// 1 where no source states a size. Always within 0.5 to 3.0.
double OwnTextScale(const TextSizeSources &sources);

struct CursorBlinkSources {
  bool X11 = false;
  // XSETTINGS Net/CursorBlink and Net/CursorBlinkTime (X11 only).
  std::optional<bool> DisplayBlink;
  std::optional<int> DisplayBlinkTime;
  // The portal's cursor-blink and cursor-blink-time.
  std::optional<bool> PortalBlink;
  std::optional<int> PortalBlinkTime;
};

// The caret's flash time in milliseconds per whole blink, 0 for a caret that
// does not blink, or nothing where no source states either (the toolkit's own
// then). On X11 the display's settings come first, setting by setting, as for
// GTK programs there; elsewhere the portal's are the only ones.
std::optional<int> CursorFlashTime(const CursorBlinkSources &sources);
