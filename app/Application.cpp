#include "Application.h"

#include <QClipboard>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include <gleichung/DecimalPoint.h>
#include <gleichung/ExtendedEnvironment.h>

#include "CodeLocation.h"
#include "ErrorText.h"
#include "HandleException.h"
#include "MainIconPixels.h"
#include "TitleFromExePath.h"

StartupInfo StartupInfoFromProcess(const char *argv0) {
  // Nothing on this system hands a show state to a starting program.
  return {kShowDefault, RunningExecutablePath(argv0 ? argv0 : "")};
}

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

QString LiteralCaption(const QString &caption) {
  // Qt removes a lone "[*]" (or shows it as "*" while the window is marked
  // modified) and shows a doubled "[*][*]" as one "[*]". "[*]" cannot overlap
  // itself, so doubling every one gives back the caption unchanged.
  QString text = caption;
  return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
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
  QMessageBox box(icon, LiteralCaption(caption), text, buttons, previouslyActive.data());
  // The message may quote what the user typed: never interpret it as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // Ctrl+C copies the message, to paste it into a report or a search.
  const QShortcut copy(QKeySequence::Copy, &box,
                       [&box] { QGuiApplication::clipboard()->setText(box.text()); });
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
  ShowAppMessage(shown, QStringLiteral("Anwendungsfehler"), QMessageBox::Critical, QMessageBox::Ok);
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
  // The program takes no options, so the toolkit gets none: it would read
  // -reverse, -title, -geometry, -style and the like from the command line.
  // The program name stays: the toolkit names the window class after it.
  // Its settings from the environment (QT_QPA_PLATFORM, DISPLAY) still apply.
  static char fallbackName[] = "gleichung";
  char *toolkitArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  int toolkitArgc = 1;
  TApplication app(toolkitArgc, toolkitArgv, TitleFromExePath(startup.ExePath));

  std::unique_ptr<QWidget> mainWindow;
  const void *runningStep = reinterpret_cast<const void *>(&CreateMainWindow);
  try {
    mainWindow.reset(CreateMainWindow(createMainWindow));
    // Where the window system lets a task-bar entry have a name of its own
    // (the icon name on X11), it is the application title, as the task-bar
    // button has; the caption stays the window's own ("Form1").
    if (mainWindow != nullptr)
      mainWindow->setWindowIconText(LiteralCaption(app.Title()));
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
