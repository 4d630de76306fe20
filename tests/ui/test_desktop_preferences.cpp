// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The settings portal's answers read into the desktop's preferences: every
// value in the shapes the portal's methods give it (in a variant as ReadOne
// and SettingChanged give it, in a variant in a variant as Read does), and
// values of the wrong type, out of range or under unknown keys, which leave
// the preference unset. The values travel over the tests' private bus first,
// so that they arrive in the toolkit's own D-Bus types.
#include "PortalStandIn.h"
#include "look/DesktopPreferences.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

using testsupport::PortalRgb;
using testsupport::PortalSettings;

// The namespaces come from the constants in look/DesktopPreferences.h, so the tests send and
// compare the very names the program's side declares. They are turned into QString once here
// because the tables and message calls below take QString.
const QString kAppearance = QString::fromLatin1(kAppearanceNamespace);
const QString kGnome = QString::fromLatin1(kGnomeA11yNamespace);
const QString kInterface = QString::fromLatin1(kGnomeInterfaceNamespace);

class OverTheBus : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // QtDBus can marshal a container of this type only once it is registered.
    // RepliesOfAnotherShapeGiveNoPreference sends one through the bus, so the registration has to
    // come before that. A second registration, for the second suite, does no harm.
    qDBusRegisterMetaType<QMap<QString, QStringList>>();
    portal_ = new testsupport::PortalStandIn;
    portal_->Start({});
  }
  static void TearDownTestSuite() {
    delete portal_;
    // The pointer is static and outlives the suite, so it is cleared here and set again by the
    // next suite's set-up.
    portal_ = nullptr;
  }

  // `value` as the portal's Read answers it: a variant in a variant.
  static QVariant AsRead(const QVariant &value) {
    // One fixed key serves every value. The name under which a value travels does not matter,
    // since the tests pass the namespace and key to TakePortalSetting themselves.
    portal_->Put(QStringLiteral("test"), QStringLiteral("value"), value);
    QDBusMessage call = testsupport::PortalCall(QStringLiteral("Read"));
    call << QStringLiteral("test") << QStringLiteral("value");
    // The call blocks for at most 5000 ms. A timeout comes back as an error message, which the
    // check below reports, so a missing answer cannot hang the tests.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      // ADD_FAILURE and not an ASSERT macro, since those return without a value and cannot stand
      // in a function that returns one. The test goes on with an invalid QVariant but is already
      // marked as failed.
      ADD_FAILURE() << "the stand-in did not answer: " << reply.errorMessage().toStdString();
      return {};
    }
    // The argument keeps both layers. For 1u it is a QDBusVariant holding a second QDBusVariant,
    // and that one holds the 1u.
    return reply.arguments().constFirst();
  }
  // As ReadOne and SettingChanged give it: the value's own variant.
  static QVariant AsReadOne(const QVariant &value) {
    // Takes the outer layer off Read's answer instead of asking through ReadOne, so 1u is left in
    // a single QDBusVariant. If Read failed, the cast gives an empty QDBusVariant and the result
    // is an invalid QVariant.
    return qvariant_cast<QDBusVariant>(AsRead(value)).variant();
  }
  // As ReadAll gives `settings`.
  static QVariant AsReadAll(const PortalSettings &settings) {
    portal_->Start(settings);
    QDBusMessage call = testsupport::PortalCall(QStringLiteral("ReadAll"));
    // The empty list names no namespace to filter by; the ReadAll test expects the values of all
    // three of its namespaces back.
    call << QStringList();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    // value(0) gives an invalid QVariant when the reply has no argument, where constFirst() would
    // need one to be there.
    return reply.arguments().value(0);
  }

  static testsupport::PortalStandIn *portal_;
};
testsupport::PortalStandIn *OverTheBus::portal_ = nullptr;

// No range is checked here, so that the accent tests can send channels below 0, above 1 or not a
// number.
QVariant Rgb(double red, double green, double blue) {
  return QVariant::fromValue(PortalRgb{red, green, blue});
}

using PortalSetting = OverTheBus;

