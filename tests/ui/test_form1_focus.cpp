// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Focus and keys of the main window: the key table, the tab cycles, the
// selection on entering an edit box, and what happens when the focused
// control disappears.
#include "FormFixture.h"

#include <QScrollArea>

#include <vector>

namespace {

// One row of the key table: focus a control (nullptr: the window itself),
// press a key, and see where the focus is and which buttons were pressed.
struct KeyCase {
  const char *name;
  const char *start;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char *focusAfter;
  const char *pressed; // the button clicked, or "" for none
};

void PrintTo(const KeyCase &row, std::ostream *out) {
  *out << row.name;
}

class KeyTable : public FormFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, FocusAndPresses) {
  const KeyCase &row = GetParam();
  QSignalSpy ende(form->Ende, &QAbstractButton::clicked);
  QSignalSpy rechnen(form->Rechnen, &QAbstractButton::clicked);
  if (row.start != nullptr)
    Control(row.start)->setFocus();
  else
    form->setFocus();
  ASSERT_EQ(Focused(), row.start ? row.start : "Form1");

  Key(row.key, row.modifiers);

  if (std::string(row.pressed) == "Ende") {
    // Ende closes the window, so nothing holds the focus any more.
    EXPECT_EQ(ende.count(), 1);
    EXPECT_FALSE(form->isVisible());
  } else {
    EXPECT_EQ(Focused(), row.focusAfter);
    EXPECT_EQ(ende.count(), 0);
  }
  EXPECT_EQ(rechnen.count(), std::string(row.pressed) == "Rechnen" ? 1 : 0);
}

constexpr auto None = Qt::NoModifier;
const KeyCase kKeyCases[] = {
    {"Tab_EditA_to_EditB", "Edit_a", Qt::Key_Tab, None, "Edit_b", ""},
    {"Tab_EditC_to_Rechnen", "Edit_c", Qt::Key_Tab, None, "Rechnen", ""},
    {"Tab_Ende_wraps_to_EditA", "Ende", Qt::Key_Tab, None, "Edit_a", ""},
    {"ShiftTab_EditA_wraps_to_Ende", "Edit_a", Qt::Key_Tab, Qt::ShiftModifier, "Ende", ""},
    {"Backtab_Rechnen_to_EditC", "Rechnen", Qt::Key_Backtab, Qt::ShiftModifier, "Edit_c", ""},
    {"Tab_from_no_control_starts_at_0", nullptr, Qt::Key_Tab, None, "Edit_a", ""},
    {"ShiftTab_from_no_control_starts_at_last", nullptr, Qt::Key_Tab, Qt::ShiftModifier, "Ende",
     ""},
    {"Right_on_Ende_wraps_to_EditA", "Ende", Qt::Key_Right, None, "Edit_a", ""},
    {"Down_on_Ende_wraps_to_EditA", "Ende", Qt::Key_Down, None, "Edit_a", ""},
    {"Left_on_Rechnen_to_EditC", "Rechnen", Qt::Key_Left, None, "Edit_c", ""},
    {"Up_on_Rechnen_to_EditC", "Rechnen", Qt::Key_Up, None, "Edit_c", ""},
    {"Right_on_Rechnen_to_Ende", "Rechnen", Qt::Key_Right, None, "Ende", ""},
    {"Left_in_EditB_stays", "Edit_b", Qt::Key_Left, None, "Edit_b", ""},
    {"Right_in_EditB_stays", "Edit_b", Qt::Key_Right, None, "Edit_b", ""},
    {"Up_in_EditB_stays", "Edit_b", Qt::Key_Up, None, "Edit_b", ""},
    {"Down_in_EditB_stays", "Edit_b", Qt::Key_Down, None, "Edit_b", ""},
    // Rechnen hides itself when pressed: the window keeps the focus.
    {"Enter_on_Rechnen_presses_it", "Rechnen", Qt::Key_Return, None, "Form1", "Rechnen"},
    {"KeypadEnter_on_Rechnen_presses_it", "Rechnen", Qt::Key_Enter, Qt::KeypadModifier, "Form1",
     "Rechnen"},
    {"ShiftEnter_on_Rechnen_nothing", "Rechnen", Qt::Key_Return, Qt::ShiftModifier, "Rechnen", ""},
    {"CtrlEnter_on_Rechnen_nothing", "Rechnen", Qt::Key_Return, Qt::ControlModifier, "Rechnen", ""},
    {"AltEnter_on_Rechnen_nothing", "Rechnen", Qt::Key_Return, Qt::AltModifier, "Rechnen", ""},
    {"Space_on_Rechnen_presses_it", "Rechnen", Qt::Key_Space, None, "Form1", "Rechnen"},
    {"Enter_on_Ende_closes", "Ende", Qt::Key_Return, None, "", "Ende"},
    {"Space_on_Ende_closes", "Ende", Qt::Key_Space, None, "", "Ende"},
    {"Enter_in_EditB_nothing", "Edit_b", Qt::Key_Return, None, "Edit_b", ""},
    {"Esc_in_EditA_nothing", "Edit_a", Qt::Key_Escape, None, "Edit_a", ""},
    {"Esc_on_Rechnen_nothing", "Rechnen", Qt::Key_Escape, None, "Rechnen", ""},
    {"Esc_on_the_window_nothing", nullptr, Qt::Key_Escape, None, "Form1", ""},
    {"AltR_on_EditA_nothing", "Edit_a", Qt::Key_R, Qt::AltModifier, "Edit_a", ""},
    {"AltE_on_Rechnen_nothing", "Rechnen", Qt::Key_E, Qt::AltModifier, "Rechnen", ""},
};

