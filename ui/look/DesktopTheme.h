// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The desktop's theme by its name, and what the name says of it.
//
//   DesktopThemeName       the GTK theme the desktop has set
//   IsHighContrastName     a high-contrast theme, known by its name
//   IsDarkName             a dark theme, known by its name
//
// How the name and the other sources make the window's scheme is WindowLook's.
#pragma once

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
