// Another driver's forms as the board's HII database handed them out (tests/forms/captured/standard_opcodes.hii, of
// tests/forms/standard_opcodes.h): warnings, links to questions, a string's minimum and the reset buttons, each in the
// variants that UEFI 2.10 allows.
#include "tests/forms/standard_opcodes.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/variables/cache.h"
#include "pages/changes/setting_lines.h"
#include "pages/model/navigation.h"
#include "tests/fake/volume.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

namespace forms = standard_opcodes;

class StandardOpcodes : public testing::Test {
 protected:
  void SetUp() override {
    PrepareBoard();
    ASSERT_EQ(driver.Install(), EFI_SUCCESS);
    OpenSetup();
    OpenTab(u"Advanced");
    OpenForm({u"Standard Opcodes"});
  }

  static uint8_t Cached(forms::Offset offset) {
    const MutableByteSpan bytes = FindCachedVariable(u"Standard", forms::kFormSetGuid);
    return offset < bytes.size() ? bytes[offset] : 0xFF;
  }

  static String CachedText(forms::Offset offset, size_t characters) {
    const MutableByteSpan bytes = FindCachedVariable(u"Standard", forms::kFormSetGuid);
    return LoadString(ByteSpan(bytes).subspan(offset, 2 * characters));
  }

  static void Fill(StringView prompt, StringView text) {
    FocusRow(prompt);
    TypeText(String(text) + u"\r");
  }

  // A text box adds to what it holds: the old text is taken away first.
  static void Replace(StringView prompt, StringView text) {
    FocusRow(prompt);
    TypeText(String(forms::kNameMaximum, u'\b') + String(text) + u"\r");
  }

  static uint16_t FocusedQuestion() {
    const ItemDescriptor* item = FocusedItem();
    return item && item->control ? item->control->questionId : 0;
  }

  forms::Driver driver{fake::ReadHostFile("captured_forms/standard_opcodes.hii")};
};

// A warning leaves the value as it was entered. Without a timeout it waits for Ok; with one it also goes by itself.
// One inside a SUPPRESS_IF holds only while that does not.
TEST_F(StandardOpcodes, AWarningIsShownWhenTheValueIsEnteredAndTheValueStands) {
  struct Case {
    const char16_t* prompt;
    uint8_t value;
    bool quiet;
    const char16_t* warning;  // null for none
    forms::Offset offset;
  };
  const Case cases[] = {
      {u"Warned Level", 12, false, u"Above 10 is loud.", forms::kWarnedAt},
      {u"Warned Level", 7, false, nullptr, forms::kWarnedAt},
      {u"Warned Level", 7, true, u"Seven is loud while Quiet is on.", forms::kWarnedAt},
      {u"Warned Level", 4, true, nullptr, forms::kWarnedAt},
      {u"Timed Level", 3, false, u"Three is passing.", forms::kTimedAt},
  };
  for (const Case& each : cases) {
    const String typed = Format(u"%d", each.value);
    SCOPED_TRACE(ToAscii(String(each.prompt) + u" " + typed));
    if ((Cached(forms::kQuietAt) != 0) != each.quiet) {
      FocusRow(u"Quiet");
      Enter();
    }
    Fill(each.prompt, typed);
    EXPECT_EQ(IsShown(PageId::MessageBox), each.warning != nullptr);
    if (each.warning) {
      EXPECT_TRUE(Shows(u"WARNING"));
      EXPECT_TRUE(Shows(each.warning));
      SaveShot("standard_opcodes_warning");
      Enter();
    }
    EXPECT_FALSE(IsShown(PageId::MessageBox));
    EXPECT_EQ(Cached(each.offset), each.value);
    EXPECT_EQ(RowValue(each.prompt), typed);
  }

  Fill(u"Warned Level", u"15");
  fake::RunFor(5000);
  EXPECT_TRUE(IsShown(PageId::MessageBox)) << "a warning without a timeout waits";
  Enter();
  Fill(u"Timed Level", u"4");
  Fill(u"Timed Level", u"3");
  ASSERT_TRUE(IsShown(PageId::MessageBox));
  // The box came up while the keys were typed and the page settled, which took half a second.
  fake::RunFor(forms::kTimedWarningSeconds * 1000 - 1000);
  EXPECT_TRUE(IsShown(PageId::MessageBox)) << "not yet";
  fake::RunFor(1000);
  EXPECT_FALSE(IsShown(PageId::MessageBox)) << "its time is up";
  EXPECT_EQ(Cached(forms::kTimedAt), 3);
}

