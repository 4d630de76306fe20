// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Resolution scaling of the main window at screens other than 96 pixels per
// inch. The expected figures are worked out by hand from the rule: window
// font 11·P/96, T the line height of that font, positions scaled by T/13 with
// halves rounded away from zero, own fonts through their size in points.
#include "FormFixture.h"
#include "Unit1Layout.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

int Scaled(int value, int t) {
  return static_cast<int>(std::lround(static_cast<double>(value) * t / 13.0));
}

struct Resolution {
  const char *name;
  int pixelsPerInch;
  int windowFontPixels; // 11·P/96
  int lineHeight;       // T: the line height of that font
  int ownFontPixels;    // 19 px → points at P → scaled by T/13 → pixels at P
  QRect editC;          // worked out for the example box
};

// 120: 13.75 → 14 px, T 16; 19·72/120 = 11.4 → 11 pt, ·16/13 = 13.5 → 14 pt, ·120/72 = 23.3 → 23
// px. 144: 16.5 → 17 px, T 20; 19·72/144 = 9.5 → 10 pt, ·20/13 = 15.4 → 15 pt, ·144/72 = 30 px.
// Edit_c at T 16: left 512·16/13 = 630.2 → 630, top 136·16/13 = 167.4 → 167, right 569·16/13 =
// 700.3 → 700; at T 20: left 787.7 → 788, top 209.2 → 209, right 875.4 → 875.
const Resolution kResolutions[] = {
    {"P120", 120, 14, 16, 23, QRect(630, 167, 70, 16 + 8)},
    {"P144", 144, 17, 20, 30, QRect(788, 209, 87, 20 + 8)},
};

void PrintTo(const Resolution &row, std::ostream *out) {
  *out << row.name;
}

class Scaling : public ::testing::TestWithParam<Resolution> {};

TEST_P(Scaling, ControlsAndFontsFollowTheRule) {
  const Resolution &r = GetParam();
  TForm1 form(r.pixelsPerInch);
  EXPECT_EQ(form.font().pixelSize(), r.windowFontPixels);
  ASSERT_EQ(QFontMetrics(form.font()).height(), r.lineHeight) << "line height of the window font";
  const int t = r.lineHeight;

  EXPECT_EQ(form.Edit_c->geometry(), r.editC);
  for (const TControlRow &row : kForm1Controls) {
    SCOPED_TRACE(row.Name);
    const QWidget *control = form.ClientArea()->findChild<QWidget *>(QString::fromUtf8(row.Name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->pos(), QPoint(Scaled(row.Left, t), Scaled(row.Top, t)));
    if (row.Class == TControlClass::Button) {
      EXPECT_EQ(control->width(), Scaled(row.Left + row.Width, t) - Scaled(row.Left, t));
      EXPECT_EQ(control->height(), Scaled(row.Top + row.Height, t) - Scaled(row.Top, t));
    }
    if (row.Class == TControlClass::Edit) {
      EXPECT_EQ(control->width(), Scaled(row.Left + row.Width, t) - Scaled(row.Left, t));
      EXPECT_EQ(control->height(), QFontMetrics(control->font()).height() + 8);
      EXPECT_EQ(control->font().pixelSize(), r.windowFontPixels);
    } else {
      EXPECT_EQ(control->font().pixelSize(), r.ownFontPixels);
    }
    if (row.Class == TControlClass::Label) {
      const QFontMetrics metrics(control->font());
      EXPECT_EQ(control->size(),
                QSize(metrics.horizontalAdvance(static_cast<const QLabel *>(control)->text()),
                      metrics.height()));
    }
  }
}

TEST_P(Scaling, OuterSizeStaysAndScrollBarsShowWhatNoLongerFits) {
  const Resolution &r = GetParam();
  TForm1 form(r.pixelsPerInch);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.frameGeometry().size(), QSize(696, 480));
  const QRect buttons = form.Ende->geometry();
  EXPECT_EQ(form.ScrollRange(), QSize(r.editC.right() + 1, buttons.bottom() + 1));
  EXPECT_TRUE(form.ScrollBox()->horizontalScrollBar()->isVisible()); // Edit_c ends beyond 696
}

INSTANTIATE_TEST_SUITE_P(Form1, Scaling, ::testing::ValuesIn(kResolutions),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(Scaling, NothingMovesWhenTheMeasuredLineHeightIsTheStoredOne) {
  // 11·100/96 = 11.46 → 11 px: the line height stays 13, so nothing is scaled.
  TForm1 form(100);
  EXPECT_EQ(form.font().pixelSize(), 11);
  EXPECT_EQ(form.Edit_c->geometry(), QRect(512, 136, 57, 21));
  EXPECT_EQ(form.Rechnen->font().pixelSize(), 19);
}

} // namespace
