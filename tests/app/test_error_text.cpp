// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The texts of the error boxes, the application title and the code location
// of the "Anwendungsfehler" box.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QtGlobal>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include <gleichung/Exceptions.h>

#include "CodeLocation.h"
#include "ErrorText.h"
#include "TitleFromExePath.h"

namespace {

// One row of the error box table. The name becomes part of the test's name, so it must be unique
// in the table and hold only letters, digits and underscores. Both texts are UTF-8, and the shown
// one is written out by hand instead of being worked out from the message.
struct PeriodCase {
  const char *name;
  std::string message;
  std::string shown;
};

// The box compares the last character with "." as unsigned bytes: 46 and
// below stay as they are, everything above (and every non-ASCII character)
// gets a full stop.
const PeriodCase kPeriodCases[] = {
    {"empty_stays_empty", "", ""},
    {"exclamation_mark", "Achtung!", "Achtung!"},
    {"closing_parenthesis", "(a)", "(a)"},
    {"hyphen_minus_is_45", "a-", "a-"},
    {"full_stop_not_doubled", "Ende.", "Ende."},
    {"space_and_control_characters", "a \n", "a \n"},
    {"question_mark", "Wirklich?", "Wirklich?."},
    {"colon", "Wert:", "Wert:."},
    {"slash_is_47", "a/", "a/."},
    {"digit", "x1", "x1."},
    {"letter", "Gleitkommaüberlauf", "Gleitkommaüberlauf."},
    {"u_umlaut_above_127", "ü", "ü."},
    {"three_byte_character", "5 €", "5 €."},
    {"conversion_message_empty_text", "'' ist kein gültiger Gleitkommawert",
     "'' ist kein gültiger Gleitkommawert."},
};

class ErrorBoxPeriod : public testing::TestWithParam<PeriodCase> {};

// The row "a-" ends in byte 45 and stays as it is, while "a/" ends in 47 and becomes "a/.". The
// empty message has no last byte to compare and gets no full stop.
TEST_P(ErrorBoxPeriod, AppendsAFullStopOnlyAboveTheFullStop) {
  EXPECT_EQ(WithErrorBoxPeriod(GetParam().message), GetParam().shown);
}

// Without the name function, GoogleTest would number the rows and a failure would not tell which
// message broke.
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxPeriod, testing::ValuesIn(kPeriodCases),
                         [](const auto &row) { return std::string(row.param.name); });

// The offset 0x1a2bc has five digits and is padded with zeros to eight, in capitals: 0001A2BC.
// Both lines end in CR LF, the last one too.
TEST(FatalErrorText, FillsClassModuleOffsetAndMessage) {
  EXPECT_EQ(
      FatalErrorText("EResNotFound", "gleichung", 0x1a2bc, "Ressource TForm1 wurde nicht gefunden"),
      "Exception EResNotFound in Modul gleichung bei 0001A2BC.\r\n"
      "Ressource TForm1 wurde nicht gefunden.\r\n");
}

TEST(FatalErrorText, AppendsTheFullStopUnlessTheLastByteIsOne) {
  // Unlike the error box, "!" and ")" get a full stop here too.
  const std::string head = "Exception E in Modul m bei 00000000.\r\n";
  EXPECT_EQ(FatalErrorText("E", "m", 0, "Halt!"), head + "Halt!.\r\n");
  EXPECT_EQ(FatalErrorText("E", "m", 0, "(a)"), head + "(a).\r\n");
  EXPECT_EQ(FatalErrorText("E", "m", 0, "Ende."), head + "Ende.\r\n");
  // With no message there is nothing to end: the second line is just its line break, without a
  // lone full stop.
  EXPECT_EQ(FatalErrorText("E", "m", 0, ""), head + "\r\n");
}

// Eight digits are the least width, not the greatest: these twelve must come out whole, since a
// shortened offset would point to other code.
TEST(FatalErrorText, OffsetsBeyondThirtyTwoBitsKeepAllTheirDigits) {
  EXPECT_EQ(FatalErrorText("E", "m", 0x123456789abcULL, "x"),
            "Exception E in Modul m bei 123456789ABC.\r\nx.\r\n");
}

// The limit counts characters, not bytes. The head takes 58 of the 1023, which leaves 965 for the
// message, so the 1200 given here overrun it. The text then has 58 + 2 * 965 = 1988 bytes, and the
// closing full stop and line break are cut off as well.
TEST(FatalErrorText, IsCutAfter1023CharactersNeverInsideOne) {
  std::string message;
  for (int i = 0; i < 1200; ++i)
    message += "ü";
  const std::string text = FatalErrorText("EConvertError", "gleichung", 0, message);
  const std::string head = "Exception EConvertError in Modul gleichung bei 00000000.\r\n";
  ASSERT_EQ(text.compare(0, head.size(), head), 0);
  // 1023 characters: the head (one byte each) and then whole "ü" (two bytes each).
  EXPECT_EQ(text.size(), head.size() + 2 * (1023 - head.size()));
  // A cut counted in bytes could leave half of a two-byte character at the end.
  EXPECT_EQ(text.substr(text.size() - 2), "ü");
  // A limit above the text's length must give back the whole text, without reading on or padding.
  EXPECT_EQ(FirstCharacters(text, 2000), text);
}

// One error and what must be read from it. The exception_ptr lets errors of unrelated types, even
// a thrown int, stand in one table.
struct DescribeCase {
  const char *name;
  std::exception_ptr error;
  std::string className;
  std::string message;
  bool silent;
};

