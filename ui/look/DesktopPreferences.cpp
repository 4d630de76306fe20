// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "DesktopPreferences.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QMap>
#include <QMetaType>
#include <QVariantMap>

#include <cstdint>

namespace {

// The value inside any D-Bus variants around it. Read answers a variant
// holding the value's variant; ReadOne and SettingChanged the value's
// variant. A few levels are unwrapped, never an unbounded chain.
QVariant Unwrapped(QVariant value) {
  // A reply to Read takes two passes, a plain value none. A value still wrapped after four passes
  // stays a QDBusVariant, so the type tests below refuse it.
  for (int level = 0; level < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++level)
    value = qvariant_cast<QDBusVariant>(value).variant();
  return value;
}

// The exact type is tested first because toUInt also converts: the string "1" would pass as 1. The
// other readers below test for the same reason.
std::optional<std::uint32_t> Uint32(const QVariant &value) {
  if (value.metaType() != QMetaType::fromType<uint>())
    return std::nullopt;
  return value.toUInt();
}

std::optional<int> Int32(const QVariant &value) {
  if (value.metaType() != QMetaType::fromType<int>())
    return std::nullopt;
  return value.toInt();
}

std::optional<double> Double(const QVariant &value) {
  if (value.metaType() != QMetaType::fromType<double>())
    return std::nullopt;
  return value.toDouble();
}

std::optional<bool> Boolean(const QVariant &value) {
  if (value.metaType() != QMetaType::fromType<bool>())
    return std::nullopt;
  return value.toBool();
}

// (ddd): red, green and blue from 0 to 1. A channel outside that range (or
// not a number) means the desktop gives no accent colour.
std::optional<QColor> Rgb(const QVariant &value) {
  if (value.metaType() != QMetaType::fromType<QDBusArgument>())
    return std::nullopt;
  // Must stay const: QDBusArgument's const overloads read a structure, the others write one. The
  // signature is compared before anything is extracted, so the three reads below always meet three
  // doubles.
  const auto argument = qvariant_cast<QDBusArgument>(value);
  if (argument.currentSignature() != QLatin1String("(ddd)"))
    return std::nullopt;
  double channels[3] = {};
  argument.beginStructure();
  argument >> channels[0] >> channels[1] >> channels[2];
  argument.endStructure();
  for (const double channel : channels)
    if (!(channel >= 0.0 && channel <= 1.0))
      return std::nullopt;
  // To the nearest of the 256 steps of a channel.
  return QColor(qRound(channels[0] * 255), qRound(channels[1] * 255), qRound(channels[2] * 255));
}

// Two empty optionals are equal, so an unusable value reports a change only when it clears a
// preference that was set.
template <class T> bool Assign(std::optional<T> &preference, const std::optional<T> &value) {
  if (preference == value)
    return false;
  preference = value;
  return true;
}

} // namespace

bool TakePortalSetting(DesktopPreferences &preferences, const QString &nameSpace,
                       const QString &key, const QVariant &wrapped) {
  const QVariant value = Unwrapped(wrapped);
  if (nameSpace == QLatin1String(kAppearanceNamespace)) {
    if (key == QLatin1String("color-scheme")) {
      // An empty optional equals neither 1 nor 2, so a wrong type ends as None, just as 0 or 7
      // does.
      auto scheme = TColourSchemePreference::None;
      if (const auto number = Uint32(value); number == 1u)
        scheme = TColourSchemePreference::Dark;
      else if (number == 2u)
        scheme = TColourSchemePreference::Light;
      // Compared before the assignment below overwrites the old scheme.
      const bool changed = preferences.ColourScheme != scheme;
      preferences.ColourScheme = scheme;
      return changed;
    }
    if (key == QLatin1String("contrast")) {
      std::optional<bool> higher;
      // 0 is stored as false, not as empty, because HigherContrast asks GNOME's key only when this
      // one is empty. With GnomeHighContrast true, a contrast of 0 gives normal contrast, while a
      // contrast of 2 is dropped and gives higher.
      if (const auto number = Uint32(value); number == 0u || number == 1u)
        higher = number == 1u;
      return Assign(preferences.Contrast, higher);
    }
    if (key == QLatin1String("accent-color"))
      return Assign(preferences.Accent, Rgb(value));
  } else if (nameSpace == QLatin1String(kGnomeA11yNamespace) &&
             key == QLatin1String("high-contrast")) {
    return Assign(preferences.GnomeHighContrast, Boolean(value));
  } else if (nameSpace == QLatin1String(kGnomeInterfaceNamespace)) {
    if (key == QLatin1String("text-scaling-factor")) {
      std::optional<double> scale = Double(value);
      // NaN fails both comparisons.
      if (scale.has_value() && !(*scale >= kMinTextScale && *scale <= kMaxTextScale))
        scale.reset();
      return Assign(preferences.TextScale, scale);
    }
    if (key == QLatin1String("cursor-blink"))
      return Assign(preferences.CursorBlink, Boolean(value));
    if (key == QLatin1String("cursor-blink-time")) {
      // Both limits are themselves allowed: 100 and 2500 are kept, 99 and 2501 clear the
      // preference.
      std::optional<int> time = Int32(value);
      if (time.has_value() && (*time < kMinCursorBlinkTime || *time > kMaxCursorBlinkTime))
        time.reset();
      return Assign(preferences.CursorBlinkTime, time);
    }
  }
  // An unknown key in a known namespace also ends here, with the preferences untouched.
  return false;
}

DesktopPreferences PreferencesFromReadAll(const QVariant &reply) {
  // Starts from the defaults, so a setting absent from the reply is unset in the result, not
  // carried over from an earlier one.
  DesktopPreferences preferences;
  const QVariant value = Unwrapped(reply);
  if (value.metaType() != QMetaType::fromType<QDBusArgument>())
    return preferences;
  const auto argument = qvariant_cast<QDBusArgument>(value);
  if (argument.currentSignature() != QLatin1String("a{sa{sv}}"))
    return preferences;
  // The maps iterate in key order, not in the reply's. That is harmless, since each key writes a
  // field of its own.
  QMap<QString, QVariantMap> namespaces;
  argument >> namespaces;
  for (auto space = namespaces.cbegin(); space != namespaces.cend(); ++space)
    for (auto setting = space->cbegin(); setting != space->cend(); ++setting)
      TakePortalSetting(preferences, space.key(), setting.key(), setting.value());
  return preferences;
}
