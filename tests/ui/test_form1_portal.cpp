// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The window under the preferences the settings portal states, judged on the
// pixels of the real window: dark, light, higher contrast (by the portal's
// contrast key, or GNOME's key where there is none), both together, an
// accent colour; values it cannot use; a change while the window is open; a
// portal that appears later, answers late or never; no bus at all. And the
// error box, which takes the window's scheme. Nothing of it is printed.
#include "ErrorBox.h"
#include "FormFixture.h"
#include "MessageBoxWatch.h"
#include "PixelContrast.h"
#include "PortalStandIn.h"
#include "look/SettingsPortal.h"
#include "look/WindowLook.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

namespace {

using pixels::Contrast;
using pixels::Luminance;
using pixels::Measure;
using testsupport::PortalRgb;
using testsupport::PortalSettings;
using testsupport::PortalStandIn;

const QString kAppearance = QString::fromLatin1(kAppearanceNamespace);
const QString kGnome = QString::fromLatin1(kGnomeA11yNamespace);
const QString kColourScheme = QStringLiteral("color-scheme");
const QString kContrast = QStringLiteral("contrast");
const QString kAccent = QStringLiteral("accent-color");
const QString kHighContrast = QStringLiteral("high-contrast");

// Below this luminance a colour is dark.
constexpr double kDarkBelow = 0.18;
// The window's background as the toolkit's own palette gives it (the usual
// light blue), unchanged where the portal states nothing the window can use.
QColor ToolkitBackground() {
  return ColorToRGB(clGradientActiveCaption, QApplication::palette());
}
// How long a change may take to show.
constexpr int kWithinMs = 1000;
// How long the start may take. The fault this catches is a start that waits
// for the bus's default timeout of 25 s; the start itself waits 150 ms at
// most, and takes well under a second under the sanitizers on a busy
// two-core machine.
constexpr qint64 kBusDefaultTimeoutMs = 25000;
constexpr qint64 kStartWithinMs = kBusDefaultTimeoutMs / 5;

// Every message the toolkit or the program logs while one is alive.
class LogCapture {
public:
  LogCapture() {
    lines_ = &captured_;
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { *lines_ << text; });
  }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    lines_ = nullptr;
  }
  QString Lines() const { return captured_.join(u'\n'); }

private:
  static inline QStringList *lines_ = nullptr;
  QStringList captured_;
  QtMessageHandler previous_;
};

