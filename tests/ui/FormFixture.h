// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// A shown, active main window for widget tests, driven by real key and
// mouse events through the window (the same path the platform's events take).
#pragma once

#include "Form1States.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "window/HandleException.h"

#include "gleichung/Exceptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

// Ends a test from inside a helper: the failure is recorded, and the
// exception, which the test framework catches, stops the test at once (an
// ASSERT in a helper would only return from the helper).
[[noreturn]] inline void FailTest(const std::string &what) {
  ADD_FAILURE() << what;
  throw std::runtime_error(what);
}

class FormFixture : public ::testing::Test {
protected:
  void SetUp() override {
    previousHandler_ = SetExceptionHandler([this](std::exception_ptr) { ++handledErrors; });
    form = std::make_unique<TForm1>(96);
    // Numbers with a point, whatever locale the test runs in.
    form->SetDecimalSeparator(testsupport::kPoint);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    form.reset();
    SetExceptionHandler(std::move(previousHandler_));
  }

  // The message of an error a handler threw, as the error box would take it.
  static std::string ErrorMessage(std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const gleichung::Exception &e) {
      return e.Message();
    } catch (...) {
      return "unexpected error";
    }
  }
  // The edit box of that name; the test fails at once when there is none.
  QLineEdit *EditBox(const char *name) const {
    auto *edit = qobject_cast<QLineEdit *>(Control(name));
    if (edit == nullptr)
      FailTest(std::string(name) + " is no edit box");
    return edit;
  }
  std::string TextOf(const char *name) const { return EditBox(name)->text().toStdString(); }

  // The control of that name; the test fails at once when there is none.
  QWidget *Control(const char *name) const {
    auto *control = form->ClientArea()->findChild<QWidget *>(QString::fromUtf8(name));
    if (control == nullptr)
      FailTest(std::string("the window has no control named ") + name);
    return control;
  }
  // The switched controls that are visible now.
  testsupport::Names Visible() const {
    testsupport::Names visible;
    for (const char *name : testsupport::kSwitched)
      if (Control(name)->isVisible())
        visible.insert(name);
    return visible;
  }
  // The object name of the focused widget: a control's name, "Form1" for the
  // window itself, "" when nothing has the focus.
  static std::string Focused() {
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : std::string();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::keyClick(form->windowHandle(), key, modifiers);
  }
  // Puts the three coefficients into their boxes and presses Rechnen by
  // keyboard from its focus (no typing: the boxes' own key handling is not
  // what such a test is about).
  void Calculate(const char *a, const char *b, const char *c) const {
    form->Edit_a->setText(QString::fromUtf8(a));
    form->Edit_b->setText(QString::fromUtf8(b));
    form->Edit_c->setText(QString::fromUtf8(c));
    form->Rechnen->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
  }
  void Type(char character) const { QTest::keyClick(form->windowHandle(), character); }
  void Click(QWidget *control, Qt::MouseButton button = Qt::LeftButton, QPoint at = {}) const {
    if (at.isNull())
      at = control->rect().center();
    QTest::mouseClick(form->windowHandle(), button, Qt::NoModifier, control->mapTo(form.get(), at));
  }
  // Lets another window take the activation; `other` stays open. The test
  // fails at once when the activation does not move.
  void ActivateOther(QWidget &other) const {
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
      FailTest("another window did not become active");
    if (form->isActiveWindow())
      FailTest("the window stayed active beside another one");
  }
  // Lets another window take the activation and gives it back to the form.
  void Reactivate() const {
    QWidget other;
    ActivateOther(other);
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
      FailTest("the window did not become active again");
  }
  // The state after a calculation with two roots, as the window's handlers leave it.
  void ShowTwoRoots() const {
    form->Rechnen->hide();
    form->neu->show();
    for (QWidget *control :
         {static_cast<QWidget *>(form->Label_x1), static_cast<QWidget *>(form->Edit_x1),
          static_cast<QWidget *>(form->Label_x2), static_cast<QWidget *>(form->Edit_x2)})
      control->show();
  }

  std::unique_ptr<TForm1> form;
  int handledErrors = 0;

private:
  TExceptionHandler previousHandler_;
};