INSTANTIATE_TEST_SUITE_P(Form1, KeyTable, ::testing::ValuesIn(kKeyCases),
                         [](const auto &row) { return std::string(row.param.name); });

using Focus = FormFixture;

class TabCycle : public FormFixture {
protected:
  std::vector<std::string> Press(Qt::KeyboardModifiers modifiers, int steps) const {
    std::vector<std::string> seen;
    for (int i = 0; i < steps; ++i) {
      Key(Qt::Key_Tab, modifiers);
      seen.push_back(Focused());
    }
    return seen;
  }
};

TEST_F(TabCycle, InputStateSkipsHiddenControls) {
  using V = std::vector<std::string>;
  const V forward = Press(Qt::NoModifier, 5);
  EXPECT_EQ(forward, (V{"Edit_b", "Edit_c", "Rechnen", "Ende", "Edit_a"}));
  const V backward = Press(Qt::ShiftModifier, 5);
  EXPECT_EQ(backward, (V{"Ende", "Rechnen", "Edit_c", "Edit_b", "Edit_a"}));
}

TEST_F(TabCycle, WithTwoRootsShown) {
  using V = std::vector<std::string>;
  ShowTwoRoots();
  form->Edit_a->setFocus();
  const V forward = Press(Qt::NoModifier, 7);
  EXPECT_EQ(forward, (V{"Edit_b", "Edit_c", "neu", "Ende", "Edit_x2", "Edit_x1", "Edit_a"}));
  const V backward = Press(Qt::ShiftModifier, 3);
  EXPECT_EQ(backward, (V{"Edit_x1", "Edit_x2", "Ende"}));
  // From a focused button the arrows walk the same cycle.
  Key(Qt::Key_Down);
  EXPECT_EQ(Focused(), "Edit_x2");
}

TEST_F(Focus, EnteringAnEditBoxByAnyMeansButALeftClickSelectsAll) {
  form->Edit_b->setText("123");
  form->Edit_c->setText("456");

  Key(Qt::Key_Tab); // key
  EXPECT_EQ(Focused(), "Edit_b");
  EXPECT_EQ(form->Edit_b->selectedText(), "123");

  Click(form->Edit_c, Qt::LeftButton, QPoint(3, 10)); // left click: caret, no selection
  EXPECT_EQ(Focused(), "Edit_c");
  EXPECT_FALSE(form->Edit_c->hasSelectedText());
  EXPECT_EQ(form->Edit_c->cursorPosition(), 0);

  Click(form->Edit_b, Qt::RightButton);              // another button selects like a key
  QWidget *menu = QApplication::activePopupWidget(); // and opens the edit menu
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Focused(), "Edit_b");
  EXPECT_EQ(form->Edit_b->selectedText(), "123");

  form->Edit_c->setFocus(); // program call
  EXPECT_EQ(form->Edit_c->selectedText(), "456");

  form->Rechnen->setFocus(); // arrow key from a button
  Key(Qt::Key_Left);
  EXPECT_EQ(Focused(), "Edit_c");
  EXPECT_EQ(form->Edit_c->selectedText(), "456");
}

