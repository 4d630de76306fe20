// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The bounded end: a teardown that finishes leaves the process alone; one
// that never does is ended with the program's exit code, its output flushed
// and, under the sanitizers, its leaks still reported. The stuck teardown runs
// in a death-test child (a fresh process of this program).
#include "BoundedEnd.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;

// What the toolkit does when its end hangs: it never returns.
[[noreturn]] void StuckTeardown() {
  for (;;)
    std::this_thread::sleep_for(1h);
}

class BoundedEnd : public testing::Test {
protected:
  // The children re-run this program from the start: no fork of a process
  // that has threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(BoundedEnd, ATeardownThatFinishesEndsTheWatchAtOnce) {
  const auto begin = std::chrono::steady_clock::now();
  {
    TBoundedEnd end;
    end.Arm(7, 1h);
  }
  // The watch is joined: nothing can end the process from here on. The end
  // waited for the teardown, not for the bound (an hour).
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 60s);
}

TEST_F(BoundedEnd, AStuckTeardownEndsWithTheExitCodeAndTheOutputFlushed) {
  EXPECT_EXIT(
      {
        // Fully buffered, as a pipe or a file is: only a flush writes it.
        static char buffer[BUFSIZ];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        std::fputs("written before the end\n", stderr);
        TBoundedEnd end;
        end.Arm(7, 100ms);
        StuckTeardown();
      },
      testing::ExitedWithCode(7), "written before the end");
  // An exit code of 0 stays 0: success is not turned into failure.
  EXPECT_EXIT(
      {
        TBoundedEnd end;
        end.Arm(0, 100ms);
        StuckTeardown();
      },
      testing::ExitedWithCode(0), "");
}

#if defined(__SANITIZE_ADDRESS__)
// A block nothing points to any more: allocated on a thread that has ended,
// so no stack or register still holds its address.
void LeakABlock() {
  std::thread([] {
    void *volatile block = std::malloc(4096);
    std::memset(block, 1, 4096);
  }).join();
}

TEST_F(BoundedEnd, AStuckTeardownStillReportsLeaks) {
  EXPECT_EXIT(
      {
        LeakABlock();
        TBoundedEnd end;
        end.Arm(0, 100ms);
        StuckTeardown();
      },
      [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; },
      "LeakSanitizer: detected memory leaks");
}
#endif

} // namespace