TEST_F(PortalSetting, ColourScheme) {
  // The type counts as much as the value: 1 and 2 are taken as unsigned 32-bit integers, while the
  // same 1 sent signed, in 64 bits, as a boolean or as a double gives None. This guards against a
  // reader that converts with QVariant::toUInt(), which would accept several of these.
  const struct {
    const char *name;
    QVariant value;
    TColourSchemePreference expected;
  } cases[] = {
      {"1 is dark", QVariant(1u), TColourSchemePreference::Dark},
      {"2 is light", QVariant(2u), TColourSchemePreference::Light},
      {"0 is no preference", QVariant(0u), TColourSchemePreference::None},
      {"3 is unknown", QVariant(3u), TColourSchemePreference::None},
      {"signed", QVariant(1), TColourSchemePreference::None},
      {"64 bits", QVariant(qulonglong(1)), TColourSchemePreference::None},
      {"a string", QVariant(QStringLiteral("prefer-dark")), TColourSchemePreference::None},
      {"a boolean", QVariant(true), TColourSchemePreference::None},
      {"a double", QVariant(1.0), TColourSchemePreference::None},
      {"a list", QVariant(QStringList{QStringLiteral("1")}), TColourSchemePreference::None},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    // Each value is tried in both layerings, since the reader has to unwrap one variant or two and
    // come to the same result.
    for (const QVariant &shape : {AsRead(row.value), AsReadOne(row.value)}) {
      DesktopPreferences preferences;
      preferences.ColourScheme = TColourSchemePreference::Light; // a wrong value clears it
      TakePortalSetting(preferences, kAppearance, QStringLiteral("color-scheme"), shape);
      EXPECT_EQ(preferences.ColourScheme, row.expected);
    }
  }
}

TEST_F(PortalSetting, ContrastAndGnomesHighContrast) {
  // In the last two columns {} means the preference stays unset, which is not the same as false:
  // an unset Contrast lets GNOME's key decide, a false one does not.
  const struct {
    const char *name;
    QString nameSpace, key;
    QVariant value;
    std::optional<bool> contrast, gnome;
  } cases[] = {
      {"contrast 1", kAppearance, QStringLiteral("contrast"), QVariant(1u), true, {}},
      {"contrast 0", kAppearance, QStringLiteral("contrast"), QVariant(0u), false, {}},
      {"contrast 2", kAppearance, QStringLiteral("contrast"), QVariant(2u), {}, {}},
      {"contrast as a boolean", kAppearance, QStringLiteral("contrast"), QVariant(true), {}, {}},
      {"GNOME's key", kGnome, QStringLiteral("high-contrast"), QVariant(true), {}, true},
      {"GNOME's key off", kGnome, QStringLiteral("high-contrast"), QVariant(false), {}, false},
      {"GNOME's key as a number", kGnome, QStringLiteral("high-contrast"), QVariant(1u), {}, {}},
      {"GNOME's key in another namespace",
       kAppearance,
       QStringLiteral("high-contrast"),
       QVariant(true),
       {},
       {}},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    DesktopPreferences preferences;
    TakePortalSetting(preferences, row.nameSpace, row.key, AsReadOne(row.value));
    // Both fields are checked in each row, so a key that set the other field as well would be
    // noticed.
    EXPECT_EQ(preferences.Contrast, row.contrast);
    EXPECT_EQ(preferences.GnomeHighContrast, row.gnome);
  }
  // GNOME's key counts where the portal has no contrast key, and only there.
  DesktopPreferences preferences;
  // The steps below build on one object. GNOME's true counts while Contrast is unset, loses to
  // Contrast false, and Contrast true then holds against GNOME's false.
  preferences.GnomeHighContrast = true;
  EXPECT_TRUE(preferences.HigherContrast());
  preferences.Contrast = false;
  EXPECT_FALSE(preferences.HigherContrast());
  preferences.Contrast = true;
  preferences.GnomeHighContrast = false;
  EXPECT_TRUE(preferences.HigherContrast());
}

