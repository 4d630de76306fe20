// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "ErrorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <cstdio>
#include <string>

#include "CodeLocation.h"
#include "ErrorText.h"
#include "look/WindowLook.h"
#include "window/ExactCaption.h"

QMessageBox::StandardButton ShowAppMessage(const QString &text, const QString &caption,
                                           QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons) {
  QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  // Over the active window, so the box opens on the screen the user works on.
  QMessageBox box(icon, LiteralCaption(caption), text, buttons, previouslyActive.data());
  // The message may quote what the user typed: never interpret it as markup.
  box.setTextFormat(Qt::PlainText);
  // A screen reader says the box's name and then the texts in it, but Orca
  // 48 skips a text shorter than three words ("Gleitkommaüberlauf."). Named
  // by its caption and its message, the box is heard whole on every release;
  // the caption stays as it is, and the message is not said twice (a text
  // the name holds is not read again).
  if (!text.isEmpty())
    box.setAccessibleName(caption + QStringLiteral(": ") + text);
  box.setWindowModality(Qt::ApplicationModal);
  // In the main window's look (a high-contrast or dark one the toolkit's
  // palette does not have), also when it changes while the box is open.
  WindowLook::Instance().Follow(box, {TLookPart::Box});
  // Ctrl+C copies the message, to paste it into a report or a search.
  const QShortcut copy(QKeySequence::Copy, &box,
                       [&box] { QGuiApplication::clipboard()->setText(box.text()); });
  box.exec();
  const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
  if (previouslyActive != nullptr)
    previouslyActive->activateWindow();
  return pressed;
}

void ReportError(std::exception_ptr error, const QString &caption) {
  // A control that holds the mouse lets go, so the box gets the clicks.
  if (QWidget *grabber = QWidget::mouseGrabber())
    grabber->releaseMouse();

  const ErrorDescription description = DescribeError(error);
  if (description.Silent)
    return;
  ShowAppMessage(QString::fromStdString(WithErrorBoxPeriod(description.Message)), caption,
                 QMessageBox::Critical, QMessageBox::Ok);
}

int ReportFatalError(std::exception_ptr error, const void *codeAddress) {
  const ErrorDescription description = DescribeError(error);
  const CodeLocation where = LocateCode(codeAddress);
  const std::string text =
      FatalErrorText(description.ClassName, where.ModuleName, where.Offset, description.Message);

  if (QCoreApplication::instance() == nullptr) {
    std::fputs(text.c_str(), stderr);
    return 1;
  }
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (shown.endsWith(u'\n'))
    shown.chop(1);
  ShowAppMessage(shown, QStringLiteral("Anwendungsfehler"), QMessageBox::Critical, QMessageBox::Ok);
  return 1;
}
