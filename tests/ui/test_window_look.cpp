// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The scheme the desktop's sources give together (DesktopScheme): the
// toolkit's palette, the GTK theme's name and the portal's preferences, each
// alone and against each other, with the contrast rules every scheme keeps;
// and how the look hands it to the widgets that follow it.
#include "look/SchemeColours.h"
#include "look/WindowLook.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using S = TColourSchemePreference;

DesktopPreferences Preferences(S scheme, std::optional<bool> contrast = {},
                               std::optional<QColor> accent = {}) {
  DesktopPreferences preferences;
  preferences.ColourScheme = scheme;
  preferences.Contrast = contrast;
  preferences.Accent = accent;
  return preferences;
}

QColor Active(const QPalette &palette, QPalette::ColorRole role) {
  return palette.color(QPalette::Active, role);
}

bool IsDark(const QPalette &palette) {
  return RelativeLuminance(Active(palette, QPalette::Window)) < 0.18;
}

// The toolkit's light palette, and a dark one as a dark theme gives it.
QPalette Light() {
  QPalette palette(Qt::black, QColor(0xEF, 0xEF, 0xEF), Qt::white, QColor(0x9F, 0x9F, 0x9F),
                   QColor(0xB8, 0xB8, 0xB8), Qt::black, Qt::white, Qt::white,
                   QColor(0xEF, 0xEF, 0xEF));
  palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
  return palette;
}
QPalette Dark() {
  QPalette palette(QColor(0xEE, 0xEE, 0xEE), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50),
                   QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30), QColor(0xEE, 0xEE, 0xEE),
                   Qt::white, QColor(0x2A, 0x2A, 0x2A), QColor(0x35, 0x35, 0x35));
  palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
  return palette;
}
// A KDE high-contrast scheme: yellow on black.
QPalette YellowOnBlack() {
  QPalette palette(Qt::yellow, Qt::black, Qt::black, Qt::yellow, Qt::yellow, Qt::yellow, Qt::white,
                   Qt::black, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::yellow);
  palette.setColor(QPalette::Highlight, Qt::cyan);
  palette.setColor(QPalette::HighlightedText, Qt::black);
  return palette;
}

TEST(DesktopScheme, EachSourceAndTheirOrder) {
  enum Look { Toolkit, OwnLight, OwnDark, BlackOnWhite, WhiteOnBlack };
  const struct {
    const char *name;
    QPalette toolkit;
    const char16_t *theme;
    DesktopPreferences preferences;
    Look look;
  } cases[] = {
      {"nothing stated", Light(), u"Adwaita", Preferences(S::None), Toolkit},
      {"light as the toolkit", Light(), u"Adwaita", Preferences(S::Light), Toolkit},
      {"dark as the toolkit", Dark(), u"Adwaita-dark", Preferences(S::Dark), Toolkit},
      {"dark over a light toolkit", Light(), u"Adwaita", Preferences(S::Dark), OwnDark},
      // The portal's light or dark wins over the theme name's.
      {"light over a dark theme", Dark(), u"Adwaita-dark", Preferences(S::Light), OwnLight},
      {"higher contrast", Light(), u"Adwaita", Preferences(S::None, true), BlackOnWhite},
      {"higher contrast, dark", Light(), u"Adwaita", Preferences(S::Dark, true), WhiteOnBlack},
      {"higher contrast over a dark palette", Dark(), u"", Preferences(S::None, true),
       WhiteOnBlack},
      {"higher contrast, light over a dark theme", Dark(), u"Adwaita-dark",
       Preferences(S::Light, true), BlackOnWhite},
      {"contrast 0 leaves the theme's high contrast", Light(), u"HighContrast",
       Preferences(S::None, false), BlackOnWhite},
      {"the theme's high contrast, dark preferred", Light(), u"HighContrast", Preferences(S::Dark),
       WhiteOnBlack},
      {"the inverse theme, light preferred", Light(), u"HighContrastInverse", Preferences(S::Light),
       BlackOnWhite},
      {"a high-contrast palette is kept", YellowOnBlack(), u"", Preferences(S::Dark, true),
       Toolkit},
      {"a high-contrast palette, light preferred", YellowOnBlack(), u"", Preferences(S::Light),
       BlackOnWhite},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    const QPalette scheme = DesktopScheme(row.toolkit, QStringView(row.theme), row.preferences);
    switch (row.look) {
    case Toolkit:
      EXPECT_EQ(scheme, row.toolkit);
      break;
    case OwnLight:
    case OwnDark:
      EXPECT_EQ(IsDark(scheme), row.look == OwnDark);
      EXPECT_FALSE(IsHighContrast(scheme));
      // The toolkit's highlight stays.
      EXPECT_EQ(Active(scheme, QPalette::Highlight), Active(row.toolkit, QPalette::Highlight));
      break;
    case BlackOnWhite:
    case WhiteOnBlack:
      EXPECT_TRUE(IsHighContrast(scheme));
      EXPECT_EQ(Active(scheme, QPalette::Window),
                row.look == WhiteOnBlack ? QColor(Qt::black) : QColor(Qt::white));
      break;
    }
    // Every text readable on its background, the focus ring visible.
    for (const auto &[text, background] : {std::pair{QPalette::Text, QPalette::Base},
                                           std::pair{QPalette::WindowText, QPalette::Window},
                                           std::pair{QPalette::ButtonText, QPalette::Button}})
      EXPECT_GE(ContrastRatio(Active(scheme, text), Active(scheme, background)), 4.5)
          << text << " on " << background;
    const QColor window = TitleBarGradientEnd(scheme);
    EXPECT_GE(ContrastRatio(Active(scheme, QPalette::Text), window), 4.5);
    EXPECT_GE(ContrastRatio(FocusColour(scheme, window), window), 3.0);
    EXPECT_GE(ContrastRatio(ReadableSelection(scheme), Active(scheme, QPalette::HighlightedText)),
              4.5);
  }
}

