// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The shell's window behaviour on the offscreen platform: the error box, the
// reporting of errors that leave event handlers, the show state and the
// reloading of the decimal separator.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gleichung/Exceptions.h>

#include "ErrorBox.h"
#include "MessageBoxWatch.h"
#include "Program.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "window/HandleException.h"

namespace {

// What the user sees in an open message box.
struct SeenBox {
  bool shown = false;
  QString caption;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QString labelText;
  QString accessibleName;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::WindowModality modality = Qt::NonModal;
};

// Once the next box is open: records it in `seen`, runs `whileOpen`, then
// presses OK.
class BoxWatch : public testsupport::MessageBoxWatch {
public:
  explicit BoxWatch(SeenBox &seen, std::function<void(QMessageBox *)> whileOpen = {})
      : MessageBoxWatch([&seen, whileOpen](QMessageBox *box) {
          seen.shown = true;
          seen.caption = box->windowTitle();
          seen.text = box->text();
          seen.format = box->textFormat();
          if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen.labelText = label->text();
          seen.accessibleName = box->accessibleName();
          seen.icon = box->icon();
          seen.buttons = box->standardButtons();
          seen.modality = box->windowModality();
          if (whileOpen)
            whileOpen(box);
        }) {}
};

// A main window with one button, shown and active, as during normal use.
class MainWindowFixture : public testing::Test {
protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle(QStringLiteral("Form1"));
    button_ = new QPushButton(QStringLiteral("Rechnen"), window_.get());
    auto *layout = new QVBoxLayout(window_.get());
    layout->addWidget(button_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  std::unique_ptr<QWidget> window_;
  QPushButton *button_ = nullptr;
};

// The tests are registered with two variables, the offscreen platform and a
// German locale (tests/app/CMakeLists.txt); the second must arrive too. (The
// platform is set again in main(), application_test_main.cpp, for a run by hand.)
TEST(Environment, TheRegisteredLocaleArrives) {
  const char *locale = std::getenv("LC_ALL");
  ASSERT_NE(locale, nullptr) << "LC_ALL is not set";
  EXPECT_STREQ(locale, "de_DE.UTF-8");
}

using ReportErrorTest = MainWindowFixture;

TEST_F(ReportErrorTest, ShowsThePlainMessageWithTitleErrorIconAndOneOkButton) {
  SeenBox seen;
  const BoxWatch watch(seen);
  HandleException(std::make_exception_ptr(gleichung::InvalidFloatError("<b>x</b> &lt;")));

  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.caption, QStringLiteral("Solver"));
  // Markup typed by the user appears literally.
  EXPECT_EQ(seen.text, QStringLiteral("'<b>x</b> &lt;' ist kein gültiger Gleitkommawert."));
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.labelText, seen.text);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
}

// A screen reader says the box's name: it holds the caption and every message,
// also one of a single word, which Orca 48 would not read from the box's label.
TEST_F(ReportErrorTest, NamesTheBoxByCaptionAndMessageForScreenReaders) {
  const std::exception_ptr errors[] = {
      std::make_exception_ptr(gleichung::EOverflow()),
      std::make_exception_ptr(gleichung::InvalidFloatError("x")),
  };
  for (const std::exception_ptr &error : errors) {
    SeenBox seen;
    const BoxWatch watch(seen);
    HandleException(error);
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.text.isEmpty());
    EXPECT_EQ(seen.accessibleName, QStringLiteral("Solver: ") + seen.text);
    EXPECT_EQ(seen.caption, QStringLiteral("Solver")) << "the caption stays as it is";
  }
}

TEST_F(ReportErrorTest, TheMainWindowTakesNoInputWhileTheBoxIsOpenAndIsActiveAfterwards) {
  QSignalSpy clicks(button_, &QPushButton::clicked);
  SeenBox seen;
  const BoxWatch watch(seen, [&](QMessageBox *) {
    // Through the window system, as a person's click and key press arrive.
    QWindow *handle = window_->windowHandle();
    const QPoint centre = button_->mapTo(window_.get(), button_->rect().center());
    QTest::mouseClick(handle, Qt::LeftButton, {}, centre);
    QTest::keyClick(handle, Qt::Key_Space);
  });
  HandleException(std::make_exception_ptr(gleichung::EOverflow()));

  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(QApplication::activeWindow(), window_.get());
  // The same click through the window system works again once the box is closed.
  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                    button_->mapTo(window_.get(), button_->rect().center()));
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ReportErrorTest, AnAbortShowsNothing) {
  // A report shows its box before it returns: nothing is open after the abort.
  // The error after it must show one, the first box seen; every box is closed,
  // so that a box of the abort's cannot hold the test up.
  std::vector<std::string> shown;
  const testsupport::MessageBoxWatch watch(
      [&shown](QMessageBox *box) { shown.push_back(box->text().toStdString()); },
      testsupport::MessageBoxWatch::Open::Shown, testsupport::MessageBoxWatch::Boxes::Every);
  HandleException(std::make_exception_ptr(gleichung::EAbort()));
  EXPECT_EQ(shown, std::vector<std::string>{});
  HandleException(std::make_exception_ptr(gleichung::EOverflow()));
  EXPECT_EQ(shown, std::vector<std::string>{"Gleitkommaüberlauf."});
}