QImage OnScreen(QWidget *window) {
  return window->screen()
      ->grabWindow(window->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// An empty stretch of the client area, left of the title.
QRect Background(const QWidget *window, const TForm1 &form) {
  return QRect(form.ClientArea()->mapTo(window, QPoint(8, 8)), QSize(100, 24));
}

QRect AreaOf(const QWidget *window, const QWidget *control, int inset = 0) {
  return QRect(control->mapTo(window, QPoint(0, 0)), control->size())
      .adjusted(inset, inset, -inset, -inset);
}

// The pixel one above the top edge of `control`, in its middle.
QRgb JustAbove(const QImage &picture, const QWidget *window, const QWidget *control, int rows) {
  const QPoint top = control->mapTo(window, QPoint(control->width() / 2, 0));
  return picture.pixel(top.x(), top.y() - rows) | 0xFF000000u;
}

// The program's look follows the stand-in portal: started (with the
// settings of a test), changed and ended by the tests.
class PortalFixture : public FormFixture {
protected:
  void SetUp() override {
    // Not the form's yet: a test starts the portal first, then the window.
  }
  void TearDown() override {
    FormFixture::TearDown();
    portal.Stop();
    // The look forgets the portal's preferences once it is gone.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return WindowLook::Instance().Preferences() == DesktopPreferences{}; }));
  }

  // Puts the stand-in on the bus (again, under a new name, if it was there)
  // and waits until the look has read it. What the stand-in sends from then on
  // reaches the look after its answer.
  void StartPortal(const PortalSettings &settings, const DesktopPreferences &expected) {
    WindowLook::Instance(); // made before, so that it finds the portal appearing
    portal.Start(settings);
    if (!QTest::qWaitFor([&] {
          return portal.Answered() > 0 && WindowLook::Instance().Preferences() == expected;
        }))
      FailTest("the look did not read the portal's settings");
  }
  void OpenForm() { FormFixture::SetUp(); }

  QImage Picture() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QRgb BackgroundColour(const QImage &picture) const {
    return Measure(picture, Background(form.get(), *form)).background;
  }
  // Waits until the window shows a background for which `good` holds, for
  // one second at most.
  template <class Good> bool BackgroundBecomes(Good good) const {
    return QTest::qWaitFor([&] { return good(BackgroundColour(OnScreen(form.get()))); }, kWithinMs);
  }

  PortalStandIn portal;
};

struct Preference {
  const char *name;
  PortalSettings settings;
  DesktopPreferences read; // what the look takes from them
  enum Look { Light, Dark, HighContrastLight, HighContrastDark, Accent } look;
};

// The preferences in words, for a failure's message. (A PrintTo would have
// to be seen by every test file that prints them, or the linker may take
// another file's printer.)
std::string Describe(const DesktopPreferences &preferences) {
  const auto flag = [](std::optional<bool> value) {
    return value.has_value() ? (*value ? "1" : "0") : "unset";
  };
  return "scheme " + std::to_string(static_cast<int>(preferences.ColourScheme)) + ", contrast " +
         flag(preferences.Contrast) + ", GNOME high contrast " +
         flag(preferences.GnomeHighContrast) + ", accent " +
         (preferences.Accent.has_value() ? preferences.Accent->name().toStdString() : "unset");
}

void PrintTo(const Preference &row, std::ostream *out) {
  *out << row.name;
}

DesktopPreferences Read(TColourSchemePreference scheme, std::optional<bool> contrast = {},
                        std::optional<bool> gnome = {}, std::optional<QColor> accent = {}) {
  DesktopPreferences preferences;
  preferences.ColourScheme = scheme;
  preferences.Contrast = contrast;
  preferences.GnomeHighContrast = gnome;
  preferences.Accent = accent;
  return preferences;
}

using S = TColourSchemePreference;
const QColor kRed(0xCC, 0x33, 0x33);

const Preference kPreferences[] = {
    {"dark", {{kAppearance, {{kColourScheme, 1u}}}}, Read(S::Dark), Preference::Dark},
    {"light", {{kAppearance, {{kColourScheme, 2u}}}}, Read(S::Light), Preference::Light},
    {"no_preference", {{kAppearance, {{kColourScheme, 0u}}}}, Read(S::None), Preference::Light},
    {"higher_contrast",
     {{kAppearance, {{kContrast, 1u}}}},
     Read(S::None, true),
     Preference::HighContrastLight},
    {"gnome_high_contrast_without_contrast_key",
     {{kAppearance, {{kColourScheme, 0u}}}, {kGnome, {{kHighContrast, true}}}},
     Read(S::None, {}, true),
     Preference::HighContrastLight},
    {"contrast_key_outranks_gnomes",
     {{kAppearance, {{kContrast, 0u}}}, {kGnome, {{kHighContrast, true}}}},
     Read(S::None, false, true),
     Preference::Light},
    {"dark_and_higher_contrast",
     {{kAppearance, {{kColourScheme, 1u}, {kContrast, 1u}}}},
     Read(S::Dark, true),
     Preference::HighContrastDark},
    {"dark_and_gnome_high_contrast",
     {{kAppearance, {{kColourScheme, 1u}}}, {kGnome, {{kHighContrast, true}}}},
     Read(S::Dark, {}, true),
     Preference::HighContrastDark},
    {"accent",
     {{kAppearance, {{kAccent, QVariant::fromValue(PortalRgb{0.8, 0.2, 0.2})}}}},
     Read(S::None, {}, {}, kRed),
     Preference::Accent},
    {"wrong_types",
     {{kAppearance,
       {{kColourScheme, QStringLiteral("prefer-dark")},
        {kContrast, true},
        {kAccent, QStringLiteral("#ff0000")}}},
      {kGnome, {{kHighContrast, 1u}}}},
     Read(S::None),
     Preference::Light},
    {"unknown_keys",
     {{kAppearance, {{QStringLiteral("reduced-motion"), 1u}}},
      {QStringLiteral("org.example.elsewhere"), {{kColourScheme, 1u}}}},
     Read(S::None),
     Preference::Light},
};

class UnderPortal : public PortalFixture, public ::testing::WithParamInterface<Preference> {};

// Started with the preference on, the window's very first picture shows it:
// no event is processed between making the window and taking its picture.
TEST_P(UnderPortal, TheFirstFrameIsInTheScheme) {
  const Preference &row = GetParam();
  StartPortal(row.settings, row.read);
  TForm1 fresh(96);
  const QImage first = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb background = Measure(first, Background(&fresh, fresh)).background;
  switch (row.look) {
  case Preference::Light:
    EXPECT_EQ(QColor(background), ToolkitBackground()) << QColor(background).name().toStdString();
    break;
  case Preference::Dark:
    EXPECT_LT(Luminance(background), kDarkBelow) << QColor(background).name().toStdString();
    break;
  case Preference::HighContrastLight:
    EXPECT_EQ(QColor(background), QColor(Qt::white));
    break;
  case Preference::HighContrastDark:
    EXPECT_EQ(QColor(background), QColor(Qt::black));
    break;
  case Preference::Accent:
    // The tint comes from the accent: red over white.
    EXPECT_GT(qRed(background), qBlue(background) + 40) << QColor(background).name().toStdString();
    break;
  }
}

// Every text readable (7 : 1 in high contrast), the boxes and buttons framed
// in high contrast, the focus ring at 3 : 1 on the background, the selection
// readable; with an accent, the ring and the selection in its hue.
TEST_P(UnderPortal, TextFocusAndSelectionStandOut) {
  const Preference &row = GetParam();
  StartPortal(row.settings, row.read);
  OpenForm();
  form->Rechnen->click(); // Meldung shows "Gleichung ist für jedes x erfüllt"
  ASSERT_TRUE(form->Meldung->isVisible());
  form->Edit_a->setFocus(Qt::TabFocusReason);
  const QImage picture = Picture();
  const QRgb background = BackgroundColour(picture);
  const bool highContrast =
      row.look == Preference::HighContrastLight || row.look == Preference::HighContrastDark;
  const double readable = highContrast ? 7.0 : 4.5;
  for (const QWidget *control : std::initializer_list<const QWidget *>{
           form->Titel1, form->Label_a, form->Edit_b, form->Meldung, form->neu, form->Ende}) {
    const bool label = qobject_cast<const TLabel *>(control) != nullptr;
    const pixels::Ink ink = Measure(picture, AreaOf(form.get(), control, label ? 0 : 3));
    EXPECT_GE(ink.contrast, readable)
        << control->objectName().toStdString() << ": " << QColor(ink.ink).name().toStdString()
        << " on " << QColor(ink.background).name().toStdString();
  }
  // Edit_b is not focused: just above it its frame in the text colour (high
  // contrast), else the background.
  const QRgb text = form->palette().color(QPalette::Active, QPalette::Text).rgb() | 0xFF000000u;
  EXPECT_EQ(QColor(JustAbove(picture, form.get(), form->Edit_b, 1)),
            QColor(highContrast ? text : background));
  // Edit_a is: its ring stands out.
  const QRgb ring = JustAbove(picture, form.get(), form->Edit_a, highContrast ? 2 : 1);
  EXPECT_GE(Contrast(ring, background), 3.0) << QColor(ring).name().toStdString();

  form->Edit_a->setText(QStringLiteral("-12345,678"));
  form->Edit_a->selectAll();
  const QImage box = form->Edit_a->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const pixels::Ink selected = Measure(box, box.rect().adjusted(4, 4, -4, -4));
  EXPECT_GE(selected.contrast, 4.5) << QColor(selected.ink).name().toStdString() << " on "
                                    << QColor(selected.background).name().toStdString();
  if (row.look == Preference::Accent) {
    for (const QRgb accented : {ring, selected.background}) {
      EXPECT_GT(qRed(accented), qGreen(accented) + 40) << QColor(accented).name().toStdString();
      EXPECT_GT(qRed(accented), qBlue(accented) + 40) << QColor(accented).name().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Form1, UnderPortal, ::testing::ValuesIn(kPreferences),
                         [](const auto &row) { return std::string(row.param.name); });

using PortalChange = PortalFixture;

// The user flips the switches while the window is open: each change shows
// within a second, the way back too; a value of the wrong type is no
// preference.
TEST_F(PortalChange, RepaintsTheWindowAtOnce) {
  StartPortal({{kAppearance, {{kColourScheme, 0u}}}}, Read(S::None));
  OpenForm();
  ASSERT_EQ(QColor(BackgroundColour(OnScreen(form.get()))), ToolkitBackground());

  const struct {
    const char *name;
    QString nameSpace, key;
    QVariant value;
    std::function<bool(QRgb)> shows;
  } steps[] = {
      {"dark", kAppearance, kColourScheme, 1u, [](QRgb c) { return Luminance(c) < kDarkBelow; }},
      {"dark, higher contrast", kAppearance, kContrast, 1u,
       [](QRgb c) { return QColor(c) == QColor(Qt::black); }},
      {"light, higher contrast", kAppearance, kColourScheme, 2u,
       [](QRgb c) { return QColor(c) == QColor(Qt::white); }},
      {"light", kAppearance, kContrast, 0u,
       [](QRgb c) { return QColor(c) == ToolkitBackground(); }},
      {"dark again", kAppearance, kColourScheme, 1u,
       [](QRgb c) { return Luminance(c) < kDarkBelow; }},
      {"a string for the scheme", kAppearance, kColourScheme, QStringLiteral("dark"),
       [](QRgb c) { return QColor(c) == ToolkitBackground(); }},
      {"GNOME's high contrast, no contrast key", kGnome, kHighContrast, true,
       [](QRgb c) { return QColor(c) == QColor(Qt::white); }},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.name);
    // GNOME's key counts only where the portal has no contrast key.
    if (step.nameSpace == kGnome)
      StartPortal({{kAppearance, {}}, {kGnome, {{kHighContrast, false}}}},
                  Read(S::None, {}, false));
    portal.Change(step.nameSpace, step.key, step.value);
    EXPECT_TRUE(BackgroundBecomes(step.shows))
        << QColor(BackgroundColour(OnScreen(form.get()))).name().toStdString();
  }
}

using PortalPresence = PortalFixture;

// Without a portal the window is as it always was; a portal that appears
// later is read, and followed from then on.
TEST_F(PortalPresence, APortalThatAppearsLaterIsFollowed) {
  LogCapture log;
  OpenForm();
  ASSERT_EQ(QColor(BackgroundColour(OnScreen(form.get()))), ToolkitBackground());
  portal.Start({{kAppearance, {{kColourScheme, 1u}}}});
  EXPECT_TRUE(BackgroundBecomes([](QRgb c) { return Luminance(c) < kDarkBelow; }));
  portal.Change(kAppearance, kContrast, 1u);
  EXPECT_TRUE(BackgroundBecomes([](QRgb c) { return QColor(c) == QColor(Qt::black); }));
  // The portal ends: its preferences go with it.
  portal.Stop();
  EXPECT_TRUE(BackgroundBecomes([](QRgb c) { return QColor(c) == ToolkitBackground(); }));
  EXPECT_EQ(log.Lines().toStdString(), "");
}

// Another program of the session, on a connection of its own.
class Intruder {
public:
  Intruder()
      : bus_(QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                           kName)) {
    if (!bus_.isConnected())
      FailTest("the intruder could not connect to the tests' session bus");
  }
  ~Intruder() { QDBusConnection::disconnectFromBus(kName); }

  // Sends SettingChanged with the portal's path and interface.
  void Says(const QString &nameSpace, const QString &key, const QVariant &value) {
    Send(testsupport::SettingChangedSignal(nameSpace, key, value));
  }
  // Tells the program, as the bus would, that the portal's name is now its own.
  void ClaimsThePortal() {
    QDBusMessage claim = QDBusMessage::createTargetedSignal(
        QDBusConnection::sessionBus().baseService(), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"));
    claim << QString::fromLatin1(SettingsPortal::kService) << QString() << bus_.baseService();
    Send(claim);
  }

private:
  // Returns once the bus has passed `message` on: the bus handles a
  // connection's messages in order, so once it has answered a call sent after
  // it, `message` is on its way to the program, ahead of anything the portal
  // sends later.
  void Send(const QDBusMessage &message) {
    bus_.send(message);
    const QDBusReply<bool> answer =
        bus_.interface()->isServiceRegistered(QString::fromLatin1(SettingsPortal::kService));
    if (!answer.isValid())
      FailTest("the bus did not answer the intruder");
  }

  static inline const QString kName = QStringLiteral("intruder");
  QDBusConnection bus_;
};

using PortalSignals = PortalFixture;

// Any program of the session can send SettingChanged with the portal's path
// and interface, and claim to the program that it owns the portal's name now;
// only the portal's own signals count, also once the portal started again
// under a new name.
TEST_F(PortalSignals, OnlyThePortalsOwnCount) {
  Intruder intruder;
  OpenForm();
  for (const char *portalNow : {"the portal", "the portal started again"}) {
    SCOPED_TRACE(portalNow);
    StartPortal({{kAppearance, {{kColourScheme, 0u}}}}, Read(S::None));
    intruder.ClaimsThePortal();
    intruder.Says(kAppearance, kColourScheme, 1u);
    intruder.Says(kAppearance, kContrast, 1u);
    intruder.Says(kGnome, kHighContrast, true);
    portal.Change(kAppearance, kAccent, QVariant::fromValue(PortalRgb{0.8, 0.2, 0.2}));
    // The portal's change arrives after the intruder's and shows; theirs do not.
    EXPECT_TRUE(
        QTest::qWaitFor([] { return WindowLook::Instance().Preferences().Accent.has_value(); }));
    const DesktopPreferences expected = Read(S::None, {}, {}, kRed);
    EXPECT_TRUE(WindowLook::Instance().Preferences() == expected)
        << Describe(WindowLook::Instance().Preferences()) << " instead of " << Describe(expected);
    EXPECT_TRUE(BackgroundBecomes([](QRgb c) { return qRed(c) > qBlue(c) + 40; }))
        << QColor(BackgroundColour(OnScreen(form.get()))).name().toStdString();
  }
}

// The start waits for the portal within its bound, and a missing bus or
// portal costs no wait and prints nothing. Whatever the portal answered, or
// if it never did, its own signals are followed from then on.
TEST(PortalStart, BoundedAndSilent) {
  PortalStandIn portal;
  const struct {
    const char *name;
    std::optional<PortalStandIn::Answer> answer; // no portal at all
    int lateMs;
    // Read at start, and once a late answer came.
    TColourSchemePreference atStart, later;
  } cases[] = {
      {"no portal", std::nullopt, 0, S::None, S::None},
      {"answers at once", PortalStandIn::Answer::AtOnce, 0, S::Dark, S::Dark},
      {"answers after 600 ms", PortalStandIn::Answer::Late, 600, S::None, S::Dark},
      {"never answers", PortalStandIn::Answer::Never, 0, S::None, S::None},
      {"answers with a string", PortalStandIn::Answer::WithAString, 0, S::None, S::None},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    if (row.answer.has_value())
      portal.Start({{kAppearance, {{kColourScheme, 1u}}}}, *row.answer, row.lateMs);
    else
      portal.Stop();
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    const SettingsPortal reader(QDBusConnection::sessionBus());
    const qint64 took = clock.elapsed();
    EXPECT_LT(took, kStartWithinMs) << took << " ms";
    EXPECT_EQ(reader.Preferences().ColourScheme, row.atStart);
    if (row.later != row.atStart) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return reader.Preferences().ColourScheme == row.later; }));
    }
    if (row.answer.has_value()) {
      portal.Change(kAppearance, kContrast, 1u);
      EXPECT_TRUE(QTest::qWaitFor([&] { return reader.Preferences().Contrast == true; }));
      EXPECT_EQ(reader.Preferences().ColourScheme, row.later);
    }
    EXPECT_EQ(log.Lines().toStdString(), "");
  }
  EXPECT_LE(SettingsPortal::kStartTimeoutMs, 200);
}

