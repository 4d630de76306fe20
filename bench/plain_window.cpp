// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The same content as gleichung's window written by hand as a plain Qt
// Widgets program: 19 controls at their places, the same fonts and colours,
// nothing else (no layout table, no scrolling client area, no error handling,
// no icon). The yardstick for what gleichung's own machinery costs at start-up.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

// Sized in pixels rather than points, so the text keeps its size whatever the screen's DPI and
// still fits the fixed coordinates in main. The style hint only matters when the named family is
// not installed: Qt then looks for a sans-serif substitute.
QFont Font(int pixels, bool bold = false, bool italic = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setStretch(QFont::SemiCondensed);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

// The parent owns the new label and deletes it, so callers may drop the returned pointer. An
// explicit setVisible(false) keeps the label hidden when the window is shown later; the others
// appear together with the window.
QLabel *Label(QWidget *parent, const char *text, int x, int y, const QFont &font,
              bool visible = true) {
  auto *label = new QLabel(QString::fromUtf8(text), parent);
  label->setFont(font);
  label->move(x, y);
  // Must follow setFont: no layout sizes the label, and its size hint depends on the font.
  label->adjustSize();
  label->setVisible(visible);
  return label;
}

// Takes no font: the field inherits the 11-pixel one set on the window.
QLineEdit *Edit(QWidget *parent, const char *text, int x, int y, int width, bool visible = true) {
  auto *edit = new QLineEdit(QString::fromUtf8(text), parent);
  edit->setGeometry(x, y, width, 21);
  edit->setVisible(visible);
  return edit;
}

QPushButton *Button(QWidget *parent, const char *text, int x, int y, int width, const QFont &font,
                    bool visible = true) {
  auto *button = new QPushButton(QString::fromUtf8(text), parent);
  button->setFont(font);
  button->setGeometry(x, y, width, 25);
  button->setVisible(visible);
  return button;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // Declared after the application object, which must exist before any widget and, as locals die
  // in reverse order, also outlives this one.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Form1"));
  QPalette colours = window.palette();
  colours.setColor(QPalette::Window, QColor(0xB9, 0xD1, 0xEA));
  colours.setColor(QPalette::WindowText, Qt::black);
  colours.setColor(QPalette::Text, Qt::black);
  colours.setColor(QPalette::Base, Qt::white);
  window.setPalette(colours);
  window.setAutoFillBackground(true);
  window.setFont(Font(11));

  const QFont large = Font(19);
  const QFont bold = Font(19, true);
  const QFont italic = Font(19, false, true);
  Label(&window, "Lösung einer quadratischen Gelichung", 162, 40, bold);
  Label(&window, "a x ² + b x + c = 0", 272, 80, large);
  Label(&window, "a =", 96, 136, large);
  Label(&window, "b =", 288, 136, large);
  Label(&window, "c =", 480, 136, large);
  // Hidden controls are still constructed, so their cost counts too: 9 of the 19 start hidden.
  Label(&window, "x1 =", 120, 208, large, false);
  Label(&window, "x2 =", 424, 208, large, false);
  Label(&window, "x1 = x2 =", 248, 208, large, false);
  Label(&window, "x =", 296, 208, large, false);
  Edit(&window, "0", 128, 136, 57);
  Edit(&window, "0", 320, 136, 57);
  Edit(&window, "0", 512, 136, 57);
  Button(&window, "Ende", 416, 336, 121, italic);
  Button(&window, "Rechnen", 112, 336, 121, italic);
  // Shares its place with "Rechnen" (x 104 to 265 against 112 to 233), so the two would overlap if
  // both were visible.
  Button(&window, "Werte löschen", 104, 336, 161, italic, false);
  Edit(&window, "", 472, 208, 57, false);
  Edit(&window, "", 176, 208, 57, false);
  Edit(&window, "", 344, 208, 57, false);
  Edit(&window, "", 232, 256, 193, false);

  window.setGeometry(250, 134, 696, 480);
  window.show();
  // Returns once the window is closed, as Qt by default quits with the last visible window.
  return app.exec();
}
