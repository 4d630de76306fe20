// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The desktop's text size (GNOME's Large Text) and cursor blinking as the
// settings portal states them, on the real window: the text size at start
// and while the window is open, grown uniformly (every place, size and font),
// nothing clipped, scrolling intact; values the program cannot use, and a
// portal that goes away; the error box and an edit box's menu; the caret off,
// on, and at its period. The offscreen platform applies no text size of its
// own, as a Wayland session does not.
#include "ErrorBox.h"
#include "FormFixture.h"
#include "MessageBoxWatch.h"
#include "PortalStandIn.h"
#include "Unit1Layout.h"
#include "look/WindowLook.h"

#include <QFontMetrics>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>

#include <cmath>
#include <limits>
#include <utility>

namespace {

using testsupport::PortalSettings;
using testsupport::PortalStandIn;

const QString kInterface = QString::fromLatin1(kGnomeInterfaceNamespace);
const QString kTextScale = QStringLiteral("text-scaling-factor");
const QString kBlink = QStringLiteral("cursor-blink");
const QString kBlinkTime = QStringLiteral("cursor-blink-time");

// A length of the layout at the factor: rounded to the nearest pixel, halves
// away from zero.
int At(double factor, int length) {
  return static_cast<int>(std::lround(length * factor));
}

// Where a control of the layout table stands at the factor: its edges grown.
QRect Placed(const TControlRow &row, double factor) {
  const int left = At(factor, row.Left);
  const int top = At(factor, row.Top);
  return {left, top, At(factor, row.Left + row.Width) - left,
          At(factor, row.Top + row.Height) - top};
}

// The label in front of each edit box, on the same row.
const std::pair<const char *, const char *> kLabelBeforeBox[] = {
    {"Label_a", "Edit_a"},   {"Label_b", "Edit_b"},   {"Label_c", "Edit_c"},
    {"Label_x1", "Edit_x1"}, {"Label_x2", "Edit_x2"}, {"Label_12", "Edit_x12"},
    {"Label_x", "Edit_x12"},
};

class TextSizeFixture : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    // A test starts the portal first, then the window (OpenForm).
    form.reset();
  }
  void TearDown() override {
    FormFixture::TearDown();
    portal.Stop();
    // The look forgets the portal's preferences once it is gone.
    EXPECT_TRUE(QTest::qWaitFor([] {
      return WindowLook::Instance().Preferences() == DesktopPreferences{} &&
             WindowLook::Instance().TextScale() == 1.0;
    }));
  }

  // Puts the stand-in on the bus and waits until the look has read it.
  void StartPortal(const PortalSettings &settings) {
    WindowLook::Instance(); // made before, so that it finds the portal appearing
    portal.Start(settings);
    // The new stand-in counts its own calls.
    if (!QTest::qWaitFor([&] { return portal.Answered() > 0 && Read(settings); }))
      FailTest("the look did not read the portal's settings");
  }
  // Whether the look holds every valid setting of `settings`.
  static bool Read(const PortalSettings &settings) {
    DesktopPreferences expected;
    for (auto space = settings.cbegin(); space != settings.cend(); ++space)
      for (auto setting = space->cbegin(); setting != space->cend(); ++setting)
        TakePortalSetting(expected, space.key(), setting.key(), setting.value());
    return WindowLook::Instance().Preferences() == expected;
  }
  void StartWithScale(const QVariant &factor) {
    StartPortal({{kInterface, {{kTextScale, factor}}}});
  }
  // A new main window, shown and active, as FormFixture makes it.
  void OpenForm() {
    form = std::make_unique<TForm1>(96);
    form->SetDecimalSeparator(testsupport::kPoint);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
      FailTest("the window did not become active");
  }

  // Changes the factor as the portal does and waits until the window has it.
  void ChangeScale(double factor) {
    portal.Change(kInterface, kTextScale, factor);
    if (!QTest::qWaitFor([&] { return form->TextScale() == factor; }))
      FailTest("the window did not take the factor " + std::to_string(factor));
  }

  // The window as the layout makes it at the factor: outer size, every
  // control's place and size, every font; no text cut by its control.
  void ExpectLaidOutAt(double factor) const {
    SCOPED_TRACE("at " + std::to_string(factor));
    EXPECT_EQ(form->TextScale(), factor);
    // The offscreen platform draws no frame: the outer size is the window's.
    EXPECT_EQ(form->frameGeometry().size(), QSize(At(factor, 696), At(factor, 480)));
    EXPECT_EQ(form->font().pixelSize(), At(factor, 11));
    for (const TControlRow &row : kForm1Controls) {
      SCOPED_TRACE(row.Name);
      const QWidget *control = Control(row.Name);
      const QRect placed = Placed(row, factor);
      EXPECT_EQ(control->pos(), placed.topLeft());
      const QFontMetrics metrics(control->font());
      switch (row.Class) {
      case TControlClass::Label: {
        // Sized to its caption on one line, in its grown font.
        const QString caption = static_cast<const QLabel *>(control)->text();
        EXPECT_EQ(control->font().pixelSize(), At(factor, row.Font.Height));
        EXPECT_EQ(control->size(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
        EXPECT_LE(metrics.boundingRect(caption).width(), control->width() + 1);
        break;
      }
      case TControlClass::Edit:
        // The window's font; its line height and eight thin borders, grown.
        EXPECT_EQ(control->font().pixelSize(), At(factor, 11));
        EXPECT_EQ(control->size(), QSize(placed.width(), metrics.height() + At(factor, 8)));
        break;
      case TControlClass::Button: {
        const QString caption = static_cast<const QPushButton *>(control)->text();
        EXPECT_EQ(control->font().pixelSize(), At(factor, row.Font.Height));
        EXPECT_EQ(control->size(), placed.size());
        // The caption with room to spare on either side, and its line within the height.
        EXPECT_LE(metrics.horizontalAdvance(caption) + 8, control->width());
        EXPECT_LE(metrics.ascent() + metrics.descent(), control->height());
        break;
      }
      }
    }
    // A label never runs into the box it names.
    for (const auto &[label, box] : kLabelBeforeBox) {
      SCOPED_TRACE(label);
      EXPECT_LT(Control(label)->geometry().right(), Control(box)->geometry().left());
    }
    // The scroll range: the right edge of Edit_c, the bottom of the buttons.
    EXPECT_EQ(form->ScrollRange(), QSize(Control("Edit_c")->geometry().right() + 1,
                                         Control("Rechnen")->geometry().bottom() + 1));
    EXPECT_EQ(form->ScrollRange(), QSize(Placed(kForm1Controls[11], factor).right() + 1,
                                         Placed(kForm1Controls[13], factor).bottom() + 1));
    // The scroll bars are set in the scroll area's next turn.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return !form->ScrollBox()->horizontalScrollBar()->isVisible() &&
             !form->ScrollBox()->verticalScrollBar()->isVisible();
    })) << "a scroll bar shows";
  }

  PortalStandIn portal;
};