// A portal that answers late and gives way to another before it answered:
// its answer comes after the new portal's, and is old.
TEST(PortalStart, TheAnswerOfAReplacedPortalIsOld) {
  PortalStandIn portal;
  constexpr int kLateMs = 1000;
  portal.Start({{kAppearance, {{kColourScheme, 1u}}}}, PortalStandIn::Answer::Late, kLateMs);
  const SettingsPortal reader(QDBusConnection::sessionBus()); // asks again once it waited
  portal.GiveWayTo({{kAppearance, {{kColourScheme, 2u}}}});
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.Preferences().ColourScheme == S::Light; }));
  // The one before has answered both questions, and the bus passed them on
  // before the new portal's change.
  ASSERT_TRUE(QTest::qWaitFor([&] { return portal.FormerAnswered() == 2; }, 5 * kLateMs));
  portal.FlushFormer();
  portal.Change(kAppearance, kContrast, 1u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.Preferences().Contrast == true; }));
  EXPECT_EQ(reader.Preferences().ColourScheme, S::Light);
}

TEST(PortalStart, WithoutASessionBus) {
  QTemporaryDir nowhere;
  LogCapture log;
  QElapsedTimer clock;
  clock.start();
  {
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + nowhere.filePath(QStringLiteral("no-bus")),
        QStringLiteral("no-bus"));
    const SettingsPortal reader(none);
    EXPECT_EQ(reader.Preferences(), DesktopPreferences{});
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
  EXPECT_LT(clock.elapsed(), kStartWithinMs) << clock.elapsed() << " ms";
  EXPECT_EQ(log.Lines().toStdString(), "");
}

