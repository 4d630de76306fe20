// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The program among the desktop's other programs, with the real window on the
// offscreen platform: the toolkit speaks the user's language while the
// program's own texts stay German, the window stays laid out left to right,
// error boxes show the title as it is, docks find the desktop entry, and an
// edit box shows its selection only in the active window.
//
// The binary runs once per desktop language (see CMakeLists.txt);
// EXPECTED_LANGUAGE names the language the toolkit should speak.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <string>
#include <vector>

#include "ErrorBox.h"
#include "MessageBoxWatch.h"
#include "Unit1.h"

namespace {

std::vector<std::string> Texts(const QStringList &list) {
  std::vector<std::string> texts;
  for (const QString &text : list)
    texts.push_back(text.toStdString());
  return texts;
}

std::string ExpectedLanguage() {
  const char *language = std::getenv("EXPECTED_LANGUAGE");
  return language != nullptr ? language : "";
}

// The main window as the program shows it: shown and active.
class ShownForm1 : public testing::Test {
protected:
  void SetUp() override {
    form_.show();
    form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  }

  TForm1 form_;
};

// The texts of the menu that a right click in `edit` opens, as the user reads
// them; the menu is closed again.
QStringList ContextMenuTexts(QWidget *window, QWidget *edit) {
  QStringList texts;
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible() || seen)
      return;
    seen = true;
    for (const QAction *action : menu->actions()) {
      if (!action->isSeparator())
        texts << action->text();
    }
    menu->close();
  });
  poll.start();
  // Through the window, as the window system delivers a click.
  const QPoint point = edit->mapTo(window, edit->rect().center());
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, point);
  (void)QTest::qWaitFor([&] { return seen; }, 30000);
  EXPECT_TRUE(seen) << "no menu opened";
  return texts;
}

// What Debian's toolkit translations say; the shortcuts are translated too
// (those of the offscreen platform, which has no desktop's key scheme).
const QStringList kGermanEditMenu = {
    QStringLiteral("&Rückgängig\tStrg+Z"),    QStringLiteral("Wieder&herstellen\tStrg+Y"),
    QStringLiteral("&Ausschneiden\tStrg+X"),  QStringLiteral("&Kopieren\tStrg+C"),
    QStringLiteral("Einf&ügen\tStrg+V"),      QStringLiteral("Löschen"),
    QStringLiteral("Alles auswählen\tStrg+A")};
const QStringList kEnglishEditMenu = {
    QStringLiteral("&Undo\tCtrl+Z"),     QStringLiteral("&Redo\tCtrl+Y"),
    QStringLiteral("Cu&t\tCtrl+X"),      QStringLiteral("&Copy\tCtrl+C"),
    QStringLiteral("&Paste\tCtrl+V"),    QStringLiteral("Delete"),
    QStringLiteral("Select All\tCtrl+A")};

using ToolkitLanguage = ShownForm1;

TEST_F(ToolkitLanguage, TheEditMenuSpeaksTheDesktopsLanguage) {
  const std::string language = ExpectedLanguage();
  ASSERT_TRUE(language == "de" || language == "en") << "EXPECTED_LANGUAGE is not set";
  const QStringList &expected = language == "de" ? kGermanEditMenu : kEnglishEditMenu;

  form_.Edit_b->setText(QStringLiteral("1,5"));
  const QStringList inputMenu = ContextMenuTexts(&form_, form_.Edit_b);
  EXPECT_EQ(Texts(inputMenu), Texts(expected));
  // A result box is read-only: its menu offers copying and selecting only.
  form_.Edit_x1->setVisible(true);
  form_.Edit_x1->setText(QStringLiteral("2"));
  const QStringList resultMenu = ContextMenuTexts(&form_, form_.Edit_x1);
  EXPECT_TRUE(resultMenu.contains(expected[3])) << resultMenu.join(u'|').toStdString();
}

TEST_F(ToolkitLanguage, TheProgramsOwnTextsStayGerman) {
  EXPECT_EQ(form_.Rechnen->text(), QStringLiteral("Rechnen"));
  EXPECT_EQ(form_.windowTitle(), QStringLiteral("Form1"));

  form_.Edit_a->setText(QStringLiteral("x"));
  QString shown;
  const testsupport::MessageBoxWatch watch([&](QMessageBox *box) { shown = box->text(); });
  form_.Rechnen->click();
  EXPECT_EQ(shown, QStringLiteral("'x' ist kein gültiger Gleitkommawert."));
}

