// The real start-up with a main window that cannot be created: the stored
// layout is missing. Used by the tests of the "Anwendungsfehler" path.
//
//   gleichung_fatal_probe            shows the box and waits for the user
//   gleichung_fatal_probe --report   prints caption and text of the box to
//                                    stdout and presses OK itself
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include <gleichung/Exceptions.h>

#include "Application.h"

namespace {
void ReportAndCloseTheBox() {
  auto *poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
      return;
    poll->stop();
    poll->deleteLater();
    std::printf("%s\n%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
    std::fflush(stdout);
    box->button(QMessageBox::Ok)->click();
  });
  poll->start();
}
} // namespace

int main(int argc, char **argv) {
  const bool report = argc > 1 && std::strcmp(argv[1], "--report") == 0;
  const StartupInfo startup = StartupInfoFromProcess(argv[0]);
  return RunProgram(argc, argv, startup, [report]() -> QWidget * {
    if (report)
      ReportAndCloseTheBox();
    throw gleichung::ResourceNotFoundError("TForm1");
  });
}