TEST_F(PortalSetting, AccentColour) {
  // Channels run from 0 to 1 and are rounded to 8 bits: 0.894 * 255 = 227.97 becomes 228, which is
  // 0xE4, where cutting off would give 0xE3. One bad channel discards the whole colour instead of
  // being clamped, as with green at 1.5. The row with NaN matters because every ordered comparison
  // with NaN is false, so a test for "below 0 or above 1" alone would let it through.
  const struct {
    const char *name;
    QVariant value;
    std::optional<QColor> expected;
  } cases[] = {
      {"GNOME's blue", Rgb(0.208, 0.518, 0.894), QColor(0x35, 0x84, 0xE4)},
      {"black", Rgb(0, 0, 0), QColor(0, 0, 0)},
      {"white", Rgb(1, 1, 1), QColor(255, 255, 255)},
      {"a channel above 1", Rgb(0.2, 1.5, 0.2), std::nullopt},
      {"below 0: no accent", Rgb(-1, -1, -1), std::nullopt},
      {"not a number", Rgb(std::nan(""), 0, 0), std::nullopt},
      {"two channels", QVariant::fromValue(QList<double>{0.5, 0.5}), std::nullopt},
      {"a string", QVariant(QStringLiteral("#3584e4")), std::nullopt},
      {"a number", QVariant(0x3584E4u), std::nullopt},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    for (const QVariant &shape : {AsRead(row.value), AsReadOne(row.value)}) {
      DesktopPreferences preferences;
      preferences.Accent = QColor(Qt::red); // a wrong value clears it
      TakePortalSetting(preferences, kAppearance, QStringLiteral("accent-color"), shape);
      EXPECT_EQ(preferences.Accent, row.expected);
    }
  }
}

TEST_F(PortalSetting, TextScaleAndCursorBlinking) {
  const QString scale = QStringLiteral("text-scaling-factor");
  const QString blink = QStringLiteral("cursor-blink");
  const QString time = QStringLiteral("cursor-blink-time");
  const double inf = std::numeric_limits<double>::infinity();
  // Both ranges include their ends, and the rows stand on either side of each: 0.49 and 0.5, 3.0
  // and 3.01 for the factor, 99 and 100, 2500 and 2501 for the blink time. The types are strict
  // here too: the factor must be a double, blinking a boolean, and the time a signed 32-bit
  // integer, so 1200 sent unsigned, in 64 bits or as a double is refused.
  const struct {
    const char *name;
    QString nameSpace, key;
    QVariant value;
    std::optional<double> textScale;
    std::optional<bool> cursorBlink;
    std::optional<int> cursorBlinkTime;
  } cases[] = {
      {"Large Text", kInterface, scale, QVariant(1.25), 1.25, {}, {}},
      {"the smallest factor", kInterface, scale, QVariant(0.5), 0.5, {}, {}},
      {"the largest factor", kInterface, scale, QVariant(3.0), 3.0, {}, {}},
      {"a factor below the range", kInterface, scale, QVariant(0.49), {}, {}, {}},
      {"a factor above the range", kInterface, scale, QVariant(3.01), {}, {}, {}},
      {"a factor of 0", kInterface, scale, QVariant(0.0), {}, {}, {}},
      {"a negative factor", kInterface, scale, QVariant(-1.25), {}, {}, {}},
      {"not a number", kInterface, scale, QVariant(std::nan("")), {}, {}, {}},
      {"infinity", kInterface, scale, QVariant(inf), {}, {}, {}},
      {"a factor as an integer", kInterface, scale, QVariant(1), {}, {}, {}},
      {"a factor as a string", kInterface, scale, QVariant(QStringLiteral("1.25")), {}, {}, {}},
      {"a factor in another namespace", kAppearance, scale, QVariant(1.25), {}, {}, {}},
      {"blinking off", kInterface, blink, QVariant(false), {}, false, {}},
      {"blinking on", kInterface, blink, QVariant(true), {}, true, {}},
      {"blinking as a number", kInterface, blink, QVariant(0u), {}, {}, {}},
      {"blinking in another namespace", kGnome, blink, QVariant(false), {}, {}, {}},
      {"GNOME's blink time", kInterface, time, QVariant(1200), {}, {}, 1200},
      {"the quickest blink", kInterface, time, QVariant(100), {}, {}, 100},
      {"the slowest blink", kInterface, time, QVariant(2500), {}, {}, 2500},
      {"a blink too quick", kInterface, time, QVariant(99), {}, {}, {}},
      {"a blink too slow", kInterface, time, QVariant(2501), {}, {}, {}},
      {"a blink time of 0", kInterface, time, QVariant(0), {}, {}, {}},
      {"a negative blink time", kInterface, time, QVariant(-1200), {}, {}, {}},
      {"a blink time unsigned", kInterface, time, QVariant(1200u), {}, {}, {}},
      {"a blink time in 64 bits", kInterface, time, QVariant(qlonglong(1200)), {}, {}, {}},
      {"a blink time as a double", kInterface, time, QVariant(1200.0), {}, {}, {}},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    for (const QVariant &shape : {AsRead(row.value), AsReadOne(row.value)}) {
      DesktopPreferences preferences;
      TakePortalSetting(preferences, row.nameSpace, row.key, shape);
      // All three fields are compared for each row, so a value that landed in a neighbouring field
      // would fail the test.
      EXPECT_EQ(preferences.TextScale, row.textScale);
      EXPECT_EQ(preferences.CursorBlink, row.cursorBlink);
      EXPECT_EQ(preferences.CursorBlinkTime, row.cursorBlinkTime);
    }
  }
  // A wrong value clears what was set, and says so.
  DesktopPreferences preferences;
  // The rows above start from unset preferences and cannot tell a value that was cleared from one
  // that was left alone, so all three are set first. Then 4.0 is out of range, 0 is no boolean,
  // and 0 is below the shortest blink time.
  preferences.TextScale = 1.5;
  preferences.CursorBlink = false;
  preferences.CursorBlinkTime = 500;
  EXPECT_TRUE(TakePortalSetting(preferences, kInterface, scale, AsReadOne(QVariant(4.0))));
  EXPECT_TRUE(TakePortalSetting(preferences, kInterface, blink, AsReadOne(QVariant(0))));
  EXPECT_TRUE(TakePortalSetting(preferences, kInterface, time, AsReadOne(QVariant(0))));
  // Comparing with a default object shows that the three are unset again and that no other
  // preference was touched.
  EXPECT_EQ(preferences, DesktopPreferences{});
}

