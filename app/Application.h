// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The application object: the title, the icon, the desktop entry, the
// toolkit's translations, and the error handler for every event.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QTranslator>

#include "window/HandleException.h"

// The id of the program's desktop entry, by which docks find its name and
// icon (the build names it: GLEICHUNG_DESKTOP_ENTRY_ID).
inline constexpr char kDesktopEntryId[] = GLEICHUNG_DESKTOP_ENTRY_ID;

class TApplication : public QApplication {
public:
  // Takes the title, the icon MAINICON, the toolkit's translations for the
  // user's language, and installs ReportError, captioned with the title, as
  // the handler of every error that leaves an event handler. The toolkit
  // reads its options from argc and argv: the program passes its name alone
  // (see RunProgram).
  TApplication(int &argc, char **argv, QString title);
  ~TApplication() override;

  TApplication(const TApplication &) = delete;
  TApplication &operator=(const TApplication &) = delete;

  // The application title: the task-bar name (window class, application
  // name, the main window's icon name) and the caption of every error box.
  const QString &Title() const { return title_; }

  // Reports every error that leaves a handler.
  bool notify(QObject *receiver, QEvent *event) override;

private:
  QString title_;
  QTranslator toolkitTranslation_;
  TExceptionHandler previousHandler_;
};

// The running TApplication, or nullptr.
TApplication *Application();

// The icon MAINICON in the sizes the window carries.
QIcon LoadMainIcon();
