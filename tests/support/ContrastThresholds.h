// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What the tests hold the window's colours to, written here once and by hand:
// the program's own look never supplies these numbers, so the tests stay an
// independent check of it. The C++ tests include this header; the end-to-end
// scripts ask the picture tool (e2e_grab judge), which includes it too.
#pragma once

#include <QRgb>

namespace contrast {

// Contrast ratios of relative luminances, (lighter + 0.05) / (darker + 0.05).
// Text of normal size must reach 4.5 : 1 to count as readable.
inline constexpr double kText = 4.5;
// A focus ring, a frame or any other part that is no text: 3 : 1 against what
// lies beside it.
inline constexpr double kNonText = 3.0;
// Text under a high-contrast scheme: the enhanced level, 7 : 1.
inline constexpr double kHighContrastText = 7.0;

// Below this relative luminance a colour is dark: white text reads better on
// it than black (the two contrasts are equal at about 0.179).
inline constexpr double kDarkBelow = 0.18;
// At or above this luminance a background is light, whatever its tint.
inline constexpr double kBrightFrom = 0.4;
// The buttons of a high-contrast scheme may be a shade off black or white:
// under this luminance a part counts as black, from this one on as white.
inline constexpr double kNearBlackBelow = 0.02;
inline constexpr double kNearWhiteFrom = 0.9;

} // namespace contrast

namespace tint {

// The window's light blue background: the title bar gradient's end colour of
// the toolkit's own light palette, and the same colour worked out from a GTK
// theme's light colours (toolkits from 6.5 on read those).
inline constexpr QRgb kLightToolkit = 0xFFB4D6EA;
inline constexpr QRgb kLightGtk = 0xFFB3CFF1;
// The dark counterparts under GNOME's dark theme.
inline constexpr QRgb kDarkToolkit = 0xFF28495E;
inline constexpr QRgb kDarkGtk = 0xFF283E59;

} // namespace tint
