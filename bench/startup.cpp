// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Start-up benchmark: what it costs a program to map its first top-level
// window on the X server and fall idle, for several programs side by side.
//
// Two kinds of run:
//   time and memory  the time from process start until the window is mapped,
//                    and the peak memory (maximum resident set) of the process
//                    during its first second after that. Runs are interleaved
//                    so that a slow moment of the machine hits every program
//                    alike; the median of the runs is reported.
//   --instructions   the instructions the process executes from its first one
//                    until it is mapped and idle, counted by callgrind. These
//                    counts hardly vary between runs where wall times do.
//
// The last two programs are the yardsticks; every program is given as a
// ratio to each of them.
//
// With bounds the run is a check (the test perf.startup_instructions): it
// fails, saying by how much, when a program needs more than MAX_VS_PLAIN
// times the plain window's figure, or the plain window more than
// MAX_PLAIN_VS_MINIMAL times the minimal one's (the yardstick itself).
//
// Usage: bench_startup [--runs N] [--instructions] [--max-vs-plain R]
//                      [--max-plain-vs-minimal R] PROGRAM... PLAIN MINIMAL
// (needs DISPLAY, e.g. under Xvfb without a window manager, so that the
// program's own window is what maps)
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double milliseconds = 0;
  long peakKiB = 0;
  double instructions = 0;
};

// Waits until some window becomes mapped as a child of the root window, or
// the process ends (then its status is in *ended).
bool WaitForMap(xcb_connection_t *connection, pid_t pid, std::chrono::milliseconds timeout,
                int *ended) {
  const auto deadline = Clock::now() + timeout;
  const int fd = xcb_get_file_descriptor(connection);
  while (Clock::now() < deadline) {
    if (int status = 0; waitpid(pid, &status, WNOHANG) == pid) {
      *ended = status;
      return false;
    }
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
      const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
      std::free(event);
      if (mapped)
        return true;
    }
    pollfd p{fd, POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    poll(&p, 1, static_cast<int>(std::clamp<long>(left.count(), 1, 100)));
  }
  return false;
}

// User and system time the process has used so far, in clock ticks.
long long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name may hold spaces: the fields are counted after its ')'.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15)
      ticks += std::atoll(field.c_str());
  return ticks;
}

// Idle: no processor time used for a whole second (under callgrind a busy
// process never goes that long without a tick).
bool WaitForIdle(pid_t pid, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  long long last = CpuTicks(pid);
  while (Clock::now() < deadline) {
    usleep(1000 * 1000);
    const long long now = CpuTicks(pid);
    if (now == last)
      return true;
    last = now;
  }
  return false;
}

// A new empty file for callgrind's output, in TMPDIR (or /tmp where it is
// not set), as every scratch file of the tests; "" when none can be made.
std::string NewScratchFile() {
  const char *dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") +
                     "/bench-startup-callgrind.XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0)
    return "";
  close(fd);
  return path;
}

void RemoveScratchFile(const std::string &path) {
  if (!path.empty())
    unlink(path.c_str());
}

// The total of instructions executed in a callgrind output file.
double CallgrindTotal(const std::string &file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
      return std::atof(line.c_str() + line.find(':') + 1);
  return 0;
}

// One connection for the whole run: the server keeps its state between the
// programs, as a desktop session does.
bool RunOnce(xcb_connection_t *connection, const char *program, bool countInstructions,
             Sample &sample) {
  while (xcb_generic_event_t *stale = xcb_poll_for_event(connection))
    std::free(stale);

  std::string outFile;
  if (countInstructions) {
    outFile = NewScratchFile();
    if (outFile.empty()) {
      std::fprintf(stderr, "%s: no scratch file for callgrind's output in TMPDIR\n", program);
      return false;
    }
  }
  const std::string outOption = "--callgrind-out-file=" + outFile;

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (countInstructions)
      execlp("valgrind", "valgrind", "--tool=callgrind", "-q", outOption.c_str(), program,
             static_cast<char *>(nullptr));
    else
      execl(program, program, static_cast<char *>(nullptr));
    _exit(127);
  }
  const auto limit = std::chrono::seconds(countInstructions ? 300 : 20);
  int endStatus = -1;
  const bool mapped = WaitForMap(connection, child, limit, &endStatus);
  const auto end = Clock::now();
  if (endStatus != -1) {
    RemoveScratchFile(outFile);
    if (WIFEXITED(endStatus) && WEXITSTATUS(endStatus) == 127)
      std::fprintf(stderr, "%s: could not be started%s\n", program,
                   countInstructions ? " under valgrind (Debian: apt install valgrind)" : "");
    else
      std::fprintf(stderr, "%s: ended (status %d) before its window was mapped\n", program,
                   endStatus);
    return false;
  }
  if (countInstructions) {
    // Counted up to the idle event loop: the first painting is included.
    if (mapped && !WaitForIdle(child, std::chrono::seconds(120)))
      std::fprintf(stderr, "%s: not idle after 120 s; counted anyway\n", program);
  } else {
    // Peak memory includes the first painting and whatever the program does
    // right after its window appears.
    usleep(1000 * 1000);
  }

  // An idle process ends on the signal without running any code of its own.
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!mapped) {
    RemoveScratchFile(outFile);
    std::fprintf(stderr, "%s: no window was mapped within %lld s\n", program,
                 static_cast<long long>(limit.count()));
    return false;
  }
  sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  sample.peakKiB = usage.ru_maxrss;
  if (countInstructions) {
    sample.instructions = CallgrindTotal(outFile);
    RemoveScratchFile(outFile);
    if (sample.instructions <= 0) {
      std::fprintf(stderr, "%s: callgrind wrote no total\n", program);
      return false;
    }
  }
  return true;
}

