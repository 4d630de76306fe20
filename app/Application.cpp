#include "Application.h"

#include <QClipboard>
#include <QIcon>
#include <QShortcut>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <utility>

#include <gleichung/DecimalPoint.h>
#include <gleichung/ExtendedEnvironment.h>

#include "ErrorText.h"
#include "HandleException.h"
#include "ModuleOfAddress.h"
#include "TitleFromExePath.h"

StartupInfo StartupInfoFromProcess(const char *argv0) {
  // Nothing on this system hands a show state to a starting program.
  return {kShowDefault, RunningExecutablePath(argv0 ? argv0 : "")};
}

QIcon LoadMainIcon() {
  // The window carries the small sizes; each is decoded at start-up, so the
  // large ones are left to the desktop's icon theme.
  QIcon icon;
  for (const int size : {32, 48, 64})
    icon.addFile(QStringLiteral(":/MAINICON/%1.png").arg(size), QSize(size, size));
  return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

TApplication::TApplication(int &argc, char **argv, QString title)
    : QApplication(argc, argv), title_(std::move(title)) {
  // The title names the program to the desktop: it becomes the window class
  // by which task bars and docks label and group the program. Only the
  // application name is set: a display name would be appended to every
  // window caption, and the main window's caption stays "Form1".
  setApplicationName(title_);
  // Without MAINICON the desktop's default program icon is shown.
  if (const QIcon icon = LoadMainIcon(); !icon.isNull())
    setWindowIcon(icon);
  previousHandler_ = SetExceptionHandler([](std::exception_ptr error) { ReportError(error); });
}

TApplication::~TApplication() {
  SetExceptionHandler(std::move(previousHandler_));
}

TApplication *Application() {
  return dynamic_cast<TApplication *>(QCoreApplication::instance());
}

namespace {
// A change of the user's locale is announced to the application and to its
// top-level windows; a single widget's own locale is no such announcement.
bool AnnouncesLocaleChange(const QObject *receiver, const QEvent *event) {
  if (event->type() != QEvent::LocaleChange)
    return false;
  if (receiver == QCoreApplication::instance() || receiver->isWindowType())
    return true;
  const auto *widget = qobject_cast<const QWidget *>(receiver);
  return widget != nullptr && widget->isWindow();
}
} // namespace

bool TApplication::notify(QObject *receiver, QEvent *event) {
  try {
    if (AnnouncesLocaleChange(receiver, event))
      gleichung::LoadLocaleDecimalPoint();
    return QApplication::notify(receiver, event);
  } catch (...) {
    // No exception may cross the toolkit's frames; the loop goes on.
    try {
      ReportError(std::current_exception());
    } catch (...) {
      // Not even the error box could be shown (memory exhausted): go on.
    }
    return false;
  }
}

void ShowMainWindow(QWidget *mainWindow, int showState) {
  switch (showState) {
  case kShowMaximized:
    mainWindow->showMaximized();
    break;
  case kShowMinNoActive:
    // Only the task-bar entry: the window is mapped iconic, never shown normal.
    mainWindow->showMinimized();
    break;
  default:
    mainWindow->show();
    break;
  }
}

int RunEventLoop(QWidget *mainWindow, int showState) {
  if (mainWindow == nullptr)
    return 0;
  ShowMainWindow(mainWindow, showState);
  return QApplication::exec();
}

void ReportError(std::exception_ptr error) {
  // A control that holds the mouse lets go, so the box gets the clicks.
  if (QWidget *grabber = QWidget::mouseGrabber())
    grabber->releaseMouse();

  const ErrorDescription description = DescribeError(error);
  if (description.Silent)
    return;
  const TApplication *app = Application();
  const QString caption = app != nullptr ? app->Title() : QCoreApplication::applicationName();
  ShowAppMessage(QString::fromStdString(WithErrorBoxPeriod(description.Message)), caption,
                 QMessageBox::Critical, QMessageBox::Ok);
}

QMessageBox::StandardButton ShowAppMessage(const QString &text, const QString &caption,
                                           QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons) {
  QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  // Over the active window, so the box opens on the screen the user works on.
  QMessageBox box(icon, caption, text, buttons, previouslyActive.data());
  // The message may quote what the user typed: never interpret it as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // Ctrl+C copies the message, to paste it into a report or a search.
  const QShortcut copy(QKeySequence::Copy, &box, [&box] {
    QGuiApplication::clipboard()->setText(box.text());
  });
  box.exec();
  const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
  if (previouslyActive != nullptr)
    previouslyActive->activateWindow();
  return pressed;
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
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Anwendungsfehler"), shown,
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return 1;
}

namespace {
// The start-up steps that can fail; their addresses name the place in the
// "Anwendungsfehler" box, since the place of a throw is not kept at run time.
[[gnu::noinline]] QWidget *CreateMainWindow(const MainWindowFactory &createMainWindow) {
  return createMainWindow();
}
} // namespace

int RunProgram(int &argc, char **argv, const StartupInfo &startup,
               const MainWindowFactory &createMainWindow) {
  // 64-bit precision, round to nearest, traps masked: overflow is caught by
  // the explicit checks where a value is stored as double.
  gleichung::InitFloatingPointEnvironment();
  const int showState = startup.ShowState;
  gleichung::LoadLocaleDecimalPoint();
  TApplication app(argc, argv, TitleFromExePath(startup.ExePath));

  std::unique_ptr<QWidget> mainWindow;
  const void *runningStep = reinterpret_cast<const void *>(&CreateMainWindow);
  try {
    mainWindow.reset(CreateMainWindow(createMainWindow));
    runningStep = reinterpret_cast<const void *>(&RunEventLoop);
    // Errors of the window's own event handling are reported inside the loop;
    // what arrives here kept the window from being created or first shown.
    return RunEventLoop(mainWindow.get(), showState);
  } catch (...) {
    if (mainWindow != nullptr)
      mainWindow->hide();
    return ReportFatalError(std::current_exception(), runningStep);
  }
}
