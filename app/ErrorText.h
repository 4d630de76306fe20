// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The texts of the two error boxes, built from an error object.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// What the error boxes need to know about an error.
struct ErrorDescription {
  std::string ClassName; // "EConvertError", "EOutOfMemory", ...
  std::string Message;   // the German message, UTF-8
  bool Silent = false;   // EAbort: never shown
};

// Reads class and message from any error: the program's own classes carry
// both; std::bad_alloc counts as EOutOfMemory; any other std::exception
// shows its what() text.
ErrorDescription DescribeError(std::exception_ptr error);

// The error box text: "." is appended when the message's last character
// sorts above "." as a string of unsigned bytes (digits, letters, "?", ":",
// every non-ASCII character); an empty message stays empty.
std::string WithErrorBoxPeriod(std::string_view message);

// The text of the box shown when the program cannot start:
// "Exception <class> in Modul <module> bei <offset>.\r\n<message><.>\r\n",
// the offset as at least eight upper-case hex digits, "." appended unless the
// message is empty or already ends in "."; cut after 1023 characters.
std::string FatalErrorText(std::string_view className, std::string_view moduleName,
                           std::uintptr_t offset, std::string_view message);

// At most `count` characters (UTF-8 code points) of `text`.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