using TextSize = TextSizeFixture;

TEST_F(TextSize, TheLayoutTableIsWhereEveryGrowthStarts) {
  // The two rows the scroll range is read from, by their names.
  EXPECT_STREQ(kForm1Controls[11].Name, "Edit_c");
  EXPECT_STREQ(kForm1Controls[13].Name, "Rechnen");
  // Worked out by hand at 1.5: Edit_c 512, 136, right edge 569 → 768, 204, 854 (853.5);
  // Rechnen's bottom 361 → 542 (541.5); the large fonts 19 → 29 px (28.5).
  EXPECT_EQ(Placed(kForm1Controls[11], 1.5), QRect(768, 204, 86, 32));
  EXPECT_EQ(Placed(kForm1Controls[13], 1.5).bottom() + 1, 542);
  EXPECT_EQ(At(1.5, 19), 29);
}

TEST_F(TextSize, AtStart) {
  for (const double factor : {1.25, 1.5, 2.0, 0.75}) {
    StartWithScale(factor);
    OpenForm();
    ExpectLaidOutAt(factor);
    form.reset();
  }
}

TEST_F(TextSize, WhileTheWindowIsOpenItGrowsAndShrinksInPlace) {
  StartWithScale(1.0);
  OpenForm();
  ExpectLaidOutAt(1.0);
  const QPoint corner = form->frameGeometry().topLeft();
  // A selection and the focus stay as they were through every change.
  form->Edit_b->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(form->Edit_b->selectedText(), QStringLiteral("0"));
  for (const double factor : {1.25, 1.5, 2.0, 1.0}) {
    ChangeScale(factor);
    ExpectLaidOutAt(factor);
    EXPECT_EQ(form->frameGeometry().topLeft(), corner);
    EXPECT_EQ(Focused(), "Edit_b");
    EXPECT_EQ(form->Edit_b->selectedText(), QStringLiteral("0"));
  }
  // Back at the desktop's own size every control stands exactly in its row.
  for (const TControlRow &row : kForm1Controls) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Control(row.Name)->pos(), QPoint(row.Left, row.Top));
  }
}

