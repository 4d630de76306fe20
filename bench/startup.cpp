// Start-up benchmark: time from process start until the program's first
// top-level window is mapped on the X server, and the peak memory (maximum
// resident set) of the process during its first second after that, for several programs side
// by side. Runs are interleaved so that a slow moment of the machine hits
// every program alike; the median of the runs is reported.
//
// Usage: bench_startup [--runs N] PROGRAM...   (needs DISPLAY, e.g. under Xvfb
// without a window manager, so that the program's own window is what maps)
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double milliseconds;
  long peakKiB;
};

// Waits until some window becomes mapped as a child of the root window.
bool WaitForMap(xcb_connection_t* connection, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  const int fd = xcb_get_file_descriptor(connection);
  while (Clock::now() < deadline) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
      std::free(event);
      if (mapped)
        return true;
    }
    pollfd p{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    poll(&p, 1, static_cast<int>(std::max<long>(1, left.count())));
  }
  return false;
}

// One connection for the whole run: the server keeps its state between the
// programs, as a desktop session does.
bool RunOnce(xcb_connection_t* connection, const char* program, Sample& sample) {
  while (xcb_generic_event_t* stale = xcb_poll_for_event(connection))
    std::free(stale);

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool mapped = WaitForMap(connection, std::chrono::seconds(20));
  const auto end = Clock::now();
  // Peak memory includes the first painting and whatever the program does
  // right after its window appears.
  usleep(1000 * 1000);

  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!mapped) {
    std::fprintf(stderr, "%s: no window was mapped within 20 s\n", program);
    return false;
  }
  sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  sample.peakKiB = usage.ru_maxrss;
  return true;
}

template <typename T> T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
  int runs = 11;
  std::vector<const char*> programs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else
      programs.push_back(argv[i]);
  }
  if (programs.empty()) {
    std::fprintf(stderr, "usage: %s [--runs N] PROGRAM...\n", argv[0]);
    return 2;
  }

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "cannot connect to the X server (is DISPLAY set?)\n");
    return 2;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  std::vector<std::vector<double>> times(programs.size());
  std::vector<std::vector<long>> memory(programs.size());
  for (int run = 0; run < runs + 1; ++run) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      Sample sample{};
      if (!RunOnce(connection, programs[p], sample))
        return 1;
      if (run == 0)
        continue; // the first run only warms the file cache
      times[p].push_back(sample.milliseconds);
      memory[p].push_back(sample.peakKiB);
    }
  }

  std::printf("%-40s %14s %14s %10s %10s\n", "program", "start (ms)", "peak RSS (MiB)",
              "time ×", "memory ×");
  const double baseTime = Median(times.back());
  const double baseMemory = static_cast<double>(Median(memory.back()));
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const double t = Median(times[p]);
    const double m = static_cast<double>(Median(memory[p]));
    std::printf("%-40s %14.1f %14.1f %10.2f %10.2f\n", programs[p], t, m / 1024.0, t / baseTime,
                m / baseMemory);
  }
  std::printf("(median of %d runs; ratios against the last program)\n", runs);
  xcb_disconnect(connection);
  return 0;
}
