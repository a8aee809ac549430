// The dialogs, as the engine and other drivers get them while setup runs.
#include "engine/engine.h"
#include "engine/strings/hii_strings.h"
#include "pages/dialogs/progress_box.h"
#include "pages/dialogs/string_input.h"
#include "pages/model/date_fields.h"
#include "pages/model/navigation.h"
#include "tests/fake/graphics.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

TEST(Dialogs, MessageBoxesAnswerWithTheirButtonAndMayNest) {
  StartDriver();
  PostMessageBoxFunction* textBox = gEngine.protocol.PostMessageBox;
  OpenSetup();
  FocusRow(u"Security");
  uint8_t outer = kNoButton;
  uint8_t inner = kNoButton;
  RunInsideSetup([&] { gEngine.protocol.PostMessageBox(u"Outer", u"Go on?", MessageBoxType::YesNo, &outer); });
  Key(SCAN_F10);
  RunInsideSetup([&] { gEngine.protocol.PostMessageBox(u"Inner", u"Look.", MessageBoxType::Ok, &inner); });
  EXPECT_FALSE(Shows(u"Cancel"));
  Escape();
  EXPECT_EQ(inner, kSecondButton);
  EXPECT_TRUE(Shows(u"Go on?"));
  Click(u"Yes");
  EXPECT_EQ(outer, kFirstButton);
  EXPECT_EQ(FocusedText(), u"Security");

  OpenTab(u"Exit");
  OpenForm({u"Discard Changes and Exit"});
  Click(u"Ok");
  fake::Finish();
  EXPECT_EQ(gEngine.protocol.PostMessageBox, textBox);
}

TEST(Dialogs, TheOptionsPopupAnswersWithTheCallersIndex) {
  OpenSetup();
  PostMenuEntry entries[] = {{.token = TokenOf(Str::Enabled)},
                             {.token = PostMenuEntry::kHiddenToken},
                             {.token = TokenOf(Str::No), .kind = PostMenuEntryKind::HotKeyOnly},
                             {.token = TokenOf(Str::Disabled)}};
  uint16_t selected = 0;
  EFI_STATUS status = EFI_NOT_READY;
  const auto show = [&](size_t first, uint16_t count) {
    RunInsideSetup([&, first, count] {
      status =
          gEngine.protocol.ShowPostMenu(gEngine.hiiHandle, TokenOf(Str::Warning), 0, entries + first, count, &selected);
    });
  };

  show(0, 4);
  Click(u"Ok");
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  show(0, 4);
  Click(u"Disabled");
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(selected, 3);
  show(1, 2);
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_TRUE(Shows(u"No Valid File"));
}

TEST(Dialogs, TheProgressBoxNeverSaysOneHundred) {
  OpenSetup();
  void* box = nullptr;
  const auto step = [&](ProgressBoxAction action, size_t percent) {
    RunInsideSetup([&] {
      gEngine.protocol.ShowProgressBox(action, u"Working", u"Please wait.", nullptr, percent, &box, nullptr);
    });
  };
  step(ProgressBoxAction::Open, 0);
  step(ProgressBoxAction::Update, 42);
  EXPECT_TRUE(FindText(u"Progress: 42%"));
  SaveShot("progress");
  for (const StringView dots : {u"", u".", u"..", u"...", u""}) {
    step(ProgressBoxAction::Update, 100);
    EXPECT_TRUE(FindText(u"Progress: 99%" + String(dots)));
  }
  step(ProgressBoxAction::Close, 0);
  EXPECT_TRUE(IsShown(PageId::Advanced));
}

// What follows a closed box may keep the loop away for long, so the box goes at once, not at the next pass.
TEST(Dialogs, AClosedProgressBoxIsGoneFromTheScreenAtOnce) {
  OpenSetup();
  const std::vector<uint32_t> page = fake::Graphics().pixels;
  std::vector<uint32_t> boxed;
  std::vector<uint32_t> closed;
  RunInsideSetup([&] {
    RunProgressBox(ProgressBoxAction::Open, u"Working", u"Please wait.");
    RunProgressBox(ProgressBoxAction::Update, u"Working", u"Please wait.", 42);
    boxed = fake::Graphics().pixels;
    RunProgressBox(ProgressBoxAction::Close);
    closed = fake::Graphics().pixels;
  });
  EXPECT_NE(boxed, page);
  EXPECT_TRUE(closed == page);
}

TEST(Dialogs, TheStringInputBoxChangesTheBufferOnlyOnOk) {
  OpenSetup();
  char16_t buffer[] = u"ab\0\0";
  for (const StringView button : {u"Cancel", u"Ok"}) {
    EXPECT_EQ(StringView(buffer), u"ab");
    RunInsideSetup([&] { ShowStringInputBox(nullptr, 0, 0, buffer, 4); });
    TypeText(u"cdef");
    SaveShot("string_input");
    Click(button);
  }
  EXPECT_EQ(StringView(buffer), u"abcd");
}

TEST(DateFields, HoldEachValueToTheCalendar) {
  struct Edit {
    ItemKind field;
    uint16_t typed;
    uint16_t kept;
    uint8_t day;
  };
  using enum ItemKind;
  gEditedTime = {.Year = 2024, .Month = 1, .Day = 31};
  for (const Edit& edit :
       {Edit{Hour, 25, 0, 31}, Edit{Month, 2, 2, 29}, Edit{Year, 2150, 2097, 28}, Edit{Year, 1990, 1998, 28},
        Edit{Month, 13, 12, 28}, Edit{Day, 40, 31, 31}, Edit{Day, 0, 1, 1}, Edit{Second, 60, 0, 1}}) {
    StoreDateField(edit.field, edit.typed);
    EXPECT_EQ(ReadDateField(edit.field), edit.kept);
    EXPECT_EQ(gEditedTime.Day, edit.day);
  }
}

}  // namespace
}  // namespace orvo::test
