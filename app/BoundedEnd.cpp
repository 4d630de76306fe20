// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "BoundedEnd.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

// GCC and Clang name the AddressSanitizer build each in their own way.
#if defined(__SANITIZE_ADDRESS__)
#define GLEICHUNG_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLEICHUNG_LEAK_CHECK 1
#endif
#endif

#ifdef GLEICHUNG_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {
[[noreturn]] void EndNow(int exitCode) {
  std::fflush(nullptr);
#ifdef GLEICHUNG_LEAK_CHECK
  // A normal exit runs the leak check; an end that skips the rest of the
  // toolkit's teardown must not skip it. (What the toolkit still holds is
  // reachable and no leak; a block of the program's own that nothing points
  // to any more is reported, and the process ends with the check's code.)
  __lsan_do_leak_check();
#endif
  std::_Exit(exitCode);
}
} // namespace

void TBoundedEnd::Arm(int exitCode, std::chrono::milliseconds bound) noexcept {
  try {
    watch_ = std::thread([this, exitCode, bound] {
      std::unique_lock lock(mutex_);
      if (!over_.wait_for(lock, bound, [this] { return ended_; }))
        EndNow(exitCode);
    });
  } catch (const std::system_error &) {
    // No thread to be had: the end goes on unbounded, as the toolkit's own.
  }
}

TBoundedEnd::~TBoundedEnd() {
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  over_.notify_one();
  if (watch_.joinable())
    watch_.join();
}