TEST_F(Focus, TheContextMenuKeepsTheCaretOfTheFocusedBox) {
  form->Edit_b->setText("12345");
  Click(form->Edit_b, Qt::LeftButton, QPoint(3, 10)); // a caret before the first digit
  ASSERT_EQ(Focused(), "Edit_b");
  Key(Qt::Key_Right); // and moved to a place of its own
  Key(Qt::Key_Right);
  ASSERT_FALSE(form->Edit_b->hasSelectedText());
  ASSERT_EQ(form->Edit_b->cursorPosition(), 2);

  Click(form->Edit_b, Qt::RightButton);
  QWidget *menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

  EXPECT_EQ(Focused(), "Edit_b");
  EXPECT_FALSE(form->Edit_b->hasSelectedText()) << form->Edit_b->selectedText().toStdString();
  EXPECT_EQ(form->Edit_b->cursorPosition(), 2);
}

TEST_F(Focus, ReactivationKeepsTheCaretOfTheFocusedBox) {
  form->Edit_b->setText("123");
  Click(form->Edit_b, Qt::LeftButton, QPoint(3, 10));
  ASSERT_FALSE(form->Edit_b->hasSelectedText());
  Reactivate();
  EXPECT_EQ(Focused(), "Edit_b");
  EXPECT_FALSE(form->Edit_b->hasSelectedText());
}

// Rechnen hides itself when pressed (the calculation handler), with the
// start texts showing "Gleichung ist für jedes x erfüllt".
using HiddenFocus = FormFixture;

TEST_F(HiddenFocus, EnterOnAButtonThatHidesItselfLeavesNoControlFocused) {
  QSignalSpy neu(form->neu, &QAbstractButton::clicked);
  form->Rechnen->setFocus();
  Key(Qt::Key_Return);
  EXPECT_FALSE(form->Rechnen->isVisible());
  EXPECT_EQ(Focused(), "Form1"); // the window keeps the keyboard focus
  EXPECT_EQ(form->ActiveControl(), nullptr);
  Key(Qt::Key_Return); // a second Enter presses nothing, not even neu in its place
  Key(Qt::Key_Space);
  EXPECT_EQ(neu.count(), 0);
  EXPECT_EQ(Focused(), "Form1");
}

TEST_F(HiddenFocus, ClickOnAButtonThatHidesItselfLeavesNoControlFocused) {
  Click(form->Rechnen);
  EXPECT_FALSE(form->Rechnen->isVisible());
  EXPECT_EQ(Focused(), "Form1");
}

TEST_F(HiddenFocus, TabAfterwardsStartsAtTheFirstPositionAndShiftTabAtTheLast) {
  form->Rechnen->setFocus();
  Key(Qt::Key_Return);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), "Edit_a");
  EXPECT_EQ(form->Edit_a->selectedText(), "0");

  form->Rechnen->show();
  form->Rechnen->setFocus();
  Key(Qt::Key_Space);
  ASSERT_EQ(Focused(), "Form1");
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), "Meldung"); // the last position, showing "Gleichung ist für jedes x erfüllt"
}

TEST_F(HiddenFocus, ReactivationFocusesTheFirstControlWithItsTextSelected) {
  form->Rechnen->setFocus();
  Key(Qt::Key_Return);
  ASSERT_EQ(Focused(), "Form1");
  Reactivate();
  EXPECT_EQ(Focused(), "Edit_a");
  EXPECT_EQ(form->Edit_a->selectedText(), "0");
}

TEST_F(Focus, ReactivationWithNothingFocusedSkipsHiddenControls) {
  form->Edit_a->hide();
  form->Edit_b->hide();
  EXPECT_EQ(Focused(), "Form1");
  Reactivate();
  EXPECT_EQ(Focused(), "Edit_c");
}

// At 144 pixels per inch the controls reach beyond the window: a control that
// takes the focus is scrolled into view, whatever moved the focus there.
TEST(FocusScrolling, ArrowToAControlOutsideTheViewScrollsItIntoView) {
  TForm1 form(144);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QWidget *view = form.ScrollBox()->viewport();
  ASSERT_LT(view->width(), form.ScrollRange().width());
  ASSERT_LT(view->height(), form.ScrollRange().height());
  const auto inView = [view](const QWidget *control) {
    return view->rect().contains(QRect(control->mapTo(view, QPoint(0, 0)), control->size()));
  };

  form.Rechnen->setFocus();
  EXPECT_TRUE(inView(form.Rechnen));
  ASSERT_FALSE(inView(form.Ende)); // its right part lies beyond the view

  QTest::keyClick(form.windowHandle(), Qt::Key_Right);
  ASSERT_EQ(QApplication::focusWidget(), form.Ende);
  EXPECT_TRUE(inView(form.Ende));
}

} // namespace
