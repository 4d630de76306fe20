// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The user's preferences for the look of programs as the desktop's settings
// portal states them, and how its replies are read into them. The portal is
// another program: a value of an unexpected type, out of range or under an
// unknown key is "not set", never an error.
//
//   DesktopPreferences     colour scheme, contrast, accent colour, text size, cursor blinking
//   TakePortalSetting      one setting (a reply to Read or ReadOne, or SettingChanged)
//   PreferencesFromReadAll the settings of a reply to ReadAll
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

// org.freedesktop.appearance color-scheme: 0 no preference, 1 dark, 2 light.
enum class TColourSchemePreference { None, Dark, Light };

struct DesktopPreferences {
  TColourSchemePreference ColourScheme = TColourSchemePreference::None;
  // org.freedesktop.appearance contrast: 1 higher, 0 none.
  std::optional<bool> Contrast;
  // org.gnome.desktop.a11y.interface high-contrast, which portals that have
  // no contrast key yet (Debian 12's) state instead.
  std::optional<bool> GnomeHighContrast;
  // org.freedesktop.appearance accent-color, when the desktop gives one.
  std::optional<QColor> Accent;
  // org.gnome.desktop.interface text-scaling-factor: GNOME's Large Text (1.25
  // when switched on), from 0.5 to 3.0 as GNOME allows it.
  std::optional<double> TextScale;
  // org.gnome.desktop.interface cursor-blink, and cursor-blink-time: the
  // milliseconds of a whole blink (on and off), from 100 to 2500 as GNOME
  // allows it.
  std::optional<bool> CursorBlink;
  std::optional<int> CursorBlinkTime;

  // Higher contrast: the contrast key when the portal has it, else GNOME's.
  bool HigherContrast() const {
    return Contrast.has_value() ? *Contrast : GnomeHighContrast.value_or(false);
  }
  bool operator==(const DesktopPreferences &) const = default;
};

// The namespaces the program reads.
inline constexpr char kAppearanceNamespace[] = "org.freedesktop.appearance";
inline constexpr char kGnomeA11yNamespace[] = "org.gnome.desktop.a11y.interface";
inline constexpr char kGnomeInterfaceNamespace[] = "org.gnome.desktop.interface";

// The ranges GNOME's settings allow; a value outside is "not set".
inline constexpr double kMinTextScale = 0.5;
inline constexpr double kMaxTextScale = 3.0;
inline constexpr int kMinCursorBlinkTime = 100;
inline constexpr int kMaxCursorBlinkTime = 2500;

// Takes the setting `key` of `nameSpace` into `preferences`. `value` may be
// wrapped in D-Bus variants (Read wraps it twice); a value the program cannot
// use clears the preference, and any other key is ignored. Returns whether
// the preferences changed.
bool TakePortalSetting(DesktopPreferences &preferences, const QString &nameSpace,
                       const QString &key, const QVariant &value);

// The preferences in a reply to ReadAll (a{sa{sv}}, namespace to key to
// value); a reply of another shape gives none.
DesktopPreferences PreferencesFromReadAll(const QVariant &reply);
