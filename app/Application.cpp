// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "Application.h"

#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <utility>

#include "ErrorBox.h"
#include "MainIconPixels.h"
#include "window/ExactCaption.h"

QIcon LoadMainIcon() {
  // The small sizes the window carries, painted at build time: handed over as
  // they are, nothing is decoded and no image plugin is loaded. The large
  // sizes are left to the desktop's icon theme.
  QIcon icon;
  for (const MainIconImage &image : MainIconImages())
    icon.addPixmap(
        QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(image.pixels), image.size,
                                  image.size, QImage::Format_ARGB32_Premultiplied)));
  return icon;
}

namespace {
// The language of the user's messages: the first of LC_ALL, LC_MESSAGES and
// LANG that is set. In the C or POSIX locale programs speak English, and
// LANGUAGE is set aside, as everywhere on the desktop.
bool MessagesInPlainEnglish() {
  for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char *value = std::getenv(name);
    if (value == nullptr || *value == '\0')
      continue;
    const QByteArray locale(value);
    return locale == "C" || locale == "POSIX" || locale.startsWith("C.");
  }
  return true;
}

// Loads the toolkit's own texts (an edit box's context menu, the buttons
// of its standard boxes) in the user's language: one file, looked up by
// name for each of the user's languages in turn, no folder is listed.
bool LoadToolkitTranslation(QTranslator &translator) {
  if (MessagesInPlainEnglish())
    return false;
  return translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
} // namespace

TApplication::TApplication(int &argc, char **argv, QString title)
    : QApplication(argc, argv), title_(std::move(title)) {
  // The window is laid out left to right whatever language the toolkit
  // speaks: its texts are German, and a right-to-left translation must not
  // mirror it.
  setLayoutDirection(Qt::LeftToRight);
  if (LoadToolkitTranslation(toolkitTranslation_))
    installTranslator(&toolkitTranslation_);
  // Docks and task bars that know the program by its desktop entry (Wayland's
  // application id) show the entry's name and icon.
  setDesktopFileName(QString::fromLatin1(kDesktopEntryId));
  // The title names the program to the desktop: it becomes the window class
  // by which task bars and docks label and group the program. The captions
  // stay as they stand (the main window's "Form1"): no display name.
  setApplicationName(title_);
  KeepCaptionsExact();
  // Without MAINICON the desktop's default program icon is shown.
  if (const QIcon icon = LoadMainIcon(); !icon.isNull())
    setWindowIcon(icon);
  // Every error box is captioned with the title.
  previousHandler_ = SetExceptionHandler(
      [title = title_](std::exception_ptr error) { ReportError(error, title); });
}

TApplication::~TApplication() {
  SetExceptionHandler(std::move(previousHandler_));
}

TApplication *Application() {
  return dynamic_cast<TApplication *>(QCoreApplication::instance());
}

bool TApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // No exception may cross the toolkit's frames; the loop goes on.
    try {
      ReportError(std::current_exception(), title_);
    } catch (...) {
      // Not even the error box could be shown (memory exhausted): go on.
    }
    return false;
  }
}