TEST_F(ToolkitLanguage, TheWindowStaysLaidOutLeftToRight) {
  // The window's texts are German, whatever the toolkit speaks; a
  // right-to-left translation must not mirror it.
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(form_.layoutDirection(), Qt::LeftToRight);
  EXPECT_LT(form_.Label_a->x(), form_.Edit_a->x());
  EXPECT_LT(form_.Rechnen->x(), form_.Ende->x());
}

TEST_F(ToolkitLanguage, ARightToLeftTranslationIsLoaded) {
  // The precondition of the test above in the run with LANGUAGE=ar.
  EXPECT_EQ(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION").toStdString(),
            "RTL");
}

// The caption an error box shows for the application title `title`.
QString ShownCaption(const QString &title) {
  QString shown;
  const testsupport::MessageBoxWatch watch(
      [&](QMessageBox *box) { shown = box->windowHandle()->title(); });
  ShowAppMessage(QStringLiteral("Text"), title, QMessageBox::Critical, QMessageBox::Ok);
  return shown;
}

TEST(ErrorBoxCaption, ShowsTheTitleAsItIs) {
  // Qt reads "[*]" as the place of its unsaved-changes mark.
  for (const char *title : {"X[*]y", "[*]", "[*][*]", "[*][*][*]", "a[*]b[*]c", "[[*]*]", "[*]]",
                            "[*", "*]", "Solver", ""}) {
    const QString shown = ShownCaption(QString::fromUtf8(title));
    EXPECT_EQ(shown.toStdString(), title);
  }
}

TEST(DesktopEntry, TheApplicationIdIsTheEntrysId) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.gleichung"));
  EXPECT_TRUE(QFile::exists(QStringLiteral(GLEICHUNG_SOURCE_DIR "/packaging/") +
                            QGuiApplication::desktopFileName() + QStringLiteral(".desktop")));
}

// Pixels of `edit` in its selection colour while its window is active.
int SelectedPixels(TEdit *edit) {
  const QRgb highlight = edit->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  const QImage image = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      count += (image.pixel(x, y) & 0xFFFFFF) == (highlight & 0xFFFFFF) ? 1 : 0;
  }
  return count;
}

using Selection = ShownForm1;

TEST_F(Selection, ShowsOnlyWhileTheBoxHasTheFocusInTheActiveWindow) {
  form_.Edit_a->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(form_.Edit_a, QStringLiteral("12345"));
  form_.Edit_a->selectAll();
  EXPECT_GT(SelectedPixels(form_.Edit_a), 100) << "the active box shows no selection";

  // Another window becomes active: the selection is kept, but not shown.
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(SelectedPixels(form_.Edit_a), 0);
  EXPECT_EQ(form_.Edit_a->selectedText(), QStringLiteral("12345"));

  // Back in the window, the box has the focus and shows its selection again.
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  EXPECT_TRUE(form_.Edit_a->hasFocus());
  EXPECT_GT(SelectedPixels(form_.Edit_a), 100);

  // The focus moves on within the window: only the box that has it shows one.
  QTest::keyClick(form_.Edit_a, Qt::Key_Tab);
  ASSERT_TRUE(form_.Edit_b->hasFocus());
  form_.Edit_b->setText(QStringLiteral("678"));
  form_.Edit_b->selectAll();
  EXPECT_EQ(SelectedPixels(form_.Edit_a), 0);
  EXPECT_GT(SelectedPixels(form_.Edit_b), 50);
}

TEST_F(Selection, IsHiddenWhileTheErrorBoxIsOpen) {
  form_.Edit_a->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(form_.Edit_a, QStringLiteral("x"));
  form_.Edit_a->selectAll();
  int selectedWhileOpen = -1;
  const testsupport::MessageBoxWatch watch(
      [&](QMessageBox *) { selectedWhileOpen = SelectedPixels(form_.Edit_a); },
      testsupport::MessageBoxWatch::Open::Active);
  ShowAppMessage(QStringLiteral("Text"), QStringLiteral("Solver"), QMessageBox::Critical,
                 QMessageBox::Ok);
  EXPECT_EQ(selectedWhileOpen, 0);
}

} // namespace
