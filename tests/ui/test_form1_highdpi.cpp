// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The main window on high-resolution screens, one screen setting per run
// (set by CTest before the application starts, as a desktop would):
//
//   GLEICHUNG_EXPECTED_SCALE  the factor the toolkit must scale the window by
//                             (1 where its scaling is switched off)
//
// A run that does not get the screen it was set up for fails and says so: a
// window left unscaled would otherwise pass every check made at its factor.
//
// With the toolkit's scaling the whole window grows uniformly: every control
// at its 96-dpi place and size times the factor, text that fits its boxes,
// no scroll bar. Without it, the layout's own scaling rule acts instead.
#include "Unit1.h"
#include "Unit1Layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr const char *kScaleVariable = "GLEICHUNG_EXPECTED_SCALE";

// The variable as it stands, for a failure's message.
std::string ScaleSetting() {
  const char *value = std::getenv(kScaleVariable);
  return std::string(kScaleVariable) + (value != nullptr ? "=" + std::string(value) : " unset");
}

// The factor this run was set up for, or nothing when the variable is missing
// or holds no number. Read the same under every locale: the application has
// taken the user's locale by now, and the C library's reading would take
// "1.25" for 1 under a German one.
std::optional<double> ExpectedScale() {
  const char *value = std::getenv(kScaleVariable);
  if (value == nullptr)
    return std::nullopt;
  const std::string_view text(value);
  double scale = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return scale;
}

constexpr const char *kNoExpectedScale =
    ", which names no factor: each run of this program sets up a screen and names the factor "
    "it expects (ctest -R highdpi)";

// The rectangle a control covers in device pixels of the window's back buffer.
QRectF DeviceRect(const QWidget *control, double scale) {
  const QRect logical(control->mapTo(control->window(), QPoint(0, 0)), control->size());
  return QRectF(logical.x() * scale, logical.y() * scale, logical.width() * scale,
                logical.height() * scale);
}

// The box the ink of a text drawn in a font covers, in device pixels, on a
// canvas of the given scale: the text at the origin of a box of its font's
// height, as a label or a button draws it.
QRect InkRect(const QFont &font, const QString &text, double scale) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(text) * 2 + 20;
  const int height = metrics.height() * 2 + 20;
  QImage canvas(static_cast<int>(std::ceil(width * scale)),
                static_cast<int>(std::ceil(height * scale)), QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(scale);
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignTop, text);
  }
  QRect ink;
  for (int y = 0; y < canvas.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x)
      if (qGray(line[x]) < 250)
        ink |= QRect(x, y, 1, 1);
  }
  return ink;
}

class ToolkitScaling : public ::testing::Test {
protected:
  void SetUp() override {
    const std::optional<double> expected = ExpectedScale();
    ASSERT_TRUE(expected.has_value()) << ScaleSetting() << kNoExpectedScale;
    ASSERT_GT(*expected, 1.0)
        << ScaleSetting() << " reads as " << *expected
        << ": a run without the toolkit's scaling checks the layout's own rule";
    scale = *expected;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.devicePixelRatioF(), scale)
        << "the toolkit scales the window by " << form.devicePixelRatioF() << " where this run "
        << "set up a screen for " << scale;
  }
  double scale = 1.0;
  TForm1 form; // made for the primary screen, as the program makes it
};

TEST_F(ToolkitScaling, WindowIsScaledAsAWholeAndTheLayoutRuleStaysOut) {
  // (The factor itself is checked before every test.) The toolkit reports the
  // screen at 96 pixels per inch in its logical pixels, so the layout is made
  // exactly as at 96 dpi.
  EXPECT_EQ(TForm::ScreenPixelsPerInch(), 96);
  EXPECT_EQ(form.font().pixelSize(), 11);
  EXPECT_EQ(form.Rechnen->font().pixelSize(), 19);
  // 696 × 480 grows to 870 × 600 at 1.25, within a device pixel.
  const QSizeF outer = QSizeF(form.frameGeometry().size()) * scale;
  EXPECT_NEAR(outer.width(), 696 * scale, 1.0);
  EXPECT_NEAR(outer.height(), 480 * scale, 1.0);
  const QImage drawn = form.grab().toImage();
  EXPECT_NEAR(drawn.width(), form.width() * scale, 1.0);
  EXPECT_NEAR(drawn.height(), form.height() * scale, 1.0);
}

TEST_F(ToolkitScaling, EveryControlAtItsPlaceAndSizeTimesTheFactor) {
  for (const TControlRow &row : kForm1Controls) {
    SCOPED_TRACE(row.Name);
    const QWidget *control = form.ClientArea()->findChild<QWidget *>(QString::fromUtf8(row.Name));
    ASSERT_NE(control, nullptr);
    const QRectF device = DeviceRect(control, scale);
    EXPECT_NEAR(device.left(), row.Left * scale, 1.0);
    EXPECT_NEAR(device.top(), row.Top * scale, 1.0);
    // Labels size themselves to their captions and edit boxes to their font,
    // as at 96 dpi; buttons and edit boxes keep their stored widths.
    QSizeF size96(row.Width, row.Height);
    if (row.Class == TControlClass::Label) {
      const auto *label = qobject_cast<const QLabel *>(control);
      ASSERT_NE(label, nullptr) << row.Name << " is no label";
      const QFontMetrics metrics(label->font());
      size96 = QSizeF(metrics.horizontalAdvance(label->text()), metrics.height());
    } else if (row.Class == TControlClass::Edit) {
      size96.setHeight(QFontMetrics(control->font()).height() + 8);
    }
    EXPECT_NEAR(device.width(), size96.width() * scale, 1.0);
    EXPECT_NEAR(device.height(), size96.height() * scale, 1.0);
  }
}