TEST_F(TextSize, ScrollingStaysIntactAtTheFactor) {
  StartWithScale(1.5);
  OpenForm();
  // The user makes the window smaller than its controls: the scroll bars
  // show, and a control entered by key is brought into view (a button whole;
  // an edit box shows its caret).
  form->resize(400, 300);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return form->ScrollBox()->horizontalScrollBar()->isVisible(); }));
  EXPECT_TRUE(form->ScrollBox()->verticalScrollBar()->isVisible());
  EXPECT_EQ(form->ScrollBox()->horizontalScrollBar()->maximum(),
            form->ScrollRange().width() - form->ScrollBox()->viewport()->width());
  ASSERT_FALSE(form->ScrollBox()->viewport()->rect().intersects(
      QRect(form->Ende->mapTo(form->ScrollBox()->viewport(), QPoint(0, 0)), form->Ende->size())));
  form->Ende->setFocus(Qt::TabFocusReason);
  const QRect seen = form->ScrollBox()->viewport()->rect();
  const QRect button(form->Ende->mapTo(form->ScrollBox()->viewport(), QPoint(0, 0)),
                     form->Ende->size());
  EXPECT_TRUE(seen.contains(button)) << "Ende is not in view";
}

TEST_F(TextSize, ValuesThatCannotBeUsedLeaveTheDesktopsSize) {
  const struct {
    const char *name;
    QVariant value;
  } cases[] = {
      {"a number of another type", QVariant(2)},
      {"a string", QVariant(QStringLiteral("1.5"))},
      {"above the range", QVariant(3.5)},
      {"below the range", QVariant(0.25)},
      {"not a number", QVariant(std::numeric_limits<double>::quiet_NaN())},
  };
  // At start.
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    StartWithScale(row.value);
    OpenForm();
    ExpectLaidOutAt(1.0);
    form.reset();
  }
  // While the window is open: each takes the window back to the desktop's size.
  StartWithScale(1.0);
  OpenForm();
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    ChangeScale(1.5);
    portal.Change(kInterface, kTextScale, row.value);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->TextScale() == 1.0; }));
    ExpectLaidOutAt(1.0);
  }
}

TEST_F(TextSize, APortalThatGoesAwayTakesItsSizeWithIt) {
  StartWithScale(1.5);
  OpenForm();
  ExpectLaidOutAt(1.5);
  portal.Stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->TextScale() == 1.0; }));
  ExpectLaidOutAt(1.0);
}

// The error box grows its text and buttons with the window, at start and
// while it is open.
TEST_F(TextSize, TheErrorBoxTakesTheSize) {
  StartWithScale(1.0);
  OpenForm();
  struct Seen {
    double points = 0;
    QSize size;
    double pointsAfter = 0;
    QSize sizeAfter;
    double pointsBack = 0;
  } seen;
  testsupport::MessageBoxWatch watch([&](QMessageBox *box) {
    seen.points = box->font().pointSizeF();
    seen.size = box->size();
    portal.Change(kInterface, kTextScale, 1.5);
    (void)QTest::qWaitFor([&] { return box->font().pointSizeF() != seen.points; });
    // The box lays itself out again in the next turns of the event loop.
    (void)QTest::qWaitFor([&] { return box->width() > seen.size.width(); });
    seen.pointsAfter = box->font().pointSizeF();
    seen.sizeAfter = box->size();
    portal.Change(kInterface, kTextScale, 1.0);
    (void)QTest::qWaitFor([&] { return box->font().pointSizeF() == seen.points; });
    seen.pointsBack = box->font().pointSizeF();
  });
  ShowAppMessage(QStringLiteral("'x' ist kein gültiger Gleitkommawert."),
                 QStringLiteral("gleichung"), QMessageBox::Critical, QMessageBox::Ok);
  ASSERT_EQ(watch.Closed(), 1);
  EXPECT_EQ(seen.points, QApplication::font("QMessageBox").pointSizeF());
  EXPECT_DOUBLE_EQ(seen.pointsAfter, seen.points * 1.5);
  EXPECT_GT(seen.sizeAfter.width(), seen.size.width());
  EXPECT_EQ(seen.pointsBack, seen.points);

  // Opened at the factor, it has it from its first frame.
  ChangeScale(2.0);
  double opened = 0;
  testsupport::MessageBoxWatch atTwo([&](QMessageBox *box) { opened = box->font().pointSizeF(); });
  ShowAppMessage(QStringLiteral("Gleitkommaüberlauf."), QStringLiteral("gleichung"),
                 QMessageBox::Critical, QMessageBox::Ok);
  ASSERT_EQ(atTwo.Closed(), 1);
  EXPECT_DOUBLE_EQ(opened, QApplication::font("QMessageBox").pointSizeF() * 2.0);
}

