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

double Linear(int channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

QColor SchemeColour(std::uint8_t number, const QPalette &palette) {
  switch (static_cast<TSchemeColour>(number)) {
  case TSchemeColour::Window:
    return palette.color(QPalette::Active, QPalette::Base);
  case TSchemeColour::GradientActiveCaption:
    return TitleBarGradientEnd(palette);
  case TSchemeColour::WindowText:
  default:
    return palette.color(QPalette::Active, QPalette::Text);
  }
}

// The end of a title bar's gradient is a pale tint of the scheme's accent in a
// light scheme and a dark one in a dark scheme: the highlight colour laid over
// the base colour at 36 % opacity. Where that leaves the text colour less than
// 4.5 : 1, the tint gives way, a sixteenth at a time, to black or white,
// whichever sets the text off better; one of the two always reaches at least
// 4.58 : 1 (the square root of 21), so the rule never fails.
QColor TitleBarGradientEnd(const QPalette &palette) {
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  const QColor text = palette.color(QPalette::Active, QPalette::Text);
  const QColor tint = Mix(base, palette.color(QPalette::Active, QPalette::Highlight), kTint);
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const QColor plain = ContrastRatio(text, black) >= ContrastRatio(text, white) ? black : white;
  QColor colour = tint;
  for (int step = 1; step <= kGiveWaySteps && ContrastRatio(colour, text) < kMinimumContrast;
       ++step)
    colour = Mix(tint, plain, double(step) / kGiveWaySteps);
  return colour;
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
