// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Legibility measured on rendered pixels, as a person sees the text: the
// background is the colour most pixels of an area have, the ink is the pixel
// that stands out from it most, and their contrast is the usual accessibility
// ratio of relative luminances (4.5 : 1 at least for normal text).
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace pixels {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double Luminance(QRgb rgb) {
  const auto linear = [](int channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

inline double Contrast(QRgb first, QRgb second) {
  const double a = Luminance(first);
  const double b = Luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The largest difference of two colours in any one channel.
inline int ChannelDistance(QRgb first, QRgb second) {
  return std::max({std::abs(qRed(first) - qRed(second)), std::abs(qGreen(first) - qGreen(second)),
                   std::abs(qBlue(first) - qBlue(second))});
}

struct Ink {
  QRgb background = 0; // the colour of most pixels
  QRgb ink = 0;        // the pixel that differs most from it in luminance
  double contrast = 1; // their contrast ratio
};

// Measures `area` of `image` (clipped to the image).
inline Ink Measure(const QImage &picture, const QRect &area) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const QRect clipped = area.intersected(image.rect());
  QHash<QRgb, int> counts;
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      ++counts[image.pixel(x, y) | 0xFF000000u];
  Ink result;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      result.background = it.key();
    }
  result.ink = result.background;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double contrast = Contrast(it.key(), result.background);
    if (contrast > result.contrast) {
      result.contrast = contrast;
      result.ink = it.key();
    }
  }
  return result;
}

} // namespace pixels
