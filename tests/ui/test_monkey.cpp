// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// A monkey at the keyboard and the mouse: random keys, clicks on the three
// buttons, texts typed into the seven edit boxes, focus changes and locale
// switches, from fixed seeds. After every step the window must be in the
// input state, the interrupted state or one outcome's result state, its
// texts must be those the core computes for the inputs of the last
// calculation, and the floating-point environment must be as it was.
// Also: a coefficient text of a megabyte, through the core and the window.
#include "FormFixture.h"

#include "ControlWords.h"
#include "MessageBoxWatch.h"
#include "TestSupport.h"

#include "ErrorBox.h"
#include "ErrorText.h"
#include "gleichung/Core.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gleichung::TSolveKind;
using testsupport::kInput;
using testsupport::kInterrupted;
using testsupport::Names;
const char *const kResultBoxes[] = {"Edit_x1", "Edit_x2", "Edit_x12", "Meldung"};
const char *const kEditBoxes[] = {"Edit_a",  "Edit_b",   "Edit_c", "Edit_x1",
                                  "Edit_x2", "Edit_x12", "Meldung"};
const char *const kButtons[] = {"Rechnen", "neu", "Ende"};

// What the window must show: the visible switched controls, the texts of the
// visible result boxes, and the errors one step reports.
struct Expected {
  Names visible = kInput;
  std::map<std::string, std::string> texts;
  std::vector<std::string> errors;
};

// The window's outcome for three coefficient texts, computed with the core.
Expected Calculation(const std::string &a, const std::string &b, const std::string &c,
                     gleichung::DecimalSeparator separator) {
  Expected e;
  e.visible = kInterrupted;
  const auto root = [separator](double x) { return gleichung::FormatRoot(x, separator); };
  try {
    const double va = gleichung::ParseCoefficient(a, separator);
    const double vb = gleichung::ParseCoefficient(b, separator);
    const double vc = gleichung::ParseCoefficient(c, separator);
    // The message comes first: it stays when the linear root overflows.
    if (gleichung::IsLinear(va, vb)) {
      e.visible = testsupport::kMessage;
      e.texts["Meldung"] = "Es ist eine lineare Gleichung";
    }
    const gleichung::TSolveResult r = gleichung::SolveQuadratic(va, vb, vc);
    e.visible = testsupport::VisibleAfter(r.Kind);
    switch (r.Kind) {
    case TSolveKind::skTwoRoots:
      e.texts = {{"Edit_x1", root(r.X1)}, {"Edit_x2", root(r.X2)}};
      break;
    case TSolveKind::skDoubleRoot:
      e.texts = {{"Edit_x12", root(r.X1)}};
      break;
    case TSolveKind::skLinear:
      e.texts["Edit_x12"] = root(r.X1);
      break;
    case TSolveKind::skNoRealRoot:
      e.texts = {{"Meldung", "Gleichung hat keine reelle Lösung"}};
      break;
    case TSolveKind::skNoSolution:
      e.texts = {{"Meldung", "Diese Gleichung hat keine Lösung"}};
      break;
    case TSolveKind::skEveryX:
      e.texts = {{"Meldung", "Gleichung ist für jedes x erfüllt"}};
      break;
    }
  } catch (const gleichung::Exception &error) {
    e.errors.push_back(error.Message());
  }
  return e;
}

// The visible sets a window may show: input, interrupted, and the outcomes.
const std::set<Names> kAllowedStates = {
    kInput,
    kInterrupted,
    testsupport::kTwoRoots,
    testsupport::kDoubleRoot,
    testsupport::kMessage,
    testsupport::kLinear,
};

std::string Join(const Names &names) {
  std::string out;
  for (const std::string &name : names)
    out += name + " ";
  return out;
}

