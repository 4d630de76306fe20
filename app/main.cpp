// gleichung: solves a·x² + b·x + c = 0.
#include <QWidget>

#include "Application.h"

int main(int argc, char **argv) {
  const StartupInfo startup = StartupInfoFromProcess(argc > 0 ? argv[0] : nullptr);
  return RunProgram(argc, argv, startup, [] {
    auto *window = new QWidget();
    window->setObjectName(QStringLiteral("Form1"));
    window->setWindowTitle(QStringLiteral("Form1"));
    return window;
  });
}
