// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What the buttons do: Rechnen solves and shows the outcome, neu returns to
// the input state. Driven through the window with real keys and clicks,
// under both decimal separators.
#include "FormFixture.h"

#include "gleichung/Core.h"

#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::kDoubleRoot;
using testsupport::kInput;
using testsupport::kInterrupted;
using testsupport::kLinear;
using testsupport::kMessage;
using testsupport::kTwoRoots;
using testsupport::Names;

// Inputs and texts are written with "." and shown with the separator under test.
struct Case {
  const char *name;
  const char *a, *b, *c;
  Names visible;
  const char *x1;      // Edit_x1, or Edit_x12 for a single root
  const char *x2;      // Edit_x2
  const char *meldung; // Meldung
  const char *error;   // the message of the error box, "" for none
};

const Case kCases[] = {
    {"start_texts", "0", "0", "0", kMessage, "", "", "Gleichung ist für jedes x erfüllt", ""},
    {"two_roots", "1", "-3", "2", kTwoRoots, "2.00", "1.00", "", ""},
    {"golden_ratio", "1", "-1", "-1", kTwoRoots, "1.62", "-0.62", "", ""},
    {"double_root", "1", "2", "1", kDoubleRoot, "-1.00", "", "", ""},
    {"double_root_negative_zero", "1", "0", "0", kDoubleRoot, "0.00", "", "", ""},
    {"linear", "0", "2", "-4", kLinear, "2.00", "", "Es ist eine lineare Gleichung", ""},
    {"linear_negative_zero", "0", "2", "0", kLinear, "0.00", "", "Es ist eine lineare Gleichung",
     ""},
    {"square_of_x_plus_0.3_has_no_real_root", "1", "0.6", "0.09", kMessage, "", "",
     "Gleichung hat keine reelle Lösung", ""},
    {"square_of_x_plus_0.1_two_roots", "1", "0.2", "0.01", kTwoRoots, "-0.10", "-0.10", "", ""},
    {"no_solution", "0", "0", "5", kMessage, "", "", "Diese Gleichung hat keine Lösung", ""},
    {"root_1E10", "1", "-1e10", "1", kTwoRoots, "1E10", "0.00", "", ""},
    {"roots_in_scientific_notation", "1", "1e154", "0", kTwoRoots, "-1.573605838E137", "-1E154", "",
     ""},
    {"empty_b", "1", "", "0", kInterrupted, "", "", "", "'' ist kein gültiger Gleitkommawert"},
    {"first_invalid_text_reported", "x", "0", "y", kInterrupted, "", "", "",
     "'x' ist kein gültiger Gleitkommawert"},
    {"text_reported_as_typed", "0", " <b>1</b> ", "0", kInterrupted, "", "", "",
     "' <b>1</b> ' ist kein gültiger Gleitkommawert"},
    {"coefficient_beyond_double", "1e400", "0", "0", kInterrupted, "", "", "",
     "Gleitkommaüberlauf"},
    {"discriminant_overflows", "1", "1e155", "0", kInterrupted, "", "", "", "Gleitkommaüberlauf"},
    {"linear_root_overflows_after_the_message", "0", "1e-300", "1e10", kMessage, "", "",
     "Es ist eine lineare Gleichung", "Gleitkommaüberlauf"},
};

struct Param {
  Case row;
  const char *separator;
};

void PrintTo(const Param &p, std::ostream *out) {
  *out << p.row.name << (std::string(p.separator) == "," ? " with comma" : " with point");
}

std::string WithSeparator(std::string text, const std::string &separator) {
  for (std::size_t at = text.find('.'); at != std::string::npos;
       at = text.find('.', at + separator.size()))
    text.replace(at, 1, separator);
  return text;
}

class Behaviour : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    SetExceptionHandler(
        [this](std::exception_ptr error) { errors.push_back(ErrorMessage(error)); });
  }
  // Replaces the focused box's text the way a user does: the text is
  // selected on entry, typing replaces it, Delete empties it.
  void TypeInto(const std::string &text) {
    if (text.empty())
      Key(Qt::Key_Delete);
    for (char character : text)
      Type(character);
  }
  // Types the three coefficients and presses Rechnen by keyboard; the test
  // ends at once when the focus is not where a user would find it.
  void Calculate(const std::string &a, const std::string &b, const std::string &c) {
    if (Focused() != "Edit_a")
      FailTest("the calculation starts with the focus on " + Focused() + ", not on Edit_a");
    TypeInto(a);
    Key(Qt::Key_Tab);
    TypeInto(b);
    Key(Qt::Key_Tab);
    TypeInto(c);
    Key(Qt::Key_Tab);
    if (Focused() != "Rechnen")
      FailTest("after the coefficients the focus is on " + Focused() + ", not on Rechnen");
    Key(Qt::Key_Return);
  }
  void ExpectInputState() const {
    EXPECT_EQ(Visible(), kInput);
    for (const char *box : {"Edit_a", "Edit_b", "Edit_c"})
      EXPECT_EQ(TextOf(box), "0") << box;
    EXPECT_EQ(Focused(), "Edit_a");
    EXPECT_EQ(form->Edit_a->selectedText(), "0");
  }

  std::vector<std::string> errors;
};