class Monkey : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    SetExceptionHandler([this](std::exception_ptr error) { Record(error); });
    control_ = testsupport::X87ControlWord();
    mxcsr_ = testsupport::Mxcsr();
  }
  void Record(std::exception_ptr error) { errors_.push_back(ErrorMessage(error)); }

  // Every error opens the program's real error box, which a timer closes as
  // a user would; the texts the boxes showed are collected.
  void UseRealErrorBox() {
    SetExceptionHandler([this](std::exception_ptr error) {
      Record(error);
      ReportError(error, QCoreApplication::applicationName());
    });
    boxCloser_ = std::make_unique<testsupport::MessageBoxWatch>(
        [this](QMessageBox *box) { boxTexts_.push_back(box->text().toStdString()); },
        testsupport::MessageBoxWatch::Open::Shown, testsupport::MessageBoxWatch::Boxes::Every, 1);
  }

  // A text a user might type: numbers in both notations and separators,
  // the edges of the syntax, and junk.
  std::string RandomText(std::mt19937 &rng) const {
    static const char *const kTexts[] = {
        "",      "0",    "1",     "-1",      "2",      "-3",    "0,5",   "0.5",   "1e10",
        "-1e10", "1e-5", "1e400", "1e-400",  "1e4999", "1e154", "1e155", "1e308", "-0",
        ",",     "-,",   "+",     "E5",      " 1 ",    "1 e5",  "1,2,3", "x",     "INF",
        "0x10",  "ö²",   "1e",    "9,99e-3", "1e-300", "4,35",  "0,1",   "0.09",  "-0,62"};
    std::uniform_int_distribution<int> kind(0, 3);
    switch (kind(rng)) {
    case 0:
      return kTexts[std::uniform_int_distribution<std::size_t>(0, std::size(kTexts) - 1)(rng)];
    case 1: { // a small integer or decimal, with the current separator
      std::ostringstream out;
      out << std::uniform_int_distribution<int>(-20, 20)(rng);
      const gleichung::DecimalSeparator separator = form->DecimalSeparator();
      if (rng() % 2)
        out << separator.Text() << std::uniform_int_distribution<int>(0, 999)(rng);
      if (rng() % 4 == 0)
        out << 'e' << std::uniform_int_distribution<int>(-320, 320)(rng);
      return out.str();
    }
    case 2: { // random characters from the number alphabet and around it
      static const char kAlphabet[] = "0123456789,.eE+- x";
      std::string text;
      const int length = std::uniform_int_distribution<int>(0, 12)(rng);
      for (int i = 0; i < length; ++i)
        text += kAlphabet[std::uniform_int_distribution<std::size_t>(0, sizeof kAlphabet - 2)(rng)];
      return text;
    }
    default: { // a random double, written out in full
      std::ostringstream out;
      out.precision(17);
      out << std::bit_cast<double>(static_cast<std::uint64_t>(rng()) << 32 | rng());
      std::string text = out.str();
      const gleichung::DecimalSeparator separator = form->DecimalSeparator();
      for (char &ch : text)
        if (ch == '.')
          ch = separator.Text()[0];
      return text;
    }
    }
  }

  // One random user action.
  void Step(std::mt19937 &rng, std::string &done) {
    std::uniform_int_distribution<int> action(0, 99);
    const int a = action(rng);
    if (a < 35) {
      static const Qt::Key kKeys[] = {
          Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,     Qt::Key_Space,
          Qt::Key_Up,   Qt::Key_Down,    Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Delete,
          Qt::Key_Home, Qt::Key_End,     Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_1,
          Qt::Key_0,    Qt::Key_Minus,   Qt::Key_Comma,  Qt::Key_Period,    Qt::Key_E};
      const Qt::Key key =
          kKeys[std::uniform_int_distribution<std::size_t>(0, std::size(kKeys) - 1)(rng)];
      const Qt::KeyboardModifiers modifiers = rng() % 8 == 0 ? Qt::ShiftModifier : Qt::NoModifier;
      done = "key " + QKeySequence(key).toString().toStdString() + (modifiers ? " +shift" : "");
      Key(key, modifiers);
    } else if (a < 60) {
      const char *name = kButtons[std::uniform_int_distribution<int>(0, 2)(rng)];
      done = std::string("click ") + name;
      Click(Control(name));
    } else if (a < 85) {
      const char *name =
          kEditBoxes[std::uniform_int_distribution<std::size_t>(0, std::size(kEditBoxes) - 1)(rng)];
      QLineEdit *edit = EditBox(name);
      const std::string text = RandomText(rng);
      done = std::string("type \"") + text + "\" into " + name;
      if (!edit->isVisible())
        return; // nobody types into a hidden box
      Click(edit);
      if (rng() % 3 != 0)
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // replace the whole text
      for (const QChar character : QString::fromStdString(text)) {
        if (character.unicode() < 0x80)
          QTest::keyClick(edit, static_cast<char>(character.unicode()));
        else // no key of its own on a German keyboard: the text alone
          QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character),
                              Qt::NoModifier);
      }
    } else if (a < 97) {
      const auto &order = form->TabOrder();
      QWidget *target = order[std::uniform_int_distribution<std::size_t>(0, order.size() - 1)(rng)];
      done = "focus " + target->objectName().toStdString();
      target->setFocus(rng() % 2 ? Qt::TabFocusReason : Qt::OtherFocusReason);
    } else {
      const char *separator = rng() % 2 ? "," : ".";
      done = std::string("separator ") + separator;
      form->SetDecimalSeparator(gleichung::DecimalSeparator::FromLocaleSymbol(separator));
    }
  }

  // Runs `steps` random actions from `seed` and checks the window after each.
  void Run(std::uint32_t seed, int steps) {
    std::mt19937 rng(seed);
    // Each seed starts from a new window in its input state, writing numbers
    // with a point.
    form = std::make_unique<TForm1>(96);
    form->SetDecimalSeparator(testsupport::kPoint);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Expected expected; // the window starts in the input state
    int closings = 0;
    int calculations = 0;
    for (int step = 0; step < steps; ++step) {
      const bool wasInput = form->Rechnen->isVisible();
      const std::string a = TextOf("Edit_a"), b = TextOf("Edit_b"), c = TextOf("Edit_c");
      QWidget *focusedBefore = QApplication::focusWidget();
      errors_.clear();
      std::string done;
      Step(rng, done);
      const std::string where =
          "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + done;

      if (!form->isVisible()) {
        // Ende (or its key) closed the window: bring it back and go on.
        ++closings;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << where;
      }

      const Names visible = Visible();
      ASSERT_EQ(visible.count("Rechnen") + visible.count("neu"), 1u) << where;
      ASSERT_TRUE(kAllowedStates.count(visible)) << where << ": " << Join(visible);

      if (wasInput && !visible.count("Rechnen")) {
        expected = Calculation(
            a, b, c, form->DecimalSeparator()); // Rechnen ran with the texts before this step
        ++calculations;
        ASSERT_EQ(errors_, expected.errors) << where << "; a=" << a << " b=" << b << " c=" << c;
      } else {
        ASSERT_TRUE(errors_.empty()) << where << ": " << errors_.front();
        if (visible == kInput && expected.visible != kInput) {
          // neu: the inputs are "0" again.
          expected = Expected();
          for (const char *box : {"Edit_a", "Edit_b", "Edit_c"})
            ASSERT_EQ(TextOf(box), "0") << where;
        }
        // A result box the user typed into shows what the user typed.
        for (const char *box : kResultBoxes)
          if (Control(box) == focusedBefore || done.ends_with(std::string(" into ") + box))
            expected.texts[box] = TextOf(box);
      }
      ASSERT_EQ(visible, expected.visible) << where;
      for (const auto &[box, text] : expected.texts) {
        if (visible.count(box)) {
          ASSERT_EQ(TextOf(box.c_str()), text) << where << ": " << box;
        }
      }
      ASSERT_EQ(testsupport::X87ControlWord(), control_) << where;
      // The control bits; the sticky flags may gain a bit from a comparison of
      // a subnormal coefficient outside the core, which changes nothing.
      const std::uint32_t flags = gleichung::x86::mxcsr::kFlags;
      ASSERT_EQ(testsupport::Mxcsr() & ~flags, mxcsr_ & ~flags) << where;
    }
    std::printf("seed %u: %d steps, %d calculations, window closed and reopened %d times\n", seed,
                steps, calculations, closings);
  }

  std::vector<std::string> errors_;
  std::vector<std::string> boxTexts_;
  std::unique_ptr<testsupport::MessageBoxWatch> boxCloser_;
  std::uint16_t control_ = 0;
  std::uint32_t mxcsr_ = 0;
};

