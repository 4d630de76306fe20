// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The colours of the desktop's colour scheme that the window is painted with,
// taken from the toolkit's palette, and how legible one colour is on another.
//
//   TSchemeColour          the scheme colours a layout colour can name
//   SchemeColour           one of them in a given palette
//   TitleBarGradientEnd    the end colour of an active title bar's gradient,
//                          which a palette has no role for: derived from it
//   RelativeLuminance,
//   ContrastRatio          legibility of text on a background
#pragma once

#include <QColor>

#include <cstdint>

class QPalette;

// A scheme colour by its number, the low byte of a layout colour that has the
// top bit set.
enum class TSchemeColour : std::uint8_t {
  Window = 5,                 // background of edit boxes
  WindowText = 8,             // text of labels and edit boxes
  GradientActiveCaption = 27, // end colour of an active title bar's gradient
};

// The colour a scheme colour has in `palette` (its active colours): the base
// colour, the text colour, or TitleBarGradientEnd. A number the window does
// not use gives the text colour, which stays visible in every scheme.
QColor SchemeColour(std::uint8_t number, const QPalette &palette);

// A light or dark tint of the palette's highlight colour over its base
// colour that the text colour can be read on (see SchemeColours.cpp).
QColor TitleBarGradientEnd(const QPalette &palette);

// Relative luminance, 0 for black to 1 for white: the sRGB channels made
// linear and weighted 0.2126, 0.7152, 0.0722.
double RelativeLuminance(const QColor &colour);

// (L1 + 0.05) / (L2 + 0.05) for the lighter L1 and the darker L2: from 1 (the
// same luminance) to 21 (black on white). Normal text wants 4.5 at least.
double ContrastRatio(const QColor &first, const QColor &second);