// The accent colour becomes the highlight, and through it the tint, the
// selection and the focus ring, each within its contrast rule; in high
// contrast it is left out, as it would only lower the contrast.
TEST(DesktopScheme, AccentColour) {
  for (const QColor accent : {QColor(0x35, 0x84, 0xE4), QColor(0xF6, 0xD3, 0x2D),
                              QColor(0x1C, 0x1C, 0x1C), QColor(Qt::white)}) {
    SCOPED_TRACE(accent.name().toStdString());
    for (const S scheme : {S::None, S::Dark}) {
      const QPalette palette = DesktopScheme(Light(), u"Adwaita", Preferences(scheme, {}, accent));
      EXPECT_EQ(Active(palette, QPalette::Highlight), accent);
      const QColor window = TitleBarGradientEnd(palette);
      EXPECT_GE(ContrastRatio(Active(palette, QPalette::Text), window), 4.5);
      EXPECT_GE(ContrastRatio(FocusColour(palette, window), window), 3.0);
      EXPECT_GE(
          ContrastRatio(ReadableSelection(palette), Active(palette, QPalette::HighlightedText)),
          4.5);
    }
    const QPalette highContrast =
        DesktopScheme(Light(), u"Adwaita", Preferences(S::None, true, accent));
    EXPECT_EQ(Active(highContrast, QPalette::Highlight), QColor(Qt::black));
  }
}

} // namespace

// How the look reaches the widgets: every kind of change (the toolkit's
// palette, the theme, on whichever window it is announced) comes in one way
// and makes one update per turn of the event loop, in which the window, its
// edit box and a box the program opens all take their palettes.
TEST(WindowLookFollowers, ChangesOfOneTurnMakeOneUpdate) {
  WindowLook &look = WindowLook::Instance();
  ASSERT_FALSE(look.HighContrast()) << "the test starts from the toolkit's light palette";
  QWidget window;
  auto *edit = new QLineEdit(&window);
  QWidget box;
  look.Follow(window, {TLookPart::Window, clGradientActiveCaption});
  look.Follow(*edit, {TLookPart::EditBox});
  look.Follow(box, {TLookPart::Box});
  QSignalSpy changed(&look, &WindowLook::Changed);

  // In one turn: a new application palette, and a theme named high contrast
  // announced to the window (as the toolkit tells every window).
  QPalette light = QApplication::palette();
  light.setColor(QPalette::Highlight, QColor(0x20, 0x60, 0xA0));
  QApplication::setPalette(light);
  qputenv("GTK_THEME", "HighContrast");
  QEvent themeChange(QEvent::ThemeChange);
  QCoreApplication::sendEvent(&window, &themeChange);
  EXPECT_EQ(changed.count(), 0) << "updated before the turn ended";

  ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }));
  QCoreApplication::processEvents(); // a second update would have been queued with the first
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(look.HighContrast());
  EXPECT_EQ(Active(window.palette(), QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(Active(window.palette(), QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(Active(box.palette(), QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(Active(edit->palette(), QPalette::Text), QColor(Qt::black));
  // The edit box's selection shows in the active window only.
  EXPECT_EQ(edit->palette().color(QPalette::Inactive, QPalette::Highlight),
            edit->palette().color(QPalette::Inactive, QPalette::Base));

  qunsetenv("GTK_THEME");
  QApplication::setPalette(QPalette());
  QCoreApplication::sendEvent(qApp, &themeChange);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !look.HighContrast(); }));
}
