// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The colours of the desktop's scheme as the layout's colour values name
// them, and the derived end colour of an active title bar, over palettes of
// every kind: the toolkit's default, dark, high-contrast, and palettes in
// which the plain tint would leave the text too little contrast.
#include "SchemeColours.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QPalette MakePalette(QColor text, QColor base, QColor highlight) {
  QPalette palette(text, base, base.lighter(150), base.darker(200), base.darker(150), text,
                   Qt::white, base, base);
  palette.setColor(QPalette::Highlight, highlight);
  return palette;
}

TEST(ContrastRatio, KnownPairs) {
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0x80, 0x40, 0x20), QColor(0x80, 0x40, 0x20)), 1.0);
  // The familiar edge of readable grey on white: #767676 passes, #777777 not.
  EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.005);
  EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.005);
  // Green weighs most, blue least.
  EXPECT_NEAR(RelativeLuminance(QColor(0, 255, 0)), 0.7152, 1e-12);
  EXPECT_NEAR(RelativeLuminance(QColor(0, 0, 255)), 0.0722, 1e-12);
}

struct PaletteCase {
  const char *name;
  QColor text, base, highlight;
  bool dark; // the derived colour must be dark, else light
};

void PrintTo(const PaletteCase &row, std::ostream *out) {
  *out << row.name;
}

class TitleBar : public ::testing::TestWithParam<PaletteCase> {};

// In every scheme the text can be read on the window's background, a dark
// scheme keeps a dark window, and a colour the tint can keep is kept.
TEST_P(TitleBar, TheTextStaysReadable) {
  const PaletteCase &row = GetParam();
  const QPalette palette = MakePalette(row.text, row.base, row.highlight);
  const QColor colour = TitleBarGradientEnd(palette);
  EXPECT_GE(ContrastRatio(colour, row.text), 4.5) << colour.name().toStdString();
  if (row.dark) {
    EXPECT_LT(RelativeLuminance(colour), 0.18) << colour.name().toStdString();
  } else {
    EXPECT_GT(RelativeLuminance(colour), 0.18) << colour.name().toStdString();
  }
}

const PaletteCase kPalettes[] = {
    {"dark_grey_blue_selection", QColor(0xF0, 0xF0, 0xF0), QColor(0x24, 0x24, 0x24),
     QColor(0x30, 0x8C, 0xC6), true},
    {"white_on_black_yellow_selection", Qt::white, Qt::black, Qt::yellow, true},
    {"yellow_on_black_white_selection", Qt::yellow, Qt::black, Qt::white, true},
    {"black_on_white_navy_selection", Qt::black, Qt::white, QColor(0, 0, 0x80), false},
    // The tint of a bright selection over a dark base would be too light for
    // light grey text; it gives way to black.
    {"light_grey_on_dark_bright_selection", QColor(0xC0, 0xC0, 0xC0), QColor(0x30, 0x30, 0x30),
     QColor(0xFF, 0xFF, 0x80), true},
    // The tint of a navy selection over a mid grey would be too dark for
    // black text; it gives way to white.
    {"black_on_mid_grey_navy_selection", Qt::black, QColor(0x99, 0x99, 0x99), QColor(0, 0, 0x80),
     false},
    // A palette whose text is hard to read even on its own base still gets a
    // readable window.
    {"grey_on_grey", QColor(0x77, 0x77, 0x77), QColor(0x88, 0x88, 0x88), QColor(0x30, 0x8C, 0xC6),
     true},
};

INSTANTIATE_TEST_SUITE_P(Palettes, TitleBar, ::testing::ValuesIn(kPalettes),
                         [](const auto &row) { return std::string(row.param.name); });

// Under the toolkit's own light palette the window keeps the light blue it
// was drawn in: #B4D6EA against #B9D1EA.
TEST(TitleBarDefault, TheToolkitsLightPaletteGivesTheUsualLightBlue) {
  QApplication::setPalette(QPalette());
  EXPECT_EQ(TitleBarGradientEnd(QApplication::palette()), QColor(0xB4, 0xD6, 0xEA));
}

TEST(TitleBarDefault, ATintThatReadsWellIsKept) {
  // White over a black base at 36 % is grey #5C5C5C, readable under white text.
  const QPalette palette = MakePalette(Qt::white, Qt::black, Qt::white);
  EXPECT_EQ(TitleBarGradientEnd(palette), QColor(0x5C, 0x5C, 0x5C));
}

} // namespace