using MenuUnderPortal = PortalFixture;

// An edit box's menu opens in the window's scheme too.
TEST_F(MenuUnderPortal, TakesTheWindowsScheme) {
  StartPortal({{kAppearance, {{kColourScheme, 1u}}}}, Read(S::Dark));
  OpenForm();
  form->Edit_b->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_F10, Qt::ShiftModifier);
  QWidget *menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  const QImage picture = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const pixels::Ink ink = Measure(picture, picture.rect().adjusted(2, 2, -2, -2));
  menu->close();
  EXPECT_LT(Luminance(ink.background), kDarkBelow) << QColor(ink.background).name().toStdString();
  EXPECT_GE(ink.contrast, 4.5);
}

using ErrorBoxUnderPortal = PortalFixture;

// The error box takes the window's scheme, which the toolkit's palette does
// not have, and follows a change while it is open.
TEST_F(ErrorBoxUnderPortal, TakesTheWindowsScheme) {
  StartPortal({{kAppearance, {{kContrast, 1u}}}}, Read(S::None, true));
  OpenForm();
  struct Seen {
    QRgb background = 0;
    double textContrast = 0;
    QRgb afterChange = 0;
  } seen;
  const auto measure = [](QMessageBox *box) {
    const QImage picture = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return Measure(picture, picture.rect());
  };
  testsupport::MessageBoxWatch watch([&](QMessageBox *box) {
    const pixels::Ink ink = measure(box);
    seen.background = ink.background;
    seen.textContrast = ink.contrast;
    portal.Change(kAppearance, kColourScheme, 1u);
    (void)QTest::qWaitFor([&] { return QColor(measure(box).background) == QColor(Qt::black); },
                          kWithinMs);
    seen.afterChange = measure(box).background;
  });
  ShowAppMessage(QStringLiteral("'x' ist kein gültiger Gleitkommawert."),
                 QStringLiteral("gleichung"), QMessageBox::Critical, QMessageBox::Ok);
  ASSERT_EQ(watch.Closed(), 1);
  EXPECT_EQ(QColor(seen.background), QColor(Qt::white));
  EXPECT_GE(seen.textContrast, 7.0);
  EXPECT_EQ(QColor(seen.afterChange), QColor(Qt::black));
}

