// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What a screen reader is told while the window is worked, recorded where the
// accessibility bus would receive it: a box's focus before its selection, and
// each calculation's outcome announced once, in the words the window shows.
#include "FormFixture.h"
#include "RechnenOutcomes.h"

#include "accessibility/AccessibleEventOrder.h"
#include "accessibility/Announcement.h"

#include <QAccessible>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// What a message is waited for at most: it comes within milliseconds.
constexpr int kHearingLimitMs = 10000;
constexpr const char *kMarker = "Marke";

// One event as a screen reader would receive it.
struct Heard {
  QAccessible::Event Type = QAccessible::InvalidEvent;
  std::string Object; // the object's name
  std::string Text;   // an announcement's words
  int SelectionStart = -1, SelectionEnd = -1;
};

std::vector<Heard> heard;

void Record(QAccessibleEvent *event) {
  Heard entry;
  entry.Type = event->type();
  if (event->object() != nullptr)
    entry.Object = event->object()->objectName().toStdString();
  if (event->type() == QAccessible::TextSelectionChanged) {
    const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
    entry.SelectionStart = selection->selectionStart();
    entry.SelectionEnd = selection->selectionEnd();
  }
  if (event->type() == QAccessible::ObjectShow &&
      qobject_cast<TAnnouncement *>(event->object()) != nullptr)
    entry.Text = event->object()->property("accessibleName").toString().toStdString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (event->type() == QAccessible::Announcement)
    entry.Text = static_cast<QAccessibleAnnouncementEvent *>(event)->message().toStdString();
#endif
  heard.push_back(std::move(entry));
}

class AccessibleEvents : public FormFixture {
protected:
  void SetUp() override {
    heard.clear();
    previousReceiver_ = RouteOrderedAccessibleEvents(Record);
    FormFixture::SetUp();
    if (HasFatalFailure())
      return;
    form->SetDecimalSeparator(testsupport::kComma);
    // The toolkit sends accessibility events only while a screen reader may
    // listen; without them every test here would pass on nothing heard. The
    // window's first focus is what a reader is told first.
    ASSERT_TRUE(QAccessible::isActive())
        << "no screen reader may listen: the toolkit sends nothing";
    ASSERT_TRUE(std::any_of(heard.begin(), heard.end(), [](const Heard &event) {
      return event.Type == QAccessible::Focus && event.Object == "Edit_a";
    })) << "the window was shown with the focus in Edit_a, and nothing of it was heard";
  }
  void TearDown() override {
    FormFixture::TearDown();
    RouteOrderedAccessibleEvents(previousReceiver_);
    heard.clear();
  }

  // What was told of a box since `from`: "focus", "selection 0-2", "caret 1".
  static std::vector<std::string> Of(const std::string &box, std::size_t from) {
    std::vector<std::string> told;
    for (std::size_t i = from; i < heard.size(); ++i) {
      const Heard &event = heard[i];
      if (event.Object != box)
        continue;
      if (event.Type == QAccessible::Focus)
        told.push_back("focus");
      else if (event.Type == QAccessible::TextSelectionChanged)
        told.push_back("selection " + std::to_string(event.SelectionStart) + "-" +
                       std::to_string(event.SelectionEnd));
      else if (event.Type == QAccessible::TextCaretMoved)
        told.push_back("caret");
    }
    return told;
  }
  // The words announced since `from` (up to `to`), in order.
  static std::vector<std::string> Announced(std::size_t from, std::size_t to = SIZE_MAX) {
    std::vector<std::string> words;
    for (std::size_t i = from; i < std::min(to, heard.size()); ++i)
      if (!heard[i].Text.empty())
        words.push_back(heard[i].Text);
    return words;
  }
  // Waits until something has been announced since `from`; false after the limit.
  static bool WaitForAnnouncement(std::size_t from) {
    return QTest::qWaitFor([from] { return !Announced(from).empty(); }, kHearingLimitMs);
  }
  // The words announced since `from` and before a marker that is sure to come
  // after whatever the window still had to say: the marker is held for
  // another window's activation, as the window holds a message for its own,
  // and that window is activated after the window's last activation. Then the
  // window is active again. The test fails at once when the marker is not heard.
  std::vector<std::string> AnnouncedBeforeAMarker(std::size_t from) const {
    QWidget other;
    AnnounceWhenActiveAgain(&other, QString::fromUtf8(kMarker));
    ActivateOther(other);
    const auto marker = [from] {
      return std::find_if(heard.begin() + std::ptrdiff_t(from), heard.end(),
                          [](const Heard &event) { return event.Text == kMarker; });
    };
    if (!QTest::qWaitFor([&marker] { return marker() != heard.end(); }, kHearingLimitMs))
      FailTest("a message held for another window was not heard when it became active");
    const std::vector<std::string> words = Announced(from, std::size_t(marker() - heard.begin()));
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
      FailTest("the window did not become active again");
    return words;
  }
  // A box entered with its whole text selected is heard as focus first, and
  // then as its selection, before anything else about its caret.
  static void ExpectFocusThenSelection(const std::string &box, std::size_t from, int length) {
    const std::vector<std::string> told = Of(box, from);
    ASSERT_FALSE(told.empty()) << box << " was never announced";
    EXPECT_EQ(told.front(), "focus") << box << ": " << testing::PrintToString(told);
    const std::string whole = "selection 0-" + std::to_string(length);
    EXPECT_NE(std::find(told.begin(), told.end(), whole), told.end())
        << box << ": " << testing::PrintToString(told);
  }
  void PressNeu() {
    form->neu->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
  }

private:
  QAccessible::UpdateHandler previousReceiver_ = nullptr;
};