TEST_F(PortalSetting, UnknownKeysChangeNothing) {
  DesktopPreferences preferences;
  // The result tells whether the preferences changed, not whether the key was known. The three
  // calls that follow each other here cover an unknown key, an unknown namespace, and a known key
  // under the wrong namespace.
  EXPECT_FALSE(TakePortalSetting(preferences, kAppearance, QStringLiteral("reduced-motion"),
                                 AsReadOne(QVariant(1u))));
  EXPECT_FALSE(TakePortalSetting(preferences, QStringLiteral("org.kde.kdeglobals.General"),
                                 QStringLiteral("ColorScheme"),
                                 AsReadOne(QVariant(QStringLiteral("BreezeDark")))));
  EXPECT_FALSE(TakePortalSetting(preferences, kGnome, QStringLiteral("color-scheme"),
                                 AsReadOne(QVariant(1u))));
  EXPECT_EQ(preferences, DesktopPreferences{});
  EXPECT_TRUE(TakePortalSetting(preferences, kAppearance, QStringLiteral("color-scheme"),
                                AsReadOne(QVariant(1u))));
  // The same value a second time is no change, so the result is false although the key is known
  // and the value valid.
  EXPECT_FALSE(TakePortalSetting(preferences, kAppearance, QStringLiteral("color-scheme"),
                                 AsReadOne(QVariant(1u))));
}

