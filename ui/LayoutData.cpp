// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "LayoutData.h"

#include "SchemeColours.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColorToRGB(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  if ((value & 0x80000000u) == 0)
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
  // The low byte alone names the scheme colour, taken from the palette of the moment.
  return SchemeColour(std::uint8_t(value & 0xFF), QGuiApplication::palette());
}

QFont MakeFont(int characterHeight, bool bold, bool italic) {
  // DejaVu Sans ships with every Debian system. Its condensed width (from
  // fonts-dejavu-extra; otherwise Qt narrows the regular face) is close to
  // the width the layout was drawn with: at the normal width the captions
  // "a =", "b =", "c =" and "x1 = x2 =" would run into their edit boxes.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setStretch(QFont::SemiCondensed);
  // Qt's pixel size is the em height, which is exactly the character height
  // without internal leading that the layout stores; no conversion is needed.
  font.setPixelSize(characterHeight);
  font.setBold(bold);
  font.setItalic(italic);
  // Light (vertical-only) hinting keeps the glyph advances at their design
  // values, so label widths do not depend on the machine's hinting settings.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}