TEST_F(AccessibleEvents, AScreenReaderListens) {
  // Without it the toolkit sends nothing and every test below proves nothing.
  Key(Qt::Key_Tab);
  EXPECT_FALSE(heard.empty());
}

TEST_F(AccessibleEvents, TabAnnouncesTheBoxBeforeItsSelection) {
  form->Edit_b->setText(QStringLiteral("-3"));
  form->Edit_c->setText(QStringLiteral("12,5"));
  const std::size_t mark = heard.size();
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), "Edit_b");
  ExpectFocusThenSelection("Edit_b", mark, 2);
  const std::size_t back = heard.size();
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(Focused(), "Edit_b");
  ExpectFocusThenSelection("Edit_c", back, 4);
  ExpectFocusThenSelection("Edit_b", back + Of("Edit_c", back).size(), 2);
}

TEST_F(AccessibleEvents, NeuAnnouncesEditABeforeItsSelection) {
  // neu writes "0" into Edit_a while another control holds the focus, then
  // focuses it: the caret moved before the focus, and is told after it.
  Calculate("1", "-3", "2");
  const std::size_t mark = heard.size();
  PressNeu();
  ASSERT_EQ(Focused(), "Edit_a");
  ExpectFocusThenSelection("Edit_a", mark, 1);
}

TEST_F(AccessibleEvents, BackFromTheErrorBoxEditAIsAnnouncedBeforeItsSelection) {
  Calculate("x", "0", "0");
  ASSERT_EQ(handledErrors, 1);
  // The error box takes the activation and gives it back when it closes; the
  // window then focuses its first box.
  const std::size_t mark = heard.size();
  Reactivate();
  ASSERT_EQ(Focused(), "Edit_a");
  ExpectFocusThenSelection("Edit_a", mark, 1);
}

TEST_F(AccessibleEvents, EveryRechnenAnnouncesOnceWhatTheWindowShows) {
  // Where the linear root overflows, the message stands: it is heard once
  // the error box is closed, and the box speaks for itself. An error before
  // anything is shown leaves only the error box.
  for (const testsupport::RechnenCase &outcome : testsupport::RechnenCases()) {
    SCOPED_TRACE(outcome.Name);
    const int errors = outcome.Error.empty() ? 0 : 1;
    const std::vector<std::string> announced = outcome.Announced.empty()
                                                   ? std::vector<std::string>{}
                                                   : std::vector<std::string>{outcome.Announced};
    handledErrors = 0;
    const std::size_t mark = heard.size();
    Calculate(outcome.A.c_str(), outcome.B.c_str(), outcome.C.c_str());
    EXPECT_EQ(handledErrors, errors);
    if (errors > 0) {
      // Nothing is heard while the error box is up: it would cut off the
      // box's own text. The box takes the activation and gives it back.
      EXPECT_EQ(Announced(mark), std::vector<std::string>{}) << "heard before the error box";
      Reactivate();
    }
    // Heard once: not again when the window is left and entered once more.
    Reactivate();
    EXPECT_EQ(AnnouncedBeforeAMarker(mark), announced) << "heard once";
    if (form->Meldung->isVisible() && !announced.empty()) {
      EXPECT_EQ(announced.front().rfind(form->Meldung->text().toStdString(), 0), 0u)
          << "the message is heard as the window shows it";
    }
    const std::size_t neuMark = heard.size();
    PressNeu();
    EXPECT_EQ(AnnouncedBeforeAMarker(neuMark), std::vector<std::string>{})
        << "neu announces nothing";
  }
}

TEST_F(AccessibleEvents, AMessageHeldForTheErrorBoxIsHeardAfterTheFocus) {
  Calculate("0", "1e-300", "1e10");
  ASSERT_EQ(handledErrors, 1);
  const std::size_t mark = heard.size();
  Reactivate();
  WaitForAnnouncement(mark);
  ASSERT_EQ(Focused(), "Edit_a");
  std::size_t focus = heard.size(), message = heard.size();
  for (std::size_t i = mark; i < heard.size(); ++i) {
    if (heard[i].Type == QAccessible::Focus && heard[i].Object == "Edit_a" && focus == heard.size())
      focus = i;
    if (!heard[i].Text.empty())
      message = i;
  }
  ASSERT_LT(focus, heard.size()) << "Edit_a's focus is told";
  ASSERT_LT(message, heard.size()) << "the message is heard";
  EXPECT_LT(focus, message) << "the focus would cut the message off";
}

TEST_F(AccessibleEvents, NeuTakesBackAMessageHeldForTheErrorBox) {
  // Should the window be worked before it is active again, neu drops the
  // message with everything the calculation showed.
  Calculate("0", "1e-300", "1e10");
  ASSERT_EQ(handledErrors, 1);
  const std::size_t mark = heard.size();
  PressNeu();
  Reactivate();
  EXPECT_EQ(AnnouncedBeforeAMarker(mark), std::vector<std::string>{});
}

} // namespace
