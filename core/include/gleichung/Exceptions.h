// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The error classes of the program. Every error the user can meet is one of
// these; each carries its German message (UTF-8) and can name its class.
//
//   Exception
//   ├─ EConvertError        a text that is no number
//   ├─ EAbort               a silent abort: never shown
//   ├─ EOutOfMemory         "Zu wenig Arbeitsspeicher"
//   ├─ EResNotFound         a stored resource is missing
//   └─ EExternal
//      └─ EMathError
//         ├─ EOverflow      "Gleitkommaüberlauf"
//         ├─ EZeroDivide    "Gleitkommadivision durch Null"
//         ├─ EInvalidOp     "Ungültige Gleitkommaoperation"
//         └─ EUnderflow     "Gleitkommaunterlauf"
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace gleichung {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string &Message() const noexcept { return message_; }
  const char *what() const noexcept override { return message_.c_str(); }
  virtual const char *ClassName() const noexcept { return "Exception"; }

private:
  std::string message_;
};

// Written out by hand: clang-format versions disagree on how to wrap a macro body.
// clang-format off
#define GLEICHUNG_EXCEPTION_CLASS(Name, Base, DefaultMessage)                                      \
  class Name : public Base {                                                                       \
  public:                                                                                          \
    Name() : Base(DefaultMessage) {}                                                               \
    explicit Name(std::string message) : Base(std::move(message)) {}                               \
    const char *ClassName() const noexcept override { return #Name; }                              \
  };
// clang-format on

GLEICHUNG_EXCEPTION_CLASS(EConvertError, Exception, "")
GLEICHUNG_EXCEPTION_CLASS(EAbort, Exception, "Vorgang abgebrochen")
GLEICHUNG_EXCEPTION_CLASS(EOutOfMemory, Exception, "Zu wenig Arbeitsspeicher")
GLEICHUNG_EXCEPTION_CLASS(EResNotFound, Exception, "")
GLEICHUNG_EXCEPTION_CLASS(EExternal, Exception, "")
GLEICHUNG_EXCEPTION_CLASS(EMathError, EExternal, "")
GLEICHUNG_EXCEPTION_CLASS(EOverflow, EMathError, "Gleitkommaüberlauf")
GLEICHUNG_EXCEPTION_CLASS(EZeroDivide, EMathError, "Gleitkommadivision durch Null")
GLEICHUNG_EXCEPTION_CLASS(EInvalidOp, EMathError, "Ungültige Gleitkommaoperation")
GLEICHUNG_EXCEPTION_CLASS(EUnderflow, EMathError, "Gleitkommaunterlauf")

#undef GLEICHUNG_EXCEPTION_CLASS

// "'<text>' ist kein gültiger Gleitkommawert", with the whole text.
EConvertError InvalidFloatError(std::string_view text);
// "Ressource <name> wurde nicht gefunden".
EResNotFound ResourceNotFoundError(std::string_view name);

} // namespace gleichung
