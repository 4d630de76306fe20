// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "LayoutData.h"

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
