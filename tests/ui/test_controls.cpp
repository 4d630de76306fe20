// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The control layer on its own: what a button's handler throws, the sizing
// rules of labels and edit boxes when their font changes, and the colours of
// the layout data, and a layout row that names a handler its window lacks.
#include "look/SchemeColours.h"
#include "window/Controls.h"
#include "window/HandleException.h"
#include "window/LayoutData.h"
#include "window/TForm.h"

#include <QApplication>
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

// A window whose one button names a handler that its class does not have
// (the layout says "KnopfKlick", the class has "KnopfClick").
class MisnamedHandlerForm : public TForm {
public:
  MisnamedHandlerForm() : TForm(96) {
    static constexpr TFormSettings kSettings{"F", 0, 0, 200, 100, clWindow, {11, false, false},
                                             96,  13};
    static constexpr TControlRow kRows[] = {
        {{"Knopf", TControlClass::Button, 8, 8, 80, 25, "Knopf", {11, false, false}, true, true, 0},
         "KnopfKlick"}};
    static constexpr TClickHandler<MisnamedHandlerForm> kHandlers[] = {
        {"KnopfClick", &MisnamedHandlerForm::KnopfClick}};
    LoadLayout<MisnamedHandlerForm>(kSettings, kRows, {}, kHandlers);
  }
  void KnopfClick() {}
};

TEST(TForm, RefusesALayoutRowThatNamesAnUnknownHandler) {
  EXPECT_THROW(MisnamedHandlerForm(), std::logic_error);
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

// Scheme colours follow the palette they are looked up in; plain RGB
// values ($00BBGGRR) stay as stored whatever the scheme.
TEST(ColorToRGB, SchemeColoursAndPlainValues) {
  QPalette dark(QColor(0xF0, 0xF0, 0xF0), QColor(0x24, 0x24, 0x24));
  dark.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
  for (const QPalette &palette : {QPalette(), dark}) {
    EXPECT_EQ(ColorToRGB(clWindow, palette), palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(ColorToRGB(clWindowText, palette), palette.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(ColorToRGB(clGradientActiveCaption, palette), TitleBarGradientEnd(palette));
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x00332211), palette), QColor(0x11, 0x22, 0x33));
  }
  // The values the layout stores.
  EXPECT_EQ(std::uint32_t(clWindowText), 0x80000008u);
  EXPECT_EQ(std::uint32_t(clWindow), 0x80000005u);
  EXPECT_EQ(std::uint32_t(clGradientActiveCaption), 0x8000001Bu);
  QApplication::setPalette(QPalette());
  EXPECT_EQ(ColorToRGB(clWindow, QApplication::palette()), QColor(Qt::white));
  EXPECT_EQ(ColorToRGB(clWindowText, QApplication::palette()), QColor(Qt::black));
}

} // namespace
