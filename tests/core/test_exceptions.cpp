// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The error classes: names, hierarchy and German default messages.
#include "gleichung/Exceptions.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <type_traits>

namespace {

using namespace gleichung;

// These checks run at compile time, so a broken hierarchy stops the build. They would accept a
// private base too; the catches further down need a public one.
static_assert(std::is_base_of_v<std::exception, Exception>);
static_assert(std::is_base_of_v<Exception, EConvertError>);
static_assert(std::is_base_of_v<Exception, EExternal>);
static_assert(std::is_base_of_v<EExternal, EMathError>);
static_assert(std::is_base_of_v<EMathError, EOverflow>);
static_assert(std::is_base_of_v<EMathError, EZeroDivide>);
static_assert(std::is_base_of_v<EMathError, EInvalidOp>);
static_assert(std::is_base_of_v<EMathError, EUnderflow>);
// A handler for EExternal or EMathError must let a conversion error pass, and one for EExternal
// must let an abort pass.
static_assert(!std::is_base_of_v<EExternal, EConvertError>);
static_assert(!std::is_base_of_v<EMathError, EConvertError>);
static_assert(!std::is_base_of_v<EExternal, EAbort>);

// Caught through each of its bases, as the error report does.
template <typename Base, typename E> bool CaughtAs(E error) {
  // Base is named by the caller and E is deduced, so the throw keeps the full type of the
  // argument. The second handler turns a mismatch into false; without it the error would leave the
  // helper and fail the test.
  try {
    throw error;
  } catch (const Base &) {
    return true;
  } catch (...) {
    return false;
  }
}

TEST(Exceptions, OverflowIsCaughtThroughEveryBase) {
  EXPECT_TRUE(CaughtAs<EMathError>(EOverflow()));
  EXPECT_TRUE(CaughtAs<EExternal>(EOverflow()));
  EXPECT_TRUE(CaughtAs<Exception>(EOverflow()));
  EXPECT_TRUE(CaughtAs<std::exception>(EOverflow()));
  EXPECT_TRUE(CaughtAs<Exception>(EConvertError("x")));
  // The counter-example: it shows that the helper can also return false.
  EXPECT_FALSE(CaughtAs<EExternal>(EConvertError("x")));
}

TEST(Exceptions, ClassNamesAndDefaultMessages) {
  struct Row {
    // A reference, because a copy into an Exception would cut off the derived part. The objects
    // must therefore outlive the rows, which is why each is a named local.
    const Exception &Error;
    const char *Name;
    const char *Message;
  };
  const EOverflow overflow;
  const EZeroDivide zeroDivide;
  const EInvalidOp invalidOp;
  const EUnderflow underflow;
  const EOutOfMemory outOfMemory;
  const EConvertError convert("'x' ist kein gültiger Gleitkommawert");
  const EAbort abort;
  const EMathError math("m");
  const EExternal external("e");
  const EResNotFound resNotFound("r");
  const Exception plain("p");
  const Row rows[] = {
      {overflow, "EOverflow", "Gleitkommaüberlauf"},
      {zeroDivide, "EZeroDivide", "Gleitkommadivision durch Null"},
      {invalidOp, "EInvalidOp", "Ungültige Gleitkommaoperation"},
      {underflow, "EUnderflow", "Gleitkommaunterlauf"},
      {outOfMemory, "EOutOfMemory", "Zu wenig Arbeitsspeicher"},
      {convert, "EConvertError", "'x' ist kein gültiger Gleitkommawert"},
      {abort, "EAbort", "Vorgang abgebrochen"},
      {math, "EMathError", "m"},
      {external, "EExternal", "e"},
      {resNotFound, "EResNotFound", "r"},
      {plain, "Exception", "p"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.Name);
    // Asked through the base type, the name must still be that of the derived class. STREQ
    // compares the characters, not the addresses.
    EXPECT_STREQ(row.Error.ClassName(), row.Name);
    // The message has no final full stop, while the error box shows "Gleitkommaüberlauf." with
    // one.
    EXPECT_EQ(row.Error.Message(), row.Message);
    EXPECT_STREQ(row.Error.what(), row.Message);
  }
}

TEST(Exceptions, MessageBuilders) {
  // Empty input still gets its pair of quotes, and blanks around the input are kept.
  EXPECT_EQ(InvalidFloatError("").Message(), "'' ist kein gültiger Gleitkommawert");
  EXPECT_EQ(InvalidFloatError("  1,2,3 ").Message(), "'  1,2,3 ' ist kein gültiger Gleitkommawert");
  // The literal is split because "\02" would be read as one octal escape. The length 3 is needed
  // too: without it the string would end at the zero byte and hold just "1".
  const std::string withNul("1\0"
                            "2",
                            3);
  EXPECT_EQ(InvalidFloatError(withNul).Message(), testsupport::InvalidMessage(withNul));
  EXPECT_STREQ(InvalidFloatError("a").ClassName(), "EConvertError");
  EXPECT_EQ(ResourceNotFoundError("TForm1").Message(), "Ressource TForm1 wurde nicht gefunden");
  EXPECT_STREQ(ResourceNotFoundError("TForm1").ClassName(), "EResNotFound");
}

} // namespace
