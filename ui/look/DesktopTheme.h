// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What the desktop's theme says beyond the toolkit's palette: its name, and
// from it whether the user chose a high-contrast theme.
//
//   DesktopThemeName       the GTK theme the desktop has set
//   IsHighContrastName,
//   IsDarkName,
//   HighContrastPalette    a high-contrast or dark theme known by its name
//   RefreshToolkitPalette  the application palette after a theme change
//
// How these and the other sources make the window's scheme is WindowLook's.
#pragma once

#include <QPalette>
#include <QString>
#include <QStringView>

// The GTK theme in force: GTK_THEME when set (without its ":dark" variant
// suffix, which is kept in the result as "-dark"), else the theme name the
// desktop's settings daemon publishes on the X display (XSETTINGS
// Net/ThemeName). Empty when neither says anything (no X display, no daemon).
QString DesktopThemeName();

// True for the high-contrast themes, by their name: "HighContrast",
// "HighContrastInverse" and their like, in any spelling with or without
// hyphens ("high-contrast").
bool IsHighContrastName(QStringView themeName);

// True for a dark theme by its name: an inverse one ("HighContrastInverse")
// or a dark variant ("Adwaita-dark", GTK_THEME=Adwaita:dark), in any case.
bool IsDarkName(QStringView themeName);

// Black on white, or white on black for a dark name (IsDarkName); every text
// at 21 : 1, the selection as well.
QPalette HighContrastPalette(QStringView themeName);

// Brings the application palette up to date after the desktop's theme changed,
// where the toolkit does not do it itself; returns whether it changed it.
bool RefreshToolkitPalette();
