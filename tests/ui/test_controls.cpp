// The control layer on its own: what a button's handler throws, and the
// sizing rules of labels and edit boxes when their font changes.
#include "Controls.h"
#include "HandleException.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TButton, WhatTheHandlerThrowsGoesToHandleException) {
  std::string reported;
  TExceptionHandler previous = SetExceptionHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception &e) {
      reported = e.what();
    }
  });
  QWidget parent;
  TButton button(&parent);
  button.SetOnClick([] { throw std::runtime_error("from the handler"); });
  button.click();
  QTest::keyClick(&button, Qt::Key_Return);
  SetExceptionHandler(std::move(previous));
  EXPECT_EQ(reported, "from the handler");
}

TEST(TLabel, FollowsItsFont) {
  QWidget parent;
  TLabel label(&parent);
  label.setText(QStringLiteral("x1 = x2 ="));
  label.setFont(MakeFont(30, true, false));
  const QFontMetrics metrics(label.font());
  EXPECT_EQ(label.size(), QSize(metrics.horizontalAdvance(label.text()), metrics.height()));
}

TEST(TEdit, HeightFollowsItsFontWidthStays) {
  QWidget parent;
  parent.setFont(MakeFont(11, false, false));
  TEdit edit(&parent);
  edit.setGeometry(0, 0, 57, 40);
  edit.AdjustHeight();
  EXPECT_EQ(edit.size(), QSize(57, 21));
  parent.setFont(MakeFont(22, false, false)); // the window font reaches the box
  EXPECT_EQ(edit.size(), QSize(57, QFontMetrics(edit.font()).height() + 8));
}

TEST(ColorToRGB, SchemeColoursAndPlainValues) {
  EXPECT_EQ(ColorToRGB(clGradientActiveCaption), QColor(0xB9, 0xD1, 0xEA));
  EXPECT_EQ(ColorToRGB(clWindowText), QColor(0, 0, 0));
  EXPECT_EQ(ColorToRGB(clWindow), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x00332211)), QColor(0x11, 0x22, 0x33)); // $00BBGGRR
}

} // namespace
