// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "TextSize.h"

#include "DesktopPreferences.h"

#include <algorithm>

double OwnTextScale(const TextSizeSources &sources) {
  double scale = 1.0;
  switch (sources.Toolkit) {
  case TToolkitTextScale::None:
    scale = sources.PortalScale.value_or(1.0);
    break;
  case TToolkitTextScale::DisplayDpi:
    break;
  // Both readings are needed: 120 now against 96 at the start gives 1.25, and with either one
  // missing the scale stays 1.
  case TToolkitTextScale::DisplayDpiAtStart:
    // A DPI that is not positive states nothing.
    if (sources.DisplayDpi.value_or(0.0) > 0.0 && sources.DisplayDpiAtStart.value_or(0.0) > 0.0)
      scale = *sources.DisplayDpi / *sources.DisplayDpiAtStart;
    break;
  }
  // NaN fails the comparison.
  if (!(scale > 0.0))
    return 1.0;
  // A jump from 96 to 384 DPI gives 4 and is cut to 3.
  return std::clamp(scale, kMinTextScale, kMaxTextScale);
}

std::optional<int> CursorFlashTime(const CursorBlinkSources &sources) {
  // A display value of false still counts as stated, so it beats a portal's true.
  const std::optional<bool> blink =
      sources.X11 && sources.DisplayBlink.has_value() ? sources.DisplayBlink : sources.PortalBlink;
  const std::optional<int> time = sources.X11 && sources.DisplayBlinkTime.has_value()
                                      ? sources.DisplayBlinkTime
                                      : sources.PortalBlinkTime;
  // An empty optional does not equal false, so an unstated blink goes on to the time; `!blink`
  // would turn blinking off there.
  if (blink == false)
    return 0;
  return time;
}
