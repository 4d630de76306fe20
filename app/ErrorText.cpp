// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "ErrorText.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#include <gleichung/Exceptions.h>

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// The last UTF-8 character of a non-empty text (all its bytes).
std::string_view LastCharacter(std::string_view text) {
  std::size_t start = text.size() - 1;
  // A character has at most three continuation bytes; a longer run is
  // malformed, and then the last byte alone counts as the character.
  for (int i = 0; i < 3 && start > 0 && IsContinuationByte(text[start]); ++i)
    --start;
  if (IsContinuationByte(text[start]))
    start = text.size() - 1;
  return text.substr(start);
}

std::string TypeName(const std::type_info &type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void *)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace

ErrorDescription DescribeError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const gleichung::EAbort &e) {
    return {e.ClassName(), e.Message(), true};
  } catch (const gleichung::Exception &e) {
    return {e.ClassName(), e.Message(), false};
  } catch (const std::bad_alloc &) {
    const gleichung::EOutOfMemory outOfMemory;
    return {outOfMemory.ClassName(), outOfMemory.Message(), false};
  } catch (const std::exception &e) {
    return {TypeName(typeid(e)), e.what(), false};
  } catch (...) {
    // Something that is no exception object at all: there is no text to show
    // but the fact itself.
    return {"Exception", "Unbekannter Fehler", false};
  }
}

std::string WithErrorBoxPeriod(std::string_view message) {
  std::string text(message);
  if (text.empty())
    return text;
  // char_traits<char>::compare compares like memcmp, i.e. as unsigned bytes.
  if (LastCharacter(message).compare(".") > 0)
    text += '.';
  return text;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    if (!IsContinuationByte(text[end]) && seen++ == count)
      break;
  }
  return text.substr(0, end);
}

std::string FatalErrorText(std::string_view className, std::string_view moduleName,
                           std::uintptr_t offset, std::string_view message) {
  char offsetText[2 * sizeof(std::uintptr_t) + 1];
  std::snprintf(offsetText, sizeof offsetText, "%08llX", static_cast<unsigned long long>(offset));

  std::string text = "Exception ";
  text += className;
  text += " in Modul ";
  text += moduleName;
  text += " bei ";
  text += offsetText;
  text += ".\r\n";
  text += message;
  if (!message.empty() && message.back() != '.')
    text += '.';
  text += "\r\n";
  return std::string(FirstCharacters(text, 1023));
}