// Without a portal too: a high-contrast theme by its name (GTK_THEME here,
// XSETTINGS on a desktop) gives the error box the window's black on white,
// where the toolkit's palette stays light grey.
TEST_F(ErrorBoxUnderPortal, TakesTheThemesHighContrast) {
  qputenv("GTK_THEME", "HighContrast");
  QEvent themeChange(QEvent::ThemeChange); // as the toolkit tells every window
  QCoreApplication::sendEvent(qApp, &themeChange);
  ASSERT_TRUE(QTest::qWaitFor([] { return WindowLook::Instance().HighContrast(); }));
  OpenForm();
  QRgb background = 0;
  double textContrast = 0;
  testsupport::MessageBoxWatch watch([&](QMessageBox *box) {
    const QImage picture = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const pixels::Ink ink = Measure(picture, picture.rect());
    background = ink.background;
    textContrast = ink.contrast;
  });
  ShowAppMessage(QStringLiteral("Gleitkommaüberlauf."), QStringLiteral("gleichung"),
                 QMessageBox::Critical, QMessageBox::Ok);
  qunsetenv("GTK_THEME");
  QCoreApplication::sendEvent(qApp, &themeChange);
  ASSERT_TRUE(QTest::qWaitFor([] { return !WindowLook::Instance().HighContrast(); }));
  ASSERT_EQ(watch.Closed(), 1);
  EXPECT_EQ(QColor(background), QColor(Qt::white));
  EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_GE(textContrast, 7.0);
}

} // namespace