// 12,000 random events over three seeds, errors recorded by a handler.
TEST_F(Monkey, RandomEventsKeepTheWindowConsistent) {
  for (const std::uint32_t seed : {20240601u, 7u, 31337u})
    Run(seed, 4000);
}

// The same monkey with the program's own error report: every error opens the
// real error box, which is closed from a timer as a user would.
TEST_F(Monkey, RandomEventsWithTheRealErrorBox) {
  UseRealErrorBox();
  Run(4711u, 1500);
  boxCloser_.reset();
  EXPECT_FALSE(boxTexts_.empty());
  // Each box showed its error's message with the closing full stop.
  for (const std::string &text : boxTexts_)
    EXPECT_TRUE(text.ends_with(".")) << text;
}

// ---------------------------------------------------------------------------
// A megabyte of text.

constexpr std::size_t kMegabyte = 1 << 20;
constexpr auto kPromptly = std::chrono::seconds(5);

TEST(LongInput, TheCoreReadsAMegabyteInOnePass) {
  struct Case {
    const char *name;
    std::string text;
    std::optional<double> value; // nullopt: EConvertError naming the whole text
  };
  const Case cases[] = {
      {"digits beyond the extended range", std::string(kMegabyte, '7'), std::nullopt},
      {"letters", std::string(kMegabyte, 'x'), std::nullopt},
      {"blanks around a number",
       std::string(kMegabyte / 2, ' ') + "-2,5" + std::string(kMegabyte / 2, ' '), -2.5},
      {"a million zeros after the separator, then a 1", "0," + std::string(kMegabyte, '0') + "1",
       0.0},
      {"only blanks", std::string(kMegabyte, ' '), std::nullopt},
  };
  for (const Case &row : cases) {
    const auto start = std::chrono::steady_clock::now();
    try {
      const double value = gleichung::ParseCoefficient(row.text, testsupport::kComma);
      ASSERT_TRUE(row.value.has_value()) << row.name;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(*row.value))
          << row.name;
    } catch (const gleichung::EConvertError &e) {
      EXPECT_FALSE(row.value.has_value()) << row.name;
      EXPECT_EQ(e.Message(), "'" + row.text + "' ist kein gültiger Gleitkommawert") << row.name;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPromptly) << row.name;
  }
}