TEST_F(ToolkitScaling, EditBoxesAreDrawnWhereTheyStand) {
  // The white field of each visible edit box in the window's back buffer:
  // along a row above its text it starts and ends within its frame (a device pixel
  // or two per logical pixel of frame) around the scaled stored place.
  const QImage drawn = form.grab().toImage();
  const QRgb window = drawn.pixel(2, 2);
  for (const TEdit *edit : {form.Edit_a, form.Edit_b, form.Edit_c}) {
    SCOPED_TRACE(edit->objectName().toStdString());
    const QRectF device = DeviceRect(edit, scale);
    const int y = static_cast<int>(device.top() + 3 * scale);
    int left = static_cast<int>(device.left()) - 4;
    while (left < drawn.width() && drawn.pixel(left, y) != qRgb(255, 255, 255))
      ++left;
    int right = left;
    while (right < drawn.width() && drawn.pixel(right, y) == qRgb(255, 255, 255))
      ++right;
    EXPECT_GE(left, device.left());
    EXPECT_LE(left, device.left() + 2 * scale + 1);
    EXPECT_LE(right, device.right());
    EXPECT_GE(right, device.right() - 2 * scale - 1);
    // Left of a box the window shows, where the focused box has its focus ring.
    if (!edit->hasFocus()) {
      EXPECT_EQ(drawn.pixel(static_cast<int>(device.left()) - 2, y), window) << "left of the box";
    }
  }
}

TEST_F(ToolkitScaling, TextFitsItsBoxes) {
  // A caption drawn at this scale covers no more device pixels than its box:
  // glyphs drawn at fractional sizes must not outgrow the uniformly scaled box.
  for (const TControlRow &row : kForm1Controls) {
    SCOPED_TRACE(row.Name);
    const QWidget *control = form.ClientArea()->findChild<QWidget *>(QString::fromUtf8(row.Name));
    ASSERT_NE(control, nullptr);
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(control))
      text = label->text();
    else if (const auto *button = qobject_cast<const QPushButton *>(control))
      text = button->text();
    else
      text = QStringLiteral("-1,23456789E-300"); // the longest root text
    const QRect ink = InkRect(control->font(), text, scale);
    ASSERT_FALSE(ink.isEmpty());
    const QRectF box = DeviceRect(control, scale);
    EXPECT_LE(ink.height(), box.height()) << "the text is taller than its box";
    if (row.Class != TControlClass::Edit) { // an edit box scrolls a longer text
      EXPECT_LE(ink.right() + 1, box.width()) << "the text is wider than its box";
    }
  }
}

TEST_F(ToolkitScaling, NoScrollBarShows) {
  EXPECT_FALSE(form.ScrollBox()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(form.ScrollBox()->verticalScrollBar()->isVisible());
  // Two roots: the result controls that can show at once.
  form.Edit_a->setText(QStringLiteral("1"));
  form.Edit_b->setText(QStringLiteral("-3"));
  form.Edit_c->setText(QStringLiteral("2"));
  form.Rechnen->click();
  ASSERT_TRUE(form.Edit_x1->isVisible());
  EXPECT_FALSE(form.ScrollBox()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(form.ScrollBox()->verticalScrollBar()->isVisible());
}

TEST(LayoutRuleWithoutToolkitScaling, ActsOnTheScreensResolution) {
  const std::optional<double> expected = ExpectedScale();
  ASSERT_TRUE(expected.has_value()) << ScaleSetting() << kNoExpectedScale;
  ASSERT_EQ(*expected, 1.0) << ScaleSetting() << " reads as " << *expected
                            << ": the layout's own rule acts only where the toolkit does not scale";
  // At 120 dpi the window font is 14 px with a line height of 16, and Edit_c
  // moves from 512, 136 to 630, 167 (see the rule's own tests).
  const int pixelsPerInch = TForm::ScreenPixelsPerInch();
  ASSERT_EQ(pixelsPerInch, 120) << "this run set up a 120-dpi screen with the toolkit's scaling "
                                   "switched off, and the window sees "
                                << pixelsPerInch << " pixels per inch";
  TForm1 form; // made for the primary screen, as the program makes it
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.devicePixelRatioF(), 1.0);
  EXPECT_EQ(form.font().pixelSize(), 14);
  EXPECT_EQ(form.Edit_c->pos(), QPoint(630, 167));
  EXPECT_EQ(form.frameGeometry().size(), QSize(696, 480));
  EXPECT_TRUE(form.ScrollBox()->horizontalScrollBar()->isVisible());
}

} // namespace

int main(int argc, char **argv) {
  // The screen comes from the environment (a scale factor or a screen
  // configuration of the offscreen platform), as the run sets it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
