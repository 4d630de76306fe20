// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The colours of the desktop's scheme as the layout's colour values name
// them, and the derived end colour of an active title bar, over palettes of
// every kind: the toolkit's default, dark, high-contrast, and palettes in
// which the plain tint would leave the text too little contrast.
#include "look/DesktopTheme.h"
#include "look/SchemeColours.h"
#include "look/WindowLook.h"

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

// Where the tint narrowly fails, it gives way just enough: a sixteenth of
// the way towards white (for dark text) or black (for light text) at a time,
// never straight to the end. The highlight #308CC6 over a grey base:
//  - base #6A6A6A gives the tint #55768B, 4.35 : 1 under black text; one
//    sixteenth towards white, (85 + 170/16, 118 + 137/16, 139 + 116/16)
//    rounded, is #607F92 at 4.95 : 1;
//  - base #5E5E5E gives #4D6F83, 4.06 : 1 under #E0E0E0 text; one sixteenth
//    towards black, #48687B, reaches only 4.49 : 1; two sixteenths,
//    (77 - 9.625, 111 - 13.875, 131 - 16.375) rounded, are #436173 at 4.98 : 1.
TEST(TitleBarGiveWay, StepsASixteenthAtATime) {
  const struct {
    const char *name;
    QColor text, base, expected;
  } cases[] = {
      {"one step lighter", Qt::black, QColor(0x6A, 0x6A, 0x6A), QColor(0x60, 0x7F, 0x92)},
      {"two steps darker", QColor(0xE0, 0xE0, 0xE0), QColor(0x5E, 0x5E, 0x5E),
       QColor(0x43, 0x61, 0x73)},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    const QPalette palette = MakePalette(row.text, row.base, QColor(0x30, 0x8C, 0xC6));
    ASSERT_FALSE(IsHighContrast(palette));
    const QColor colour = TitleBarGradientEnd(palette);
    EXPECT_EQ(colour.name().toStdString(), row.expected.name().toStdString());
    EXPECT_GE(ContrastRatio(colour, row.text), 4.5);
  }
}

// A scheme is high contrast when every text reads at 15 : 1 and the selected
// text at 7 : 1; the toolkit's own light palette (white on a blue selection,
// 3.69 : 1) is not, nor a dark theme with a strong selection.
TEST(HighContrast, RecognisedByThePalette) {
  QPalette whiteOnBlack(Qt::white, Qt::black, Qt::black, Qt::white, Qt::white, Qt::white, Qt::white,
                        Qt::black, Qt::black);
  whiteOnBlack.setColor(QPalette::Highlight, Qt::yellow);
  whiteOnBlack.setColor(QPalette::HighlightedText, Qt::black);
  EXPECT_TRUE(IsHighContrast(whiteOnBlack));
  EXPECT_FALSE(IsHighContrast(QPalette()));
  const QPalette dark =
      MakePalette(QColor(0xF0, 0xF0, 0xF0), QColor(0x24, 0x24, 0x24), QColor(0x30, 0x8C, 0xC6));
  EXPECT_FALSE(IsHighContrast(dark));
  // White on #323232 (12.6 : 1), white on a #15539E selection (7.6 : 1).
  QPalette strongDark(Qt::white, QColor(0x44, 0x44, 0x44), Qt::white, Qt::black, Qt::gray,
                      Qt::white, Qt::white, QColor(0x2D, 0x2D, 0x2D), QColor(0x32, 0x32, 0x32));
  strongDark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
  strongDark.setColor(QPalette::HighlightedText, Qt::white);
  EXPECT_FALSE(IsHighContrast(strongDark));
  // Strong text, but a weak selection.
  whiteOnBlack.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
  whiteOnBlack.setColor(QPalette::HighlightedText, Qt::white);
  EXPECT_FALSE(IsHighContrast(whiteOnBlack));
}

// The theme's name tells high contrast where the toolkit's palette cannot: its
// GTK theme knows only light and dark.
TEST(HighContrast, RecognisedByTheThemeName) {
  const struct {
    const char *name;
    bool highContrast;
    QColor window, text;
  } cases[] = {
      {"HighContrast", true, Qt::white, Qt::black},
      {"HighContrastInverse", true, Qt::black, Qt::white},
      {"HighContrast-dark", true, Qt::black, Qt::white}, // GTK_THEME=HighContrast:dark
      {"high-contrast", true, Qt::white, Qt::black},
      {"Adwaita", false, {}, {}},
      {"Adwaita-dark", false, {}, {}},
      {"", false, {}, {}},
  };
  const QPalette toolkit; // light, as the toolkit gives it under every theme
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    const QString name = QString::fromUtf8(row.name);
    EXPECT_EQ(IsHighContrastName(name), row.highContrast);
    const QPalette scheme = DesktopScheme(toolkit, name, {});
    if (!row.highContrast) {
      EXPECT_EQ(scheme, toolkit);
      continue;
    }
    EXPECT_TRUE(IsHighContrast(scheme));
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
      EXPECT_EQ(scheme.color(QPalette::Active, role), row.window) << role;
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      EXPECT_EQ(scheme.color(QPalette::Active, role), row.text) << role;
    // No tint: the window is the scheme's own window colour.
    EXPECT_EQ(TitleBarGradientEnd(scheme), row.window);
  }
  // A palette that is high contrast by itself (a KDE scheme) is kept as it is.
  QPalette own(Qt::yellow, Qt::black, Qt::black, Qt::yellow, Qt::yellow, Qt::yellow, Qt::white,
               Qt::black, Qt::black);
  own.setColor(QPalette::Highlight, Qt::cyan);
  own.setColor(QPalette::HighlightedText, Qt::black);
  ASSERT_TRUE(IsHighContrast(own));
  EXPECT_EQ(DesktopScheme(own, u"HighContrastInverse", {}), own);
}

// Selected text reads at 4.5 : 1, and the focus ring stands out from the
// window's background at 3 : 1, in every scheme. Under the toolkit's light
// palette white on #308CC6 (3.69 : 1) becomes white on #2A7BAD (4.63 : 1), the
// highlight two sixteenths towards black; the ring on #B4D6EA is #2A7BAD too
// (3.03 : 1 where #308CC6 had 2.42 : 1).
TEST(SelectionAndFocus, ReadableAndVisibleInEveryScheme) {
  const QPalette light;
  EXPECT_EQ(ReadableSelection(light), QColor(0x2A, 0x7B, 0xAD));
  EXPECT_EQ(FocusColour(light, TitleBarGradientEnd(light)), QColor(0x2A, 0x7B, 0xAD));

  QPalette dark =
      MakePalette(QColor(0xF0, 0xF0, 0xF0), QColor(0x24, 0x24, 0x24), QColor(0x30, 0x8C, 0xC6));
  dark.setColor(QPalette::HighlightedText, QColor(0xF0, 0xF0, 0xF0));
  for (const QPalette &palette :
       {light, dark, HighContrastPalette(false), HighContrastPalette(true),
        MakePalette(Qt::white, Qt::black, Qt::yellow)}) {
    const QColor selection = ReadableSelection(palette);
    EXPECT_GE(ContrastRatio(selection, palette.color(QPalette::Active, QPalette::HighlightedText)),
              4.5)
        << selection.name().toStdString();
    const QColor background = TitleBarGradientEnd(palette);
    const QColor ring = FocusColour(palette, background);
    EXPECT_GE(ContrastRatio(ring, background), 3.0)
        << ring.name().toStdString() << " on " << background.name().toStdString();
  }
}

} // namespace
