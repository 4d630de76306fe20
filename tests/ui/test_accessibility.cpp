// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What a screen reader reads of the window beyond what the toolkit derives:
// the edit boxes' text as one run, and the outcome of Rechnen as a
// notification that shows once and is taken back by neu.
#include "FormFixture.h"
#include "RechnenOutcomes.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QKeySequence>

#include <string>

namespace {

std::string NameOf(QObject *object) {
  return object->objectName().toStdString();
}

// The object's accessible interface; the test fails at once when it has none.
QAccessibleInterface *Accessible(QObject *object) {
  QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
  if (accessible == nullptr)
    FailTest(NameOf(object) + " has no accessible interface");
  return accessible;
}

// The object's text interface; the test fails at once when it has none.
QAccessibleTextInterface *AccessibleText(QObject *object) {
  QAccessibleTextInterface *text = Accessible(object)->textInterface();
  if (text == nullptr)
    FailTest(NameOf(object) + " has no accessible text interface");
  return text;
}

// The object's editable-text interface; the test fails at once when it has none.
QAccessibleEditableTextInterface *AccessibleEditableText(QObject *object) {
  QAccessibleEditableTextInterface *text = Accessible(object)->editableTextInterface();
  if (text == nullptr)
    FailTest(NameOf(object) + " has no accessible editable-text interface");
  return text;
}

class Accessibility : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    form->SetDecimalSeparator(testsupport::kComma);
  }
  // The window's notification, or nullptr before its first message.
  QWidget *Announcement() const {
    return form->findChild<QWidget *>(QStringLiteral("Ansage"), Qt::FindDirectChildrenOnly);
  }
};

TEST_F(Accessibility, AnEditBoxReadsItsWholeTextAsOneRun) {
  // A reader that speaks a line run by run must get every character.
  for (const char *text : {"0", "-3", "1,00", "-1,573605838E137", ""}) {
    SCOPED_TRACE(text);
    form->Edit_b->setText(QString::fromUtf8(text));
    form->Edit_a->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "Edit_b");
    QAccessibleTextInterface *box = AccessibleText(form->Edit_b);
    const int count = box->characterCount();
    EXPECT_EQ(box->text(0, count).toStdString(), text);
    for (int offset = 0; offset < count; ++offset) {
      int start = -1, end = -1;
      box->attributes(offset, &start, &end);
      EXPECT_EQ(start, 0) << offset;
      EXPECT_EQ(end, count) << offset;
    }
    // Entered by key: the whole text selected, the caret at its end.
    int start = -1, end = -1;
    box->selection(0, &start, &end);
    EXPECT_EQ(box->selectionCount(), count > 0 ? 1 : 0);
    if (count > 0) {
      EXPECT_EQ(start, 0);
      EXPECT_EQ(end, count);
    }
    EXPECT_EQ(box->cursorPosition(), count);
    int lineStart = -1, lineEnd = -1;
    EXPECT_EQ(box->textAtOffset(-2, QAccessible::LineBoundary, &lineStart, &lineEnd).toStdString(),
              text);
  }
}

TEST_F(Accessibility, AnEditBoxIsEditableThroughTheBus) {
  QAccessibleInterface *box = Accessible(form->Edit_c);
  EXPECT_EQ(box->role(), QAccessible::EditableText);
  EXPECT_TRUE(box->state().editable);
  EXPECT_TRUE(box->state().selectableText);
  EXPECT_EQ(box->text(QAccessible::Name).toStdString(), "c =");
  EXPECT_EQ(box->text(QAccessible::Description).toStdString(), "Koeffizient c");
  QAccessibleEditableTextInterface *editable = AccessibleEditableText(form->Edit_c);
  editable->replaceText(0, 1, QStringLiteral("-12"));
  EXPECT_EQ(TextOf("Edit_c"), "-12");
  editable->insertText(3, QStringLiteral(",5"));
  editable->deleteText(0, 1);
  EXPECT_EQ(TextOf("Edit_c"), "12,5");
  box->setText(QAccessible::Value, QStringLiteral("7"));
  EXPECT_EQ(box->text(QAccessible::Value).toStdString(), "7");
  AccessibleText(form->Edit_c)->setSelection(0, 0, 1);
  EXPECT_EQ(form->Edit_c->selectedText().toStdString(), "7");
}