// REF goes to the top of its form, its back row, and so does REF2 with question 0; REF2, REF3 and REF4 that name a
// question put the focus on it.
TEST_F(StandardOpcodes, ALinkThatNamesAQuestionFocusesIt) {
  constexpr uint16_t kBackRow = 0;
  const std::pair<const char16_t*, uint16_t> cases[] = {
      {u"To Details", kBackRow},
      {u"To the Top of Details", kBackRow},
      {u"To Depth", forms::kDepthId},
      {u"Across to Depth", forms::kDepthId},
      {u"Through a Path to Depth", forms::kDepthId},
  };
  for (const auto& [link, question] : cases) {
    SCOPED_TRACE(ToAscii(link));
    OpenForm({link});
    EXPECT_TRUE(Shows(u"Standard Opcodes\\Details"));
    EXPECT_EQ(FocusedQuestion(), question);
    Escape();
    EXPECT_TRUE(Shows(u"Warned Level"));
  }
}

// Too short a text is named with its minimum, and stays in the box to be finished. A minimum of 0 takes one character.
TEST_F(StandardOpcodes, AStringShorterThanItsMinimumSaysSoAndStaysInTheEditor) {
  Replace(u"Name", u"ab");
  ASSERT_TRUE(IsShown(PageId::MessageBox));
  EXPECT_TRUE(Shows(u"Enter at least 3 characters."));
  SaveShot("standard_opcodes_minimum");
  Enter();
  EXPECT_EQ(CachedText(forms::kNameAt, forms::kNameMaximum), u"node");
  EXPECT_EQ(FocusedText(), u"ab");
  TypeText(u"c\r");
  EXPECT_FALSE(IsShown(PageId::MessageBox));
  EXPECT_EQ(CachedText(forms::kNameAt, forms::kNameMaximum), u"abc");

  Replace(u"Name", u"abcdefghij");
  EXPECT_EQ(CachedText(forms::kNameAt, forms::kNameMaximum), u"abcdefgh") << "no more than the maximum";
  Replace(u"Any Name", u"a");
  EXPECT_FALSE(IsShown(PageId::MessageBox));
  EXPECT_EQ(CachedText(forms::kAnyNameAt, forms::kAnyNameMaximum), u"a");
}

// Each reset button puts the questions of its form to the defaults of its store; what has none there stays, and so do
// the questions of other forms. The change summary lists what the buttons changed.
TEST_F(StandardOpcodes, EachResetButtonAppliesItsDefaultStoreToItsForm) {
  OpenForm({u"To Details"});
  Fill(u"Height", u"6");
  Escape();
  Fill(u"Warned Level", u"12");
  Enter();  // the warning
  Fill(u"Timed Level", u"5");

  struct Case {
    const char16_t* button;
    uint8_t warned, quiet, timed;
  };
  const Case cases[] = {
      {u"Manufacturing Defaults", 5, 1, 5},
      {u"Platform Defaults", 9, 1, 3},
      {u"Standard Defaults", 2, 0, 1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(ToAscii(each.button));
    FocusRow(each.button);
    Enter();
    EXPECT_EQ(Cached(forms::kWarnedAt), each.warned);
    EXPECT_EQ(Cached(forms::kQuietAt), each.quiet);
    EXPECT_EQ(Cached(forms::kTimedAt), each.timed);
    EXPECT_EQ(Cached(forms::kHeightAt), 6) << "of another form";
  }
  EXPECT_EQ(RowValue(u"Warned Level"), u"2");
  EXPECT_THAT(BuildChangeSummary(), testing::ElementsAre(u"Height [1]->[6]"));
}

}  // namespace
}  // namespace orvo::test