class LongInputWindow : public Monkey {};

// A megabyte pasted into Edit_a: the box keeps what it can hold, Rechnen
// reports that text at once, and the window goes on working.
TEST_F(LongInputWindow, AMegabytePastedGivesTheErrorBoxPromptly) {
  UseRealErrorBox();

  QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(kMegabyte), u'9'));
  Click(form->Edit_a);
  QTest::keyClick(form->Edit_a, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form->Edit_a, Qt::Key_V, Qt::ControlModifier);
  const std::string pasted = TextOf("Edit_a");
  ASSERT_FALSE(pasted.empty());
  ASSERT_EQ(pasted.find_first_not_of('9'), std::string::npos);

  const auto start = std::chrono::steady_clock::now();
  Click(form->Rechnen);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  boxCloser_.reset();
  std::printf("%zu characters pasted, error box shown and closed in %lld ms\n", pasted.size(),
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  EXPECT_LT(elapsed, kPromptly);
  // Thousands of nines overflow the extended range: no number.
  EXPECT_EQ(errors_, std::vector<std::string>{"'" + pasted + "' ist kein gültiger Gleitkommawert"});
  ASSERT_EQ(boxTexts_.size(), 1u);
  EXPECT_EQ(boxTexts_[0], WithErrorBoxPeriod(errors_[0]));
  EXPECT_EQ(Visible(), kInterrupted);

  // The program goes on: neu, then a calculation.
  Click(form->neu);
  EXPECT_EQ(Visible(), kInput);
  Click(form->Rechnen);
  EXPECT_EQ(TextOf("Meldung"), "Gleichung ist für jedes x erfüllt");
}

} // namespace
