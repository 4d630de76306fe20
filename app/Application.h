// The application shell: start-up, the event loop, the error boxes and the end.
//
// Start-up, in this order: the floating-point environment; the show state;
// the decimal separator from the user's locale; the application object with
// its title and icon; the main window, created hidden; the event loop, which
// shows it by the show state and runs until the window is closed.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTranslator>

#include <exception>
#include <functional>
#include <string>

#include "HandleException.h"

class QWidget;

// What the process was started with.
struct StartupInfo {
  // How the launcher asked the program to show itself: 3 maximised,
  // 7 minimised without showing the window, anything else normal. Desktop
  // launchers on this system pass none, which counts as 10 (the default).
  int ShowState = 10;
  // The executable's real path; the application title comes from it.
  std::string ExePath;
};

inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinNoActive = 7;
inline constexpr int kShowDefault = 10;

StartupInfo StartupInfoFromProcess(const char *argv0);

// Creates the main window, hidden. The program owns it from then on.
using MainWindowFactory = std::function<QWidget *()>;

// The id of the program's desktop entry, by which docks find its name and icon.
inline constexpr char kDesktopEntryId[] = "org.example.gleichung";

class TApplication : public QApplication {
public:
  // Takes the title, the icon MAINICON, the toolkit's translations for the
  // user's language, and installs ReportError as the handler of every error
  // that leaves an event handler. The toolkit reads its options from argc and
  // argv: the program passes its name alone (see RunProgram).
  TApplication(int &argc, char **argv, QString title);
  ~TApplication() override;

  TApplication(const TApplication &) = delete;
  TApplication &operator=(const TApplication &) = delete;

  // The application title: the task-bar name (window class, application
  // name, the main window's icon name) and the caption of every error box.
  const QString &Title() const { return title_; }

  // Reloads the decimal separator on a locale change before the event's own
  // handling, and reports every error that leaves a handler.
  bool notify(QObject *receiver, QEvent *event) override;

private:
  QString title_;
  QTranslator toolkitTranslation_;
  TExceptionHandler previousHandler_;
};

// The text to hand setWindowTitle() and setWindowIconText() so that `caption`
// shows exactly as it is: Qt takes "[*]" for its unsaved-changes mark.
QString LiteralCaption(const QString &caption);

// The running TApplication, or nullptr.
TApplication *Application();

// The icon MAINICON in the sizes the window carries (32, 48 and 64 pixels).
QIcon LoadMainIcon();

// Shows the main window by the show state: 3 maximised, 7 minimised to its
// task-bar entry without showing the window, anything else normal.
void ShowMainWindow(QWidget *mainWindow, int showState);

// Shows the main window by the show state and runs the event loop until the
// program ends; returns the exit code (0 after the window was closed).
int RunEventLoop(QWidget *mainWindow, int showState);

// The one place where an error that leaves an event handler is shown: EAbort
// is silent, anything else opens the error box with the application title.
void ReportError(std::exception_ptr error);

// A modal message box over the whole program: no other window takes input
// while it is open, and the window that was active before is active again
// afterwards. The text is shown as plain text. Returns the button pressed.
QMessageBox::StandardButton ShowAppMessage(const QString &text, const QString &caption,
                                           QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons);

// Shows the "Anwendungsfehler" box for an error that kept the program from
// starting; `codeAddress` names the code that was running. Returns the exit
// code the program ends with (1).
int ReportFatalError(std::exception_ptr error, const void *codeAddress);

// The whole program: start-up, event loop, end. Returns the exit code.
int RunProgram(int &argc, char **argv, const StartupInfo &startup,
               const MainWindowFactory &createMainWindow);