class EveryOutcome : public Behaviour, public ::testing::WithParamInterface<Param> {};

TEST_P(EveryOutcome, ShowsItsControlsAndTextsAndNeuClearsThem) {
  const Case &row = GetParam().row;
  const std::string separator = GetParam().separator;
  form->SetDecimalSeparator(gleichung::DecimalSeparator::FromLocaleSymbol(separator));
  const auto shown = [&](const char *text) { return WithSeparator(text, separator); };

  Calculate(shown(row.a), shown(row.b), shown(row.c));

  EXPECT_EQ(Visible(), row.visible);
  const bool single = row.visible.count("Edit_x12") == 1;
  if (*row.x1 != '\0') {
    EXPECT_EQ(TextOf(single ? "Edit_x12" : "Edit_x1"), shown(row.x1));
  }
  if (*row.x2 != '\0') {
    EXPECT_EQ(TextOf("Edit_x2"), shown(row.x2));
  }
  if (*row.meldung != '\0') {
    EXPECT_EQ(TextOf("Meldung"), row.meldung);
  }
  const std::vector<std::string> expectedErrors =
      *row.error != '\0' ? std::vector<std::string>{row.error} : std::vector<std::string>{};
  EXPECT_EQ(errors, expectedErrors);
  // The coefficient texts stay exactly as typed.
  EXPECT_EQ(TextOf("Edit_a"), shown(row.a));
  EXPECT_EQ(TextOf("Edit_b"), shown(row.b));
  // Rechnen hid itself while focused: no control has the focus.
  EXPECT_EQ(Focused(), "Form1");

  Click(form->neu);
  ExpectInputState();
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Return);
  EXPECT_EQ(Visible(), kMessage);
  EXPECT_EQ(TextOf("Meldung"), "Gleichung ist für jedes x erfüllt");
}

std::vector<Param> AllParams() {
  std::vector<Param> params;
  for (const char *separator : {".", ","})
    for (const Case &row : kCases)
      params.push_back({row, separator});
  return params;
}

std::string ParamName(const ::testing::TestParamInfo<Param> &info) {
  std::string name = std::string(info.param.row.name) +
                     (std::string(info.param.separator) == "," ? "_comma" : "_point");
  for (char &character : name)
    if (!std::isalnum(static_cast<unsigned char>(character)))
      character = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Form1, EveryOutcome, ::testing::ValuesIn(AllParams()), ParamName);

TEST_F(Behaviour, ACommaIsNoNumberUnderThePointAndAPointNoneUnderTheComma) {
  form->SetDecimalSeparator(testsupport::kPoint);
  Calculate("1,5", "0", "0");
  EXPECT_EQ(errors, std::vector<std::string>{"'1,5' ist kein gültiger Gleitkommawert"});
  Click(form->neu);
  form->SetDecimalSeparator(testsupport::kComma);
  Calculate("1.5", "0", "0");
  EXPECT_EQ(errors.back(), "'1.5' ist kein gültiger Gleitkommawert");
}

TEST_F(Behaviour, NoTextOfAnEarlierCalculationIsEverShown) {
  Calculate("0", "2", "-4"); // Edit_x12 "2.00", Meldung "Es ist eine lineare Gleichung"
  Click(form->neu);
  Calculate("1", "2", "1"); // the same box for the double root
  EXPECT_EQ(Visible(), kDoubleRoot);
  EXPECT_EQ(TextOf("Edit_x12"), "-1.00");
  Click(form->neu);
  Calculate("1", "0", "1");
  EXPECT_EQ(Visible(), kMessage);
  EXPECT_EQ(TextOf("Meldung"), "Gleichung hat keine reelle Lösung");
}

TEST_F(Behaviour, ALongRootShowsItsBeginning) {
  Calculate("1", "1e154", "0");
  EXPECT_EQ(form->Edit_x1->cursorPosition(), 0);
  EXPECT_EQ(form->Edit_x2->cursorPosition(), 0);
}

TEST_F(Behaviour, TabAfterTwoRootsReachesTheResultBoxesWithTheirTextSelected) {
  Calculate("1", "-3", "2");
  std::vector<std::string> cycle;
  for (int i = 0; i < 7; ++i) {
    Key(Qt::Key_Tab);
    cycle.push_back(Focused());
  }
  EXPECT_EQ(cycle, (std::vector<std::string>{"Edit_a", "Edit_b", "Edit_c", "neu", "Ende", "Edit_x2",
                                             "Edit_x1"}));
  EXPECT_EQ(form->Edit_x1->selectedText(), "2.00");
}

TEST_F(Behaviour, NeuPressedByKeyboardAfterAnError) {
  Calculate("", "0", "0");
  ASSERT_EQ(errors.size(), 1u);
  // Nothing is focused; Tab starts at Edit_a, and neu follows Edit_c.
  for (int i = 0; i < 4; ++i)
    Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), "neu");
  Key(Qt::Key_Space);
  ExpectInputState();
}

TEST_F(Behaviour, EndeClosesTheWindowInEveryState) {
  Calculate("x", "0", "0");
  Click(form->Ende);
  EXPECT_FALSE(form->isVisible());
}

} // namespace
