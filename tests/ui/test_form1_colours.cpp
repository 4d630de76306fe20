// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The window in the desktop's colour scheme: every colour where it belongs
// and every text legible on it, measured on the pixels the window shows, in a
// light, a dark and a high-contrast scheme, and when the scheme changes while
// the window is open. The selection of an edit box in an inactive window is
// drawn as plain text in every scheme.
#include "ContrastThresholds.h"
#include "FormFixture.h"
#include "PixelContrast.h"
#include "WindowPicture.h"

#include <QPalette>
#include <QScreen>

#include <ostream>
#include <vector>

namespace {

using pixels::ChannelDistance;
using pixels::Contrast;
using pixels::Luminance;
using pixels::Measure;

using contrast::kDarkBelow;
using windowpicture::AreaOf;
using windowpicture::Background;
using windowpicture::OnScreen;

QPalette MakePalette(QColor window, QColor text, QColor base, QColor button, QColor highlight,
                     QColor highlightedText) {
  QPalette palette(text, button, button.lighter(150), button.darker(200), button.darker(150), text,
                   Qt::white, base, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, highlightedText);
  return palette;
}

struct Scheme {
  const char *name;
  QPalette (*palette)(); // the application palette; an empty one is the toolkit's default
  bool dark;
};

void PrintTo(const Scheme &scheme, std::ostream *out) {
  *out << scheme.name;
}

const Scheme kLight{"toolkit_default_light", [] { return QPalette(); }, false};
// As a dark desktop theme gives it to the toolkit.
const Scheme kDark{"dark",
                   [] {
                     return MakePalette(QColor(0x32, 0x32, 0x32), QColor(0xF0, 0xF0, 0xF0),
                                        QColor(0x24, 0x24, 0x24), QColor(0x32, 0x32, 0x32),
                                        QColor(0x30, 0x8C, 0xC6), QColor(0xF0, 0xF0, 0xF0));
                   },
                   true};
// White text on black, selections in yellow.
const Scheme kHighContrast{
    "high_contrast",
    [] { return MakePalette(Qt::black, Qt::white, Qt::black, Qt::black, Qt::yellow, Qt::black); },
    true};

// The face of a plain button of the same size and caption, drawn in the
// application palette as every button on the desktop.
QRgb PlainButtonFace(const QPushButton *like) {
  QPushButton plain(like->text());
  plain.setFont(like->font());
  plain.resize(like->size());
  return Measure(plain.grab().toImage(), plain.rect().adjusted(3, 3, -3, -3)).background;
}

class SchemeFixture : public FormFixture {
protected:
  void SetUp() override {
    QApplication::setPalette(InitialScheme().palette());
    FormFixture::SetUp();
  }
  void TearDown() override {
    FormFixture::TearDown();
    QApplication::setPalette(QPalette()); // the toolkit's default again
  }
  // The scheme of the desktop when the window is created.
  virtual const Scheme &InitialScheme() const { return kLight; }

  // Sets the application palette, as the platform does when the desktop's
  // scheme changes.
  static void SetScheme(const Scheme &scheme) { QApplication::setPalette(scheme.palette()); }

  // The window drawn as it looks now.
  QImage Picture() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Waits until the window shows `colour` as its background on the screen.
  bool WaitForBackground(QColor colour) const {
    return QTest::qWaitFor([&] {
      return Measure(OnScreen(form.get()), Background(form.get(), *form)).background ==
             colour.rgb();
    });
  }