TEST_F(ReportErrorTest, AnEmptyMessageGivesAnEmptyBox) {
  SeenBox seen;
  const BoxWatch watch(seen);
  HandleException(std::make_exception_ptr(gleichung::Exception("")));
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, QString());
  EXPECT_EQ(seen.caption, QStringLiteral("Solver"));
  EXPECT_EQ(seen.accessibleName, QString()) << "named by its caption alone";
}

// An object whose event handling throws whatever it is given.
class ThrowingObject : public QObject {
public:
  std::function<void()> raise;

protected:
  bool event(QEvent *event) override {
    if (event->type() == QEvent::User)
      raise();
    return QObject::event(event);
  }
};

TEST(ErrorsLeavingHandlers, AreReportedAndTheProgramGoesOn) {
  struct Case {
    const char *name;
    std::function<void()> raise;
    QString shown;
  };
  const Case cases[] = {
      {"overflow", [] { throw gleichung::EOverflow(); }, QStringLiteral("Gleitkommaüberlauf.")},
      {"memory", [] { throw std::bad_alloc(); }, QStringLiteral("Zu wenig Arbeitsspeicher.")},
      {"other_error_ending_in_exclamation_mark", [] { throw std::runtime_error("kaputt!"); },
       QStringLiteral("kaputt!")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ThrowingObject target;
    target.raise = c.raise;
    SeenBox seen;
    const BoxWatch watch(seen);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&target, &event);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, c.shown);
  }
}

TEST(ErrorsLeavingHandlers, ThoseHandedOverByControlsAreReportedToo) {
  SeenBox seen;
  const BoxWatch watch(seen);
  RunGuarded([] { throw gleichung::InvalidFloatError(""); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, QStringLiteral("'' ist kein gültiger Gleitkommawert."));
}

struct ShowStateCase {
  const char *name;
  TShowState showState;
  bool maximised;
  bool minimised;
};

class ShowState : public testing::TestWithParam<ShowStateCase> {};

TEST_P(ShowState, DecidesHowTheMainWindowFirstAppears) {
  QWidget window;
  window.resize(200, 100);
  ShowMainWindow(&window, GetParam().showState);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.isMaximized(), GetParam().maximised);
  EXPECT_EQ(window.isMinimized(), GetParam().minimised);

  // Restoring brings the window back in its normal state.
  window.showNormal();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_FALSE(window.isMaximized());
}

const ShowStateCase kShowStates[] = {
    {"maximised_3", TShowState::Maximized, true, false},
    {"minimised_7", TShowState::MinNoActive, false, true},
    {"default_10", TShowState::Default, false, false},
    // Numbers with no name of their own count as the default.
    {"normal_1", TShowState{1}, false, false},
    {"minimised_but_active_2_counts_as_normal", TShowState{2}, false, false},
};

INSTANTIATE_TEST_SUITE_P(States, ShowState, testing::ValuesIn(kShowStates),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(ShowState, NoMainWindowEndsTheLoopAtOnce) {
  EXPECT_EQ(RunEventLoop(nullptr, TShowState::Default), 0);
}

// Restores the environment's locale when the test ends.
class LocaleEnvironment {
public:
  LocaleEnvironment() : saved_(std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "") {}
  ~LocaleEnvironment() { ::setenv("LC_ALL", saved_.c_str(), 1); }
  LocaleEnvironment(const LocaleEnvironment &) = delete;
  LocaleEnvironment &operator=(const LocaleEnvironment &) = delete;

private:
  std::string saved_;
};

// The user's locale changed, as the toolkit hears it from the desktop: the
// platform posts LocaleChange to the application, which hands it to every
// top-level widget without a locale of its own and on down to its children
// (the children first, the window last). Setting a widget's locale tells that
// widget and its children alone; QLocale::setDefault tells no one.
void AnnounceLocaleChange() {
  QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
  QCoreApplication::sendPostedEvents(qApp, QEvent::LocaleChange);
}

// The decimal separator the window reads and writes numbers with now.
std::string SeparatorOf(const TForm1 &window) {
  const gleichung::DecimalSeparator separator = window.DecimalSeparator();
  return std::string(separator.Text());
}

TEST(SettingsChange, TheWindowReadsTheSeparatorAgain) {
  // de_DE writes "1,5" and en-style C writes "1.5": switching between the
  // two shows that the locale is read again.
  LocaleEnvironment restore;
  TForm1 window(96);
  window.SetDecimalSeparator(testsupport::kPoint);

  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  AnnounceLocaleChange();
  EXPECT_EQ(SeparatorOf(window), ",");

  ::setenv("LC_ALL", "C", 1);
  AnnounceLocaleChange();
  EXPECT_EQ(SeparatorOf(window), ".");
}

TEST(SettingsChange, AControlsOwnLocaleIsNoChangeOfTheUsersSettings) {
  LocaleEnvironment restore;
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  TForm1 window(96);
  window.SetDecimalSeparator(testsupport::kPoint);
  // A box given a locale of its own (English writes "1.5") tells that box
  // alone; the user's settings stay as they were.
  window.Edit_a->setLocale(QLocale(QLocale::English));
  EXPECT_EQ(SeparatorOf(window), ".");
  // The window does listen: the desktop's announcement gives it the user's
  // separator, not that of the box.
  AnnounceLocaleChange();
  EXPECT_EQ(SeparatorOf(window), ",");
}

} // namespace