TEST_F(Accessibility, ACharacterLiesWhereTheBoxDrawsIt) {
  form->Edit_x1->show();
  form->Edit_x1->setText(QStringLiteral("1,62"));
  form->Edit_x1->setFocus(Qt::TabFocusReason);
  QAccessibleTextInterface *box = AccessibleText(form->Edit_x1);
  for (int offset = 0; offset < 4; ++offset) {
    const QRect character = box->characterRect(offset);
    ASSERT_FALSE(character.isEmpty()) << offset;
    // A point in the character's left half stands before it.
    const QPoint inside(character.left() + character.width() / 4, character.center().y());
    EXPECT_EQ(box->offsetAtPoint(inside), offset) << offset;
  }
  EXPECT_TRUE(box->characterRect(4).isEmpty());
}

TEST_F(Accessibility, ShiftF10OpensAnEditBoxsMenuAsTheMenuKeyDoes) {
  struct Case {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool Opens;
  };
  // (The Menu key itself becomes a menu request in the platform's layer,
  // which these key events pass by.)
  const Case cases[] = {
      {Qt::Key_F10, Qt::ShiftModifier, true},
      {Qt::Key_F10, Qt::NoModifier, false},
      {Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(QKeySequence(c.Key | c.Modifiers).toString().toStdString());
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "Edit_b");
    Key(c.Key, c.Modifiers);
    QWidget *menu = QApplication::activePopupWidget();
    EXPECT_EQ(menu != nullptr, c.Opens);
    if (menu != nullptr) {
      EXPECT_TRUE(menu->inherits("QMenu"));
      // At the box, where its caret stands.
      EXPECT_TRUE(form->Edit_b->rect().contains(form->Edit_b->mapFromGlobal(menu->pos())))
          << menu->pos().x() << "," << menu->pos().y();
      menu->close();
    }
    form->Edit_a->setFocus(Qt::TabFocusReason);
  }
}

TEST_F(Accessibility, RechnenAnnouncesEveryOutcomeAndNeuTakesItBack) {
  EXPECT_EQ(Announcement(), nullptr) << "nothing is made before the first outcome";
  for (const testsupport::RechnenCase &outcome : testsupport::RechnenCases()) {
    if (!outcome.Error.empty())
      continue; // the error box speaks for itself
    SCOPED_TRACE(outcome.Name);
    Calculate(outcome.A.c_str(), outcome.B.c_str(), outcome.C.c_str());
    for (const auto &[name, text] : outcome.Shows) {
      EXPECT_TRUE(Control(name.c_str())->isVisible()) << name;
      if (text) {
        EXPECT_EQ(TextOf(name.c_str()), *text) << name;
      }
    }
    QWidget *announcement = Announcement();
    ASSERT_NE(announcement, nullptr) << "no notification was made";
    EXPECT_TRUE(announcement->isVisible());
    QAccessibleInterface *notification = Accessible(announcement);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name).toStdString(), outcome.Announced);
    // Announced without moving the focus: the window keeps it.
    EXPECT_EQ(Focused(), "Form1");
    EXPECT_TRUE(announcement->size().isEmpty());

    form->neu->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
    EXPECT_FALSE(announcement->isVisible());
    EXPECT_EQ(Focused(), "Edit_a");
  }
}

TEST_F(Accessibility, AnErrorAnnouncesNoOutcome) {
  Calculate("1", "-3", "2");
  form->neu->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Return);
  // The error box speaks for itself; the last outcome stays taken back.
  Calculate("x", "0", "0");
  EXPECT_EQ(handledErrors, 1);
  ASSERT_NE(Announcement(), nullptr);
  EXPECT_FALSE(Announcement()->isVisible());
}

} // namespace