// A standard bad_alloc must come out under the program's own class name and German text, while
// another standard error keeps its C++ type name and its own message. The thrown int carries
// neither, so fixed texts take their place.
TEST(DescribeError, ReadsClassAndMessageOfEveryKindOfError) {
  const DescribeCase cases[] = {
      {"conversion", std::make_exception_ptr(gleichung::InvalidFloatError("1,2,3")),
       "EConvertError", "'1,2,3' ist kein gültiger Gleitkommawert", false},
      {"overflow", std::make_exception_ptr(gleichung::EOverflow()), "EOverflow",
       "Gleitkommaüberlauf", false},
      {"abort_is_silent", std::make_exception_ptr(gleichung::EAbort()), "EAbort",
       "Vorgang abgebrochen", true},
      {"memory", std::make_exception_ptr(std::bad_alloc()), "EOutOfMemory",
       "Zu wenig Arbeitsspeicher", false},
      {"other_standard_error", std::make_exception_ptr(std::runtime_error("kaputt")),
       "std::runtime_error", "kaputt", false},
      {"no_exception_object", std::make_exception_ptr(42), "Exception", "Unbekannter Fehler",
       false},
  };
  for (const auto &c : cases) {
    // All rows run inside one test, so the trace is what names the failing row.
    SCOPED_TRACE(c.name);
    const ErrorDescription d = DescribeError(c.error);
    EXPECT_EQ(d.ClassName, c.className);
    EXPECT_EQ(d.Message, c.message);
    EXPECT_EQ(d.Silent, c.silent);
  }
}

struct TitleCase {
  const char *name;
  std::string path;
  QString title;
};

// The rows fix the order of the steps: take what follows the last slash, cut it at the first full
// stop, keep the first character and put the rest in lower case. So "/opt/tools/xRAY.run" gives
// "xRAY" and then "xray". A null QString equals an empty one, so the rows with no title accept
// either.
const TitleCase kTitleCases[] = {
    {"upper_case_name", "/opt/tools/SOLVER", QStringLiteral("Solver")},
    {"cut_at_first_full_stop", "/home/work/my.calc.bin", QStringLiteral("my")},
    {"blank_in_name", "/opt/tools/ABC DEF", QStringLiteral("Abc def")},
    {"first_character_keeps_its_case", "/opt/tools/xRAY.run", QStringLiteral("xray")},
    {"hidden_file_gives_empty_title", "/opt/tools/.hidden.bin", QString()},
    {"no_directory", "GLEICHUNG", QStringLiteral("Gleichung")},
    {"backslash_is_no_separator_here", "/opt/A\\B", QStringLiteral("A\\b")},
    {"non_ascii_letters", "/opt/ÄRGER.ÖL", QStringLiteral("Ärger")},
    {"full_stop_in_directory_only", "/opt/v1.2/RECHNER", QStringLiteral("Rechner")},
    {"empty_path", "", QString()},
};

class TitleFromPath : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleFromPath, IsTheFileNameUpToItsFirstFullStop) {
  EXPECT_EQ(TitleFromExePath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Paths, TitleFromPath, testing::ValuesIn(kTitleCases),
                         [](const auto &row) { return std::string(row.param.name); });

// The name has 301 characters: the X and the first 254 of the 300 Y remain, in lower case after
// the first.
TEST(TitleFromExePath, KeepsAtMost255Characters) {
  const std::string name = "X" + std::string(300, 'Y');
  const QString title = TitleFromExePath("/opt/" + name);
  EXPECT_EQ(title, QStringLiteral("X") + QString(254, u'y'));
}

// A function whose code lies in the test's own executable, kept as a real function so that its
// address is a place in that module.
[[gnu::noinline]] int FunctionInThisProgram(int x) {
  return x + 1;
}

TEST(LocateCode, NamesTheExecutableAndTheOffsetIntoIt) {
  const auto *address = reinterpret_cast<const void *>(&FunctionInThisProgram);
  const CodeLocation where = LocateCode(address);
  EXPECT_EQ(where.ModuleName, std::filesystem::path(RunningExecutablePath("")).filename().string());
  // The offset is the distance from the load address: inside the file.
  EXPECT_GT(where.Offset, 0u);
  EXPECT_LT(where.Offset, std::filesystem::file_size(RunningExecutablePath("")));
  // Rules out an address handed back without the load address taken off.
  EXPECT_NE(where.Offset, reinterpret_cast<std::uintptr_t>(address));
}

TEST(LocateCode, NamesTheSharedObjectThatHoldsTheCode) {
  // A function of the toolkit library (the C library may be wrapped by sanitizers).
  const CodeLocation where = LocateCode(reinterpret_cast<const void *>(&qVersion));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // version digits after ".so" may differ.
  EXPECT_EQ(where.ModuleName.rfind("libQt6Core.so", 0), 0u) << where.ModuleName;
}

// No module is mapped at so low an address. The executable's name then stands in, and the offset
// is the address itself, as there is no load address to subtract.
TEST(LocateCode, AnAddressInNoModuleNamesTheExecutable) {
  const CodeLocation where = LocateCode(reinterpret_cast<const void *>(std::uintptr_t{0x10}));
  EXPECT_EQ(where.ModuleName, std::filesystem::path(RunningExecutablePath("")).filename().string());
  EXPECT_EQ(where.Offset, 0x10u);
}

} // namespace