template <typename T> T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const char *BaseName(const char *path) {
  const char *slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Whether `value` of `program` stays within `bound` times `yardstick`'s; if
// not, says by how much it is over.
bool WithinBound(const char *program, double value, const char *yardstick, double yardstickValue,
                 double bound) {
  const double ratio = value / yardstickValue;
  if (ratio <= bound)
    return true;
  std::printf("FAILED: %s needs %.2f M instructions, %.4f × %s (%.2f M): %.2f M (%.2f %%) over "
              "the bound of %.2f × %s (%.2f M)\n",
              program, value, ratio, yardstick, yardstickValue, value - bound * yardstickValue,
              (ratio / bound - 1.0) * 100.0, bound, yardstick, bound * yardstickValue);
  return false;
}

} // namespace

int main(int argc, char **argv) {
  int runs = 11;
  bool countInstructions = false;
  double maxVsPlain = 0; // 0: no bound
  double maxPlainVsMinimal = 0;
  std::vector<const char *> programs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--instructions") == 0)
      countInstructions = true;
    else if (std::strcmp(argv[i], "--max-vs-plain") == 0 && i + 1 < argc)
      maxVsPlain = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--max-plain-vs-minimal") == 0 && i + 1 < argc)
      maxPlainVsMinimal = std::atof(argv[++i]);
    else
      programs.push_back(argv[i]);
  }
  if (programs.size() < 2 || ((maxVsPlain > 0 || maxPlainVsMinimal > 0) && !countInstructions)) {
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--instructions [--max-vs-plain R] "
                 "[--max-plain-vs-minimal R]] PROGRAM... PLAIN MINIMAL\n",
                 argv[0]);
    return 2;
  }

  xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "cannot connect to the X server (is DISPLAY set?)\n");
    return 2;
  }
  xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  const std::size_t count = programs.size();
  std::vector<std::vector<double>> values(count);
  std::vector<std::vector<double>> memory(count);
  // Instruction counts do not depend on the file cache: no warming run.
  for (int run = countInstructions ? 1 : 0; run < runs + 1; ++run) {
    for (std::size_t p = 0; p < count; ++p) {
      Sample sample{};
      if (!RunOnce(connection, programs[p], countInstructions, sample))
        return 1;
      if (run == 0)
        continue; // the first run only warms the file cache
      values[p].push_back(countInstructions ? sample.instructions / 1e6 : sample.milliseconds);
      memory[p].push_back(static_cast<double>(sample.peakKiB) / 1024.0);
    }
  }

  const char *plain = BaseName(programs[count - 2]);
  const char *minimal = BaseName(programs[count - 1]);
  const std::string vsPlain = std::string("× ") + plain;
  const std::string vsMinimal = std::string("× ") + minimal;
  if (countInstructions) {
    std::printf("%-28s %16s %16s %16s\n", "program", "instructions (M)", vsPlain.c_str(),
                vsMinimal.c_str());
    for (std::size_t p = 0; p < count; ++p) {
      const double v = Median(values[p]);
      std::printf("%-28s %16.3f %16.4f %16.4f\n", BaseName(programs[p]), v,
                  v / Median(values[count - 2]), v / Median(values[count - 1]));
    }
    std::printf("(callgrind, up to the mapped idle window; median of %d runs)\n", runs);
    bool within = true;
    const double plainValue = Median(values[count - 2]);
    if (maxVsPlain > 0)
      for (std::size_t p = 0; p + 2 < count; ++p)
        within =
            WithinBound(BaseName(programs[p]), Median(values[p]), plain, plainValue, maxVsPlain) &&
            within;
    if (maxPlainVsMinimal > 0)
      within =
          WithinBound(plain, plainValue, minimal, Median(values[count - 1]), maxPlainVsMinimal) &&
          within;
    if (!within) {
      xcb_disconnect(connection);
      return 1;
    }
  } else {
    std::printf("%-28s %10s %10s %14s %14s %14s %14s\n", "program", "start (ms)", "peak (MiB)",
                ("time " + vsPlain).c_str(), ("mem " + vsPlain).c_str(),
                ("time " + vsMinimal).c_str(), ("mem " + vsMinimal).c_str());
    for (std::size_t p = 0; p < count; ++p) {
      const double t = Median(values[p]);
      const double m = Median(memory[p]);
      std::printf("%-28s %10.1f %10.1f %14.3f %14.3f %14.3f %14.3f\n", BaseName(programs[p]), t, m,
                  t / Median(values[count - 2]), m / Median(memory[count - 2]),
                  t / Median(values[count - 1]), m / Median(memory[count - 1]));
    }
    std::printf("(time to the mapped window, peak resident memory in its first second; median "
                "of %d interleaved runs)\n",
                runs);
  }
  xcb_disconnect(connection);
  return 0;
}