// The stand-in answers as the portal does: ReadOne with the value's own
// variant, and a key it does not hold with the portal's NotFound to Read and
// ReadOne (the program must take that as "not set"), left out of ReadAll.
TEST_F(PortalSetting, TheStandInAnswersAsThePortal) {
  portal_->Start({{kAppearance, {{QStringLiteral("color-scheme"), 1u}}}});
  const auto call = [](const QString &method, const QString &nameSpace, const QString &key) {
    QDBusMessage message = testsupport::PortalCall(method);
    message << nameSpace << key;
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
  };
  const QDBusMessage one =
      call(QStringLiteral("ReadOne"), kAppearance, QStringLiteral("color-scheme"));
  ASSERT_EQ(one.type(), QDBusMessage::ReplyMessage) << one.errorMessage().toStdString();
  // One cast is enough for ReadOne's answer. Read's would need a second to reach the 1u.
  EXPECT_EQ(qvariant_cast<QDBusVariant>(one.arguments().value(0)).variant(), QVariant(1u));
  for (const char *method : {"Read", "ReadOne"})
    for (const auto &[nameSpace, key] : {std::pair{kAppearance, QStringLiteral("contrast")},
                                         std::pair{kGnome, QStringLiteral("color-scheme")}}) {
      SCOPED_TRACE(std::string(method) + " " + nameSpace.toStdString() + " " + key.toStdString());
      const QDBusMessage reply = call(QString::fromLatin1(method), nameSpace, key);
      EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
      EXPECT_EQ(reply.errorName(), testsupport::kPortalNotFound);
    }
  portal_->Start({});
}

using PortalReadAll = OverTheBus;

TEST_F(PortalReadAll, TakesWhatItKnowsAndLeavesTheRest) {
  PortalSettings settings;
  // The contrast is a string on purpose. A value of the wrong type must cost that one preference
  // and not its neighbours, so the scheme and the accent of the same namespace are still expected
  // below.
  settings[kAppearance] = {{QStringLiteral("color-scheme"), QVariant(1u)},
                           {QStringLiteral("contrast"), QVariant(QStringLiteral("high"))},
                           {QStringLiteral("accent-color"), Rgb(1, 0, 0)},
                           {QStringLiteral("reduced-motion"), QVariant(1u)}};
  settings[kGnome] = {{QStringLiteral("high-contrast"), QVariant(true)}};
  // GNOME's interface namespace holds many more keys than the program reads.
  settings[kInterface] = {{QStringLiteral("text-scaling-factor"), QVariant(1.5)},
                          {QStringLiteral("cursor-blink"), QVariant(false)},
                          {QStringLiteral("cursor-blink-time"), QVariant(1200)},
                          {QStringLiteral("cursor-size"), QVariant(24)},
                          {QStringLiteral("font-name"), QVariant(QStringLiteral("Cantarell 11"))},
                          {QStringLiteral("gtk-theme"), QVariant(QStringLiteral("Adwaita"))}};
  const DesktopPreferences read = PreferencesFromReadAll(AsReadAll(settings));
  EXPECT_EQ(read.ColourScheme, TColourSchemePreference::Dark);
  EXPECT_EQ(read.Contrast, std::nullopt);
  EXPECT_EQ(read.GnomeHighContrast, true);
  EXPECT_EQ(read.Accent, QColor(255, 0, 0));
  // Contrast was refused and is unset, so this true comes from GNOME's high-contrast key.
  EXPECT_TRUE(read.HigherContrast());
  EXPECT_EQ(read.TextScale, 1.5);
  EXPECT_EQ(read.CursorBlink, false);
  EXPECT_EQ(read.CursorBlinkTime, 1200);
}

TEST_F(PortalReadAll, RepliesOfAnotherShapeGiveNoPreference) {
  // Each reply breaks the expected nesting of namespace, key and value at another depth: no value,
  // a plain number, a string that merely spells the signature, a map whose namespace holds a
  // number where its keys should be, with one variant layer and with two, and a map from names to
  // string lists.
  for (const QVariant &reply :
       {QVariant(), QVariant(1u), QVariant(QStringLiteral("a{sa{sv}}")),
        AsRead(QVariant::fromValue(QVariantMap{{kAppearance, QVariant(1u)}})),
        AsReadOne(QVariant::fromValue(QVariantMap{{kAppearance, QVariant(1u)}})),
        AsReadOne(QVariant::fromValue(
            QMap<QString, QStringList>{{kAppearance, {QStringLiteral("color-scheme")}}}))}) {
    // An invalid QVariant has no type name to print, hence the check for null.
    SCOPED_TRACE(reply.typeName() != nullptr ? reply.typeName() : "invalid");
    // The whole object is compared, so a reply that is read halfway and leaves a single preference
    // set fails as well.
    EXPECT_EQ(PreferencesFromReadAll(reply), DesktopPreferences{});
  }
}

} // namespace