  static QColor PaletteColour(QPalette::ColorRole role) {
    return QApplication::palette().color(QPalette::Active, role);
  }
};

class InScheme : public SchemeFixture, public ::testing::WithParamInterface<Scheme> {
protected:
  const Scheme &InitialScheme() const override { return GetParam(); }
};

TEST_P(InScheme, EachColourWhereItBelongs) {
  const QImage picture = Picture();
  const QRgb background = Measure(picture, Background(form.get(), *form)).background;
  EXPECT_EQ(QColor(background), ColorToRGB(clGradientActiveCaption, QApplication::palette()));
  if (GetParam().dark) {
    EXPECT_LT(Luminance(background), kDarkBelow) << QColor(background).name().toStdString();
  } else {
    EXPECT_LE(ChannelDistance(background, qRgb(0xB9, 0xD1, 0xEA)), 5)
        << QColor(background).name().toStdString();
  }

  // The boxes in the base colour, the buttons in the button colour.
  for (const TEdit *box : {form->Edit_a, form->Edit_b, form->Edit_c})
    EXPECT_EQ(QColor(Measure(picture, AreaOf(form.get(), box, 3)).background),
              PaletteColour(QPalette::Base))
        << box->objectName().toStdString();
  for (const TButton *button : {form->Rechnen, form->Ende}) {
    const QRgb face = Measure(picture, AreaOf(form.get(), button, 3)).background;
    EXPECT_EQ(QColor(face), QColor(PlainButtonFace(button))) << button->objectName().toStdString();
    if (GetParam().dark) {
      EXPECT_LT(Luminance(face), kDarkBelow) << button->objectName().toStdString();
    }
  }
}

TEST_P(InScheme, EveryTextIsReadable) {
  // Meldung shows "Gleichung ist für jedes x erfüllt" for the start texts.
  form->Rechnen->click();
  ASSERT_TRUE(form->Meldung->isVisible());
  const QImage picture = Picture();
  const QRgb text = PaletteColour(QPalette::Text).rgb();
  for (const QWidget *control : std::initializer_list<const QWidget *>{
           form->Titel1, form->Label_a, form->Edit_b, form->Meldung, form->neu, form->Ende}) {
    const bool label = qobject_cast<const TLabel *>(control) != nullptr;
    const pixels::Ink ink = Measure(picture, AreaOf(form.get(), control, label ? 0 : 3));
    EXPECT_GE(ink.contrast, contrast::kText)
        << control->objectName().toStdString() << ": " << QColor(ink.ink).name().toStdString()
        << " on " << QColor(ink.background).name().toStdString();
    // Labels write in the text colour, on their own background.
    if (label) {
      EXPECT_EQ(QColor(ink.ink), QColor(text)) << control->objectName().toStdString();
    }
  }
}

// The selection stays (typing after the return still replaces it) but is drawn
// as plain text: its characters as readable as the unselected ones.
TEST_P(InScheme, SelectionOfAnInactiveWindowIsPlainText) {
  ASSERT_EQ(Focused(), "Edit_a");
  form->Edit_a->setText(QStringLiteral("-12345,678"));
  form->Edit_a->selectAll();
  QWidget other;
  ActivateOther(other);
  ASSERT_EQ(form->Edit_a->selectedText(), QStringLiteral("-12345,678"));
  const QImage selected = form->Edit_a->grab().toImage().convertToFormat(QImage::Format_RGB32);
  form->Edit_a->deselect();
  const QImage unselected = form->Edit_a->grab().toImage().convertToFormat(QImage::Format_RGB32);

  const pixels::Ink ink = Measure(selected, selected.rect().adjusted(2, 2, -2, -2));
  EXPECT_EQ(QColor(ink.ink), PaletteColour(QPalette::Text)) << QColor(ink.ink).name().toStdString();
  EXPECT_EQ(QColor(ink.background), PaletteColour(QPalette::Base));
  EXPECT_GE(ink.contrast, contrast::kText);
  EXPECT_EQ(selected, unselected) << "the selected text is drawn unlike plain text";
}

// The focused control has a ring of at least 2 pixels around it, on the
// window's background, standing out from it at 3 : 1; where it lies the
// unfocused window shows the background. Selected text reads at 4.5 : 1.
TEST_P(InScheme, FocusRingAndSelectionStandOut) {
  ASSERT_EQ(Focused(), "Edit_a");
  const auto rowsAbove = [this](const QImage &picture, const QWidget *box) {
    // The middle column of the four rows above the box, nearest row last.
    const QPoint top = box->mapTo(form.get(), QPoint(box->width() / 2, 0));
    std::vector<QRgb> rows;
    for (int y = top.y() - 4; y < top.y(); ++y)
      rows.push_back(picture.pixel(top.x(), y) | 0xFF000000u);
    return rows;
  };
  const QImage focused = Picture();
  const QRgb background = Measure(focused, Background(form.get(), *form)).background;
  int ringRows = 0;
  for (const QRgb pixel : rowsAbove(focused, form->Edit_a))
    ringRows += Contrast(pixel, background) >= contrast::kNonText ? 1 : 0;
  EXPECT_GE(ringRows, 2) << "too thin a focus ring";
  // Edit_b is unfocused: where its ring would be, only the background (and
  // in a high-contrast scheme its frame, in the text colour).
  EXPECT_EQ(QColor(rowsAbove(focused, form->Edit_b)[0]), QColor(background));
  EXPECT_EQ(QColor(rowsAbove(focused, form->Edit_b)[1]), QColor(background));

  // A text that fills the box, selected: the selection is the background.
  form->Edit_a->setText(QStringLiteral("-12345,678"));
  form->Edit_a->selectAll();
  const QImage box = form->Edit_a->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const pixels::Ink selected = Measure(box, box.rect().adjusted(4, 4, -4, -4));
  EXPECT_NE(QColor(selected.background), PaletteColour(QPalette::Base)) << "no selection seen";
  EXPECT_GE(selected.contrast, contrast::kText)
      << QColor(selected.ink).name().toStdString() << " on "
      << QColor(selected.background).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Form1, InScheme, ::testing::Values(kLight, kDark, kHighContrast),
                         [](const auto &scheme) { return std::string(scheme.param.name); });

using SchemeChange = SchemeFixture;

// A change of the desktop's scheme while the window is open repaints it at
// once, back and forth, and the selection rule holds in the new colours.
TEST_F(SchemeChange, RepaintsTheWindowInTheNewColours) {
  for (const Scheme &scheme : {kDark, kHighContrast, kLight}) {
    SCOPED_TRACE(scheme.name);
    SetScheme(scheme);
    const QColor background = ColorToRGB(clGradientActiveCaption, QApplication::palette());
    ASSERT_TRUE(WaitForBackground(background))
        << "no repaint in " << background.name().toStdString();
    const QImage picture = OnScreen(form.get());
    EXPECT_EQ(QColor(Measure(picture, AreaOf(form.get(), form->Edit_b, 3)).background),
              PaletteColour(QPalette::Base));
    const pixels::Ink title = Measure(picture, AreaOf(form.get(), form->Titel1));
    EXPECT_EQ(QColor(title.ink), PaletteColour(QPalette::Text));
    EXPECT_GE(title.contrast, contrast::kText);
  }
}

TEST_F(SchemeChange, SelectionOfAnInactiveWindowStaysPlainText) {
  form->Edit_a->setText(QStringLiteral("-12345,678"));
  form->Edit_a->selectAll();
  QWidget other;
  ActivateOther(other);
  SetScheme(kDark);
  ASSERT_TRUE(WaitForBackground(ColorToRGB(clGradientActiveCaption, QApplication::palette())));
  ASSERT_TRUE(form->Edit_a->hasSelectedText());
  const pixels::Ink ink = Measure(OnScreen(form.get()), AreaOf(form.get(), form->Edit_a, 3));
  EXPECT_EQ(QColor(ink.background), PaletteColour(QPalette::Base));
  EXPECT_EQ(QColor(ink.ink), PaletteColour(QPalette::Text));
}

} // namespace
