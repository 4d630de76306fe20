// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The last step of the end: once the program has closed its window and its
// event loop has ended, the toolkit's own end (the application object's
// destruction, which closes the connection to the window system) gets a
// bound. Should it still be running then, the process ends all the same,
// with the exit code the program ended with.
//
// Why: the toolkit's Wayland plugin (Qt 6.4 of Debian 12; Qt 6.8 of Debian 13
// has the same code) can wait forever in its display's destructor. Its event
// thread quits without giving up a read it had been readied for, when the
// quit comes just after the main thread readied it and before the thread ran
// (on a loaded machine); anything the compositor still sends then (the last
// frame's answer, the release of the window's buffers) leaves its second
// reading thread waiting for that read, and the destructor waits for that
// thread. The window is gone by then; only the process would stay.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TBoundedEnd {
public:
  // The toolkit's end takes a few milliseconds, under the sanitizers about a
  // tenth of a second (measured on a loaded machine: 2 ms, 48 to 110 ms). A
  // user does not wait for a process whose window is gone; a launcher or a
  // script that waits for its exit code does.
  static constexpr std::chrono::milliseconds kToolkitEnd{3000};

  TBoundedEnd() = default;
  // The toolkit's end is over: nothing more happens.
  ~TBoundedEnd();

  TBoundedEnd(const TBoundedEnd &) = delete;
  TBoundedEnd &operator=(const TBoundedEnd &) = delete;

  // From now on the process ends with `exitCode` once `bound` has passed,
  // unless this object is destroyed first. What the program wrote to its
  // standard streams is flushed first, and under the sanitizers their leak
  // check runs as it would at a normal exit. Call it once. Where no thread
  // can be started, the end goes on unbounded.
  void Arm(int exitCode, std::chrono::milliseconds bound = kToolkitEnd) noexcept;

private:
  std::mutex mutex_;
  std::condition_variable over_;
  bool ended_ = false;
  std::thread watch_;
};