TEST_F(TextSize, AnEditBoxsMenuTakesTheSize) {
  StartWithScale(1.5);
  OpenForm();
  form->Edit_b->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_F10, Qt::ShiftModifier);
  auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  const double points = menu->font().pointSizeF();
  const QSize size = menu->size();
  menu->close();
  EXPECT_DOUBLE_EQ(points, QApplication::font("QMenu").pointSizeF() * 1.5);
  // The same menu at the desktop's size is smaller.
  ChangeScale(1.0);
  Key(Qt::Key_F10, Qt::ShiftModifier);
  menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  const QSize plain = menu->size();
  menu->close();
  EXPECT_GT(size.width(), plain.width());
  EXPECT_GT(size.height(), plain.height());
}

// Counts the repaints of a widget: a blinking caret repaints its box twice
// per period.
class Repaints : public QObject {
public:
  explicit Repaints(QWidget *widget) { widget->installEventFilter(this); }
  int Count() const { return count_; }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      ++count_;
    return false;
  }

private:
  int count_ = 0;
};

using CursorBlinking = TextSizeFixture;

TEST_F(CursorBlinking, OffOnAndItsPeriod) {
  QStyleHints *hints = QGuiApplication::styleHints();
  const int toolkits = hints->cursorFlashTime();
  ASSERT_GT(toolkits, 0) << "the toolkit's own caret does not blink";
  // Blinking off: the caret stays.
  StartPortal({{kInterface, {{kBlink, false}, {kBlinkTime, 200}}}});
  OpenForm();
  EXPECT_EQ(hints->cursorFlashTime(), 0);
  form->Edit_b->setFocus(Qt::TabFocusReason);
  form->Edit_b->deselect(); // the caret shows beside an unselected text
  Repaints repaints(form->Edit_b);
  // Five periods go by on a clock of their own, without a repaint (after the
  // one the new selection asked for).
  int ticks = 0;
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
  clock.start(200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }));
  const int before = repaints.Count();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 6; }));
  EXPECT_EQ(repaints.Count(), before) << "the caret blinks while blinking is off";

  // On again, at its period: the caret repaints its box twice per period.
  portal.Change(kInterface, kBlink, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hints->cursorFlashTime() == 200; }));
  const int on = repaints.Count();
  ticks = 0;
  ASSERT_TRUE(QTest::qWaitFor([&] { return repaints.Count() >= on + 6; }));
  // Six repaints take three periods of 200 ms: far fewer than at the toolkit's own period.
  EXPECT_LE(ticks, 3 * toolkits / 200 - 1);

  // A period alone, and a value of the wrong type.
  portal.Change(kInterface, kBlinkTime, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hints->cursorFlashTime() == 800; }));
  portal.Change(kInterface, kBlinkTime, QStringLiteral("200"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return hints->cursorFlashTime() == toolkits; }));
  portal.Change(kInterface, kBlink, 0u);
  portal.Change(kInterface, kBlinkTime, 500);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hints->cursorFlashTime() == 500; }));
  // Gone with the portal: the toolkit's own blinking again.
  portal.Stop();
  EXPECT_TRUE(QTest::qWaitFor([&] { return hints->cursorFlashTime() == toolkits; }));
}

} // namespace
