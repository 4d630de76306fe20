// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The colours of the desktop's colour scheme that the window is painted with,
// taken from a palette, and how legible one colour is on another.
//
//   TSchemeColour,
//   kSchemeColourBit,
//   SchemeColourValue      the scheme colours a layout colour can name
//   TColor, ColorToRGB     the layout's colour values and what they paint
//   SchemeColour           a scheme colour by its number
//   TitleBarGradientEnd    the end colour of an active title bar's gradient,
//                          which a palette has no role for: derived from it
//   IsHighContrast         whether a palette is a high-contrast scheme
//   ReadableSelection,
//   FocusColour            the selection and the focus ring, made legible
//   RelativeLuminance,
//   ContrastRatio          legibility of text on a background
#pragma once

#include <QColor>

#include <cstdint>

class QPalette;

// A scheme colour by its number, the low byte of a layout colour that has the
// top bit set. Each is named by what the window paints with it.
enum class TSchemeColour : std::uint8_t {
  EditBackground = 5,            // background of edit boxes: the palette's base colour
  Text = 8,                      // text of labels and edit boxes: the palette's text colour
  ActiveCaptionGradientEnd = 27, // end colour of an active title bar's gradient
};

// The top bit of a layout colour: the low byte names a scheme colour.
inline constexpr std::uint32_t kSchemeColourBit = 0x80000000u;

constexpr std::uint32_t SchemeColourValue(TSchemeColour colour) {
  return kSchemeColourBit | static_cast<std::uint32_t>(colour);
}

// A colour of the layout data. With the top bit set the low byte names a
// colour of the desktop's scheme; otherwise the value is $00BBGGRR.
enum TColor : std::uint32_t {
  clWindowText = SchemeColourValue(TSchemeColour::Text),
  clWindow = SchemeColourValue(TSchemeColour::EditBackground),
  clGradientActiveCaption = SchemeColourValue(TSchemeColour::ActiveCaptionGradientEnd),
};

// The colour painted for a layout colour: a scheme colour as `palette` (its
// active colours) has it, any other as stored.
QColor ColorToRGB(TColor color, const QPalette &palette);

// The colour a scheme colour has in `palette`: the base colour, the text
// colour, or TitleBarGradientEnd. A number the window does not use gives the
// text colour, which stays visible in every scheme.
QColor SchemeColour(std::uint8_t number, const QPalette &palette);

// A light or dark tint of the palette's highlight colour over its base
// colour that the text colour can be read on; in a high-contrast scheme the
// scheme's own window colour, untinted (see SchemeColours.cpp).
QColor TitleBarGradientEnd(const QPalette &palette);

// True for a scheme whose every text reads at 15 : 1 or more on its
// background (text on base, on window and on button colour), close to black
// on white or white on black, and whose selected text reads at 7 : 1. No
// ordinary light scheme has a selection that strong, no dark one such text.
bool IsHighContrast(const QPalette &palette);

// The highlight colour, darkened or lightened a sixteenth at a time until the
// highlighted text reads on it at 4.5 : 1.
QColor ReadableSelection(const QPalette &palette);

// The colour of the focus ring drawn on `background`: the highlight colour,
// moved a sixteenth at a time towards the text colour until it stands out
// from the background at 3 : 1; the text colour itself in a high-contrast scheme.
QColor FocusColour(const QPalette &palette, const QColor &background);

// Relative luminance, 0 for black to 1 for white: the sRGB channels made
// linear and weighted 0.2126, 0.7152, 0.0722.
double RelativeLuminance(const QColor &colour);

// (L1 + 0.05) / (L2 + 0.05) for the lighter L1 and the darker L2: from 1 (the
// same luminance) to 21 (black on white). Normal text wants 4.5 at least.
double ContrastRatio(const QColor &first, const QColor &second);
