// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "SchemeColours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// The least contrast of normal-sized text against its background that the
// usual accessibility rule (AA level) accepts.
constexpr double kMinimumContrast = 4.5;
// The contrast of text that the strict rule (AAA level) asks for: a
// high-contrast scheme gives it to its selected text at least.
constexpr double kHighContrast = 7.0;
// What a high-contrast scheme gives every other text: close to black on
// white or white on black (21 : 1). Dark schemes stay well below it (white on
// Adwaita-dark's grey), though their selection may pass 7 : 1.
constexpr double kHighContrastText = 15.0;
// The least contrast of a focus ring to what surrounds it.
constexpr double kFocusContrast = 3.0;

// How strongly the highlight colour tints the base colour. The toolkit's
// default light palette has the highlight #308CC6 on a white base, which
// gives #B4D6EA: within five units per channel of #B9D1EA, the light blue
// the window was drawn in before it followed the scheme.
constexpr double kTint = 0.36;

// Steps in which a tint too weak in contrast gives way to black or white.
constexpr int kGiveWaySteps = 16;

// `weight` of the way from `from` to `to`, channel by channel, as a colour
// laid over another with that opacity.
QColor Mix(const QColor &from, const QColor &to, double weight) {
  const auto channel = [weight](int a, int b) { return qRound(a + (b - a) * weight); };
  return {channel(from.red(), to.red()), channel(from.green(), to.green()),
          channel(from.blue(), to.blue())};
}

// `from` moved towards `to` a sixteenth at a time until `good` holds, and
// `to` itself at the latest.
template <class Good> QColor GiveWay(const QColor &from, const QColor &to, Good good) {
  QColor colour = from;
  for (int step = 1; step <= kGiveWaySteps && !good(colour); ++step)
    colour = Mix(from, to, double(step) / kGiveWaySteps);
  return colour;
}

// Black or white, whichever sets `colour` off better.
QColor Plain(const QColor &colour) {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  return ContrastRatio(colour, black) >= ContrastRatio(colour, white) ? black : white;
}

QColor Active(const QPalette &palette, QPalette::ColorRole role) {
  return palette.color(QPalette::Active, role);
}

double Linear(int channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

QColor ColorToRGB(TColor color, const QPalette &palette) {
  const auto value = static_cast<std::uint32_t>(color);
  if ((value & kSchemeColourBit) == 0)
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
  // The low byte alone names the scheme colour.
  return SchemeColour(std::uint8_t(value & 0xFF), palette);
}

QColor SchemeColour(std::uint8_t number, const QPalette &palette) {
  switch (static_cast<TSchemeColour>(number)) {
  case TSchemeColour::EditBackground:
    return Active(palette, QPalette::Base);
  case TSchemeColour::ActiveCaptionGradientEnd:
    return TitleBarGradientEnd(palette);
  case TSchemeColour::Text:
  default:
    return Active(palette, QPalette::Text);
  }
}

// The end of a title bar's gradient is a pale tint of the scheme's accent in a
// light scheme and a dark one in a dark scheme: the highlight colour laid over
// the base colour at 36 % opacity. Where that leaves the text colour less than
// 4.5 : 1, the tint gives way, a sixteenth at a time, to black or white,
// whichever sets the text off better; one of the two always reaches at least
// 4.58 : 1 (the square root of 21), so the rule never fails. A high-contrast
// scheme keeps its own window colour: a tint there would only lower the contrast.
QColor TitleBarGradientEnd(const QPalette &palette) {
  if (IsHighContrast(palette))
    return Active(palette, QPalette::Window);
  const QColor text = Active(palette, QPalette::Text);
  const QColor tint =
      Mix(Active(palette, QPalette::Base), Active(palette, QPalette::Highlight), kTint);
  return GiveWay(tint, Plain(text), [&text](const QColor &colour) {
    return ContrastRatio(colour, text) >= kMinimumContrast;
  });
}

bool IsHighContrast(const QPalette &palette) {
  const auto contrast = [&palette](QPalette::ColorRole text, QPalette::ColorRole background) {
    return ContrastRatio(Active(palette, text), Active(palette, background));
  };
  return contrast(QPalette::Text, QPalette::Base) >= kHighContrastText &&
         contrast(QPalette::Text, QPalette::Window) >= kHighContrastText &&
         contrast(QPalette::WindowText, QPalette::Window) >= kHighContrastText &&
         contrast(QPalette::ButtonText, QPalette::Button) >= kHighContrastText &&
         contrast(QPalette::HighlightedText, QPalette::Highlight) >= kHighContrast;
}

QColor ReadableSelection(const QPalette &palette) {
  const QColor text = Active(palette, QPalette::HighlightedText);
  return GiveWay(Active(palette, QPalette::Highlight), Plain(text), [&text](const QColor &colour) {
    return ContrastRatio(colour, text) >= kMinimumContrast;
  });
}

QColor FocusColour(const QPalette &palette, const QColor &background) {
  const QColor text = Active(palette, QPalette::Text);
  if (IsHighContrast(palette))
    return text;
  return GiveWay(Active(palette, QPalette::Highlight), text, [&background](const QColor &colour) {
    return ContrastRatio(colour, background) >= kFocusContrast;
  });
}

double RelativeLuminance(const QColor &colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor &first, const QColor &second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
