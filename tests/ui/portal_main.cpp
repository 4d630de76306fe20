// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The tests of the settings portal run on a private session bus of their
// own, never the user's: a bus daemon started here, in a folder of the
// temporary directory, that can start no service (so no real portal appears
// unless a test puts its stand-in there), and is ended with the tests.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A session bus that listens in `folder` and allows everything; without a
// service folder nothing can be started on it.
QByteArray BusConfiguration(const QString &folder) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>unix:dir=" +
         folder.toUtf8() +
         "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

struct BusDaemon {
  pid_t Pid = -1;
  QByteArray Address;
};

// Starts the bus daemon with `configuration`; it ends with this process,
// also when a test crashes.
BusDaemon StartBusDaemon(const QByteArray &configuration) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    return {};
  const QByteArray option = "--config-file=" + configuration;
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execlp("dbus-daemon", "dbus-daemon", option.constData(), "--nofork", "--print-address",
           static_cast<char *>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  BusDaemon daemon{pid, {}};
  char c;
  while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
    daemon.Address += c;
  close(pipeEnds[0]);
  if (pid < 0 || daemon.Address.isEmpty())
    daemon.Pid = -1;
  return daemon;
}

bool OnlyListing(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
      return true;
  return false;
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  if (OnlyListing(argc, argv))
    return RUN_ALL_TESTS();

  // Honours TMPDIR.
  QTemporaryDir folder;
  QFile configuration(folder.filePath(QStringLiteral("bus.conf")));
  if (!folder.isValid() || !configuration.open(QIODevice::WriteOnly) ||
      configuration.write(BusConfiguration(folder.path())) < 0) {
    std::fputs("cannot write the private bus's configuration\n", stderr);
    return 1;
  }
  configuration.close();
  const BusDaemon daemon = StartBusDaemon(configuration.fileName().toLocal8Bit());
  if (daemon.Pid <= 0) {
    std::fputs("the private session bus did not start (dbus-daemon)\n", stderr);
    return 1;
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.Address);

  int status = 0;
  {
    QApplication app(argc, argv);
    status = RUN_ALL_TESTS();
  }
  // Ours, by its id.
  kill(daemon.Pid, SIGTERM);
  waitpid(daemon.Pid, nullptr, 0);
  return status;
}
