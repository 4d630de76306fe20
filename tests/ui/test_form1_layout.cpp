// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The main window as first shown at 96 pixels per inch: places, fonts,
// colours, states, title, scroll range and accessible names.
#include "AccessibleNames.h"
#include "ContrastThresholds.h"
#include "FormFixture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <map>
#include <string>

namespace {

// One control's expected place, size and visibility as the window opens. Label rows carry -1 for
// both width and height, and these are never compared: a label's size is measured from its caption
// and font instead.
struct Placed {
  const char *name;
  int left, top, width, height; // height -1: follows the font
  bool visible;
};

// Left, top and width as stored; label widths and heights come from their captions.
constexpr Placed kPlaces[] = {
    {"Titel1", 162, 40, -1, -1, true},     {"Titel2", 272, 80, -1, -1, true},
    {"Label_a", 96, 136, -1, -1, true},    {"Label_b", 288, 136, -1, -1, true},
    {"Label_c", 480, 136, -1, -1, true},   {"Label_x1", 120, 208, -1, -1, false},
    {"Label_x2", 424, 208, -1, -1, false}, {"Label_12", 248, 208, -1, -1, false},
    {"Label_x", 296, 208, -1, -1, false},  {"Edit_a", 128, 136, 57, 21, true},
    {"Edit_b", 320, 136, 57, 21, true},    {"Edit_c", 512, 136, 57, 21, true},
    {"Ende", 416, 336, 121, 25, true},     {"Rechnen", 112, 336, 121, 25, true},
    {"neu", 104, 336, 161, 25, false},     {"Edit_x2", 472, 208, 57, 21, false},
    {"Edit_x1", 176, 208, 57, 21, false},  {"Edit_x12", 344, 208, 57, 21, false},
    {"Meldung", 232, 256, 193, 21, false},
};

using FirstShown = FormFixture;

// pos() is relative to the client area, so neither the window's frame nor its place on the screen
// enters into these numbers. isVisible() is true only if the window itself is shown too, so the
// visible rows rely on the fixture having shown it.
TEST_F(FirstShown, EveryControlAtItsPlaceAndInItsState) {
  for (const Placed &row : kPlaces) {
    SCOPED_TRACE(row.name);
    QWidget *control = Control(row.name);
    EXPECT_EQ(control->pos(), QPoint(row.left, row.top));
    EXPECT_EQ(control->isVisible(), row.visible);
    // The control's real type picks the size rule, not the -1 in the table. A control that is no
    // label must match its stored width and height to the pixel.
    if (auto *label = qobject_cast<QLabel *>(control)) {
      const QFontMetrics metrics(label->font());
      EXPECT_EQ(control->size(), QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
    } else {
      EXPECT_EQ(control->size(), QSize(row.width, row.height));
    }
  }
}

// right() is the last column inside a rectangle, so right() + 1 is the first free one. Label_a
// starts at 96 and Edit_a at 128, which leaves its caption 32 pixels at most. Hidden controls are
// checked as well, because their geometry holds before they show.
TEST_F(FirstShown, LabelsEndBeforeTheirEditBoxesAndTitlesInsideTheRange) {
  // The face is chosen so that no caption runs into the box it names.
  const std::pair<const char *, const char *> pairs[] = {
      {"Label_a", "Edit_a"},   {"Label_b", "Edit_b"},   {"Label_c", "Edit_c"},
      {"Label_x1", "Edit_x1"}, {"Label_x2", "Edit_x2"}, {"Label_12", "Edit_x12"},
      {"Label_x", "Edit_x12"}};
  for (const auto &[label, edit] : pairs)
    EXPECT_LE(Control(label)->geometry().right() + 1, Control(edit)->x()) << label;
  // 569 is the width of the scroll range, so Titel1, starting at 162, may be up to 407 pixels
  // wide.
  for (const char *title : {"Titel1", "Titel2"})
    EXPECT_LE(Control(title)->geometry().right() + 1, 569) << title;
}

// Sizes are compared in pixels because pixelSize() gives -1 for a font set in points. The line
// height of 13 checked at the end, plus 8, makes the 21 pixels that the edit boxes have in
// kPlaces.
TEST_F(FirstShown, FontsByCharacterHeight) {
  struct FontRow {
    const char *name;
    int pixels;
    bool bold, italic;
  };
  const FontRow rows[] = {{"Titel1", 19, true, false},   {"Titel2", 19, false, false},
                          {"Label_a", 19, false, false}, {"Label_x", 19, false, false},
                          {"Edit_a", 11, false, false},  {"Meldung", 11, false, false},
                          {"Rechnen", 19, false, true},  {"neu", 19, false, true}};
  for (const FontRow &row : rows) {
    const QFont font = Control(row.name)->font();
    // family() returns the name that was asked for, not the face the system found for it.
    EXPECT_EQ(font.family(), "DejaVu Sans") << row.name;
    EXPECT_EQ(font.pixelSize(), row.pixels) << row.name;
    EXPECT_EQ(font.bold(), row.bold) << row.name;
    EXPECT_EQ(font.italic(), row.italic) << row.name;
  }
  // The edit box height rule: the window font's line height plus 8.
  EXPECT_EQ(QFontMetrics(form->font()).height(), 13);
}

TEST_F(FirstShown, WindowSettings) {
  EXPECT_EQ(form->windowTitle(), "Form1");
  EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(250, 134));
  // The offscreen platform draws a thin frame: the client is fitted inside the outer size.
  EXPECT_EQ(form->frameGeometry().size(), QSize(696, 480));
  // frameGeometry() counts the frame and width() does not, so the client must come out narrower
  // than the outer 696.
  EXPECT_LT(form->width(), 696);
  EXPECT_EQ(form->windowState(), Qt::WindowNoState);
  // The toolkit's default palette gives the usual light blue (see SchemeColours.cpp).
  EXPECT_EQ(form->palette().color(QPalette::Window), QColor(tint::kLightToolkit));
  EXPECT_EQ(form->Edit_a->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(form->Label_a->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(form->Edit_a->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(FirstShown, InputStateTextsAndFocus) {
  for (const char *name : {"Edit_a", "Edit_b", "Edit_c"})
    EXPECT_EQ(TextOf(name), "0") << name;
  for (const char *name : {"Edit_x1", "Edit_x2", "Edit_x12", "Meldung"})
    EXPECT_EQ(TextOf(name), "") << name;
  EXPECT_EQ(form->Titel1->text(), QString::fromUtf8("Lösung einer quadratischen Gelichung"));
  EXPECT_EQ(form->Titel2->text(), QString::fromUtf8("a x ² + b x + c = 0"));
  EXPECT_EQ(form->neu->text(), QString::fromUtf8("Werte löschen"));

  EXPECT_EQ(Focused(), "Edit_a");
  // The focused box starts with its text selected, so typing 5 replaces the 0. Without the
  // selection both digits would remain in the box.
  EXPECT_EQ(form->Edit_a->selectedText(), "0");
  Type('5');
  EXPECT_EQ(form->Edit_a->text(), "5");
}

// The range ends where the outermost controls end: Edit_c at 512 + 57 = 569, the buttons at 336 +
// 25 = 361. Showing the result controls, overlapping ones included, must not change it.
TEST_F(FirstShown, ScrollRangeStaysInEveryState) {
  EXPECT_EQ(form->ScrollRange(), QSize(569, 361));
  EXPECT_EQ(form->ClientArea()->size(), QSize(569, 361));
  ShowTwoRoots();
  form->Label_12->show();
  form->Edit_x12->show();
  form->Meldung->show();
  EXPECT_EQ(form->ScrollRange(), QSize(569, 361));
}

TEST_F(FirstShown, ScrollBarsAppearExactlyBelowTheRange) {
  // A bar that shows takes this many pixels from the other direction.
  const int bar =
      form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form->ScrollBox());
  struct Client {
    const char *name;
    int width, height;
    bool horizontal, vertical;
  };
  // The one-direction cases add the bar's extent to the other side. At 568 wide the horizontal bar
  // takes its strip from a height of 361 + bar, leaving exactly 361, so no vertical bar is needed.
  // With a height of just 361 both bars would show.
  const Client clients[] = {
      {"exactly the range", 569, 361, false, false},
      {"one pixel narrower", 568, 361 + bar, true, false},
      {"one pixel lower", 569 + bar, 360, false, true},
      {"smaller both ways", 568, 360, true, true},
      {"maximised", 1600, 1000, false, false},
  };
  // One window goes through all the sizes in turn, so the last step also checks that both bars
  // disappear again.
  for (const Client &client : clients) {
    SCOPED_TRACE(client.name);
    form->resize(client.width, client.height);
    // Lets events still queued after the resize run before the bars are read.
    QApplication::processEvents();
    EXPECT_EQ(form->ScrollBox()->horizontalScrollBar()->isVisible(), client.horizontal);
    EXPECT_EQ(form->ScrollBox()->verticalScrollBar()->isVisible(), client.vertical);
    // Resizing never moves or stretches a control.
    EXPECT_EQ(form->Edit_c->geometry(), QRect(512, 136, 57, 21));
    EXPECT_EQ(form->Ende->geometry(), QRect(416, 336, 121, 25));
  }
}

TEST_F(FirstShown, TitleStaysExactWithAnApplicationDisplayName) {
  // Some platforms append the display name to every window title.
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Solver"));
  EXPECT_EQ(form->windowTitle(), "Form1");
  // The native window's title is checked too, since that is the one handed to the platform.
  EXPECT_EQ(form->windowHandle()->title(), "Form1");
  // No events are processed after the name is set, so it must already be cleared by the time the
  // setter returns.
  EXPECT_TRUE(QGuiApplication::applicationDisplayName().isEmpty());

  QGuiApplication::setApplicationDisplayName(QStringLiteral("Solver"));
  TForm1 another(96);
  EXPECT_EQ(another.windowTitle(), "Form1");
  EXPECT_TRUE(QGuiApplication::applicationDisplayName().isEmpty());
}

// Every control's role, name and description as the tests' table states them.
TEST_F(FirstShown, ScreenReadersNameEveryControl) {
  // Translates the table's role words. at() throws for a word not listed here, so a new word in
  // the table needs an entry.
  const std::map<std::string, QAccessible::Role> roles{{"label", QAccessible::StaticText},
                                                       {"text", QAccessible::EditableText},
                                                       {"button", QAccessible::Button}};
  for (const testsupport::AccessibleControl &row : testsupport::AccessibleControls()) {
    SCOPED_TRACE(row.Control);
    // The toolkit owns the interface it returns, so the test must not delete it.
    QAccessibleInterface *accessible =
        QAccessible::queryAccessibleInterface(Control(row.Control.c_str()));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), roles.at(row.Role));
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.Name);
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), row.Description);
  }
}

// Built without the fixture, because the window must be seen before anything shows it.
TEST(Form1, CreatedHiddenWithEveryMemberBound) {
  TForm1 form(96);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.objectName(), "Form1");
  // The order of this list does not matter: Label_x stands last here, while Meldung is the last
  // one created.
  const QWidget *members[] = {form.Titel1,   form.Titel2,  form.Label_a, form.Label_b,
                              form.Label_c,  form.Edit_a,  form.Edit_b,  form.Edit_c,
                              form.Ende,     form.Rechnen, form.neu,     form.Label_x1,
                              form.Label_x2, form.Edit_x2, form.Edit_x1, form.Edit_x12,
                              form.Label_12, form.Meldung, form.Label_x};
  for (const QWidget *member : members) {
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->parentWidget(), form.ClientArea());
  }
  // Created in table order: the last-created control is on top.
  EXPECT_EQ(form.ClientArea()->children().indexOf(form.Titel1), 0);
  // With 19 controls the indices run from 0 to 18. Siblings created later are drawn over earlier
  // ones, so a change of order would change which of two overlapping controls is seen.
  EXPECT_EQ(form.ClientArea()->children().indexOf(form.Meldung), 18);
}

} // namespace
