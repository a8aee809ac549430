// The boxes that other drivers show through the engine protocol, driven by keys.
#include <gtest/gtest.h>

#include "base/format.h"
#include "base/protocols.h"
#include "engine/engine.h"
#include "engine/input/post_requests.h"
#include "engine/strings/hii_strings.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"
#include "text/popups/popup_edit.h"
#include "uefi/board/popup_provider.h"

namespace orvo {
namespace {

using fake::Console;
using fake::Press;
using fake::Type;

SetupEngineProtocol& engine = gEngine.protocol;

uint16_t Token(const String& text) { return NewStringAllLanguages(OwnStrings(), text); }

class Popups : public testing::Test {
 protected:
  void SetUp() override {
    test::StartDriver();
    fake::ConnectConsoles();
  }

  void Open(std::function<EFI_STATUS()> call) {
    fake::Start([this, call] { status_ = call(); });
    fake::RunUntilIdle();
  }

  EFI_STATUS Result() {
    EXPECT_EQ(fake::Finish(), fake::Outcome::Returned) << Console().Dump();
    return status_;
  }

  bool IsStillOpen() { return fake::Finish(1000) == fake::Outcome::Running; }

  void OpenBox(const String& body, MessageBoxType type) {
    Open([=, this] { return engine.PostMessageBox(u"Test", body.c_str(), type, &choice_); });
  }

  void OpenMenu(std::vector<PostMenuEntry> entries, uint16_t start = 0) {
    gEngine.state = EngineState::BootFlow;
    entries_ = std::move(entries);
    selected_ = start;
    Open([this] {
      return engine.ShowPostMenu(nullptr, Token(u"Menu"), Token(u"Pick\r\none"), entries_.data(), entries_.size(),
                                 &selected_);
    });
  }

  uint8_t choice_ = 0xEE;
  uint16_t selected_ = 0;
  std::vector<PostMenuEntry> entries_;

 private:
  EFI_STATUS status_ = EFI_NOT_STARTED;
};

TEST_F(Popups, MessageBoxIsCentredAndAnswersWithItsButton) {
  engine.PostMessage(u"kept");
  OpenBox(u"Continue?", MessageBoxType::YesNo);
  // The box grows until its buttons stand apart.
  const char16_t* const rows[] = {u"┌──── Test ───┐", u"│             │", u"│  Continue?  │", u"│             │",
                                  u"├─────────────┤", u"│  Yes  No    │", u"└─────────────┘"};
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(Console().Row(12 + i), String(42, u' ') + rows[i]);
  EXPECT_EQ(Console().At(42, 12).attribute, 0x1F);
  EXPECT_EQ(Console().At(45, 17).attribute, 0x0F);
  Press(SCAN_LEFT);
  Type(u"\r");
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(choice_, 0);

  // The POST screen came back as pixels, so an identical box has to be sent again.
  const size_t written = Console().charactersWritten;
  OpenBox(u"Continue?", MessageBoxType::YesNo);
  EXPECT_GE(Console().charactersWritten - written, 15u * 7);
  Press(SCAN_RIGHT);
  Press(SCAN_RIGHT);
  Type(u"\r");
  Result();
  EXPECT_EQ(choice_, 1);

  choice_ = 0;
  OpenBox(u"Done", MessageBoxType::Ok);
  Press(SCAN_DELETE);
  Press(SCAN_ESC);
  Result();
  EXPECT_EQ(choice_, 1);
  EXPECT_FALSE(gPostRequests.Any());
}

TEST_F(Popups, BoxesStayWholeWhateverTheyHold) {
  String essay;
  for (int i = 0; i < 400; ++i) essay += u"word ";
  OpenBox(essay, MessageBoxType::OkCancel);
  EXPECT_TRUE(Console().Row(0).ends_with(u"┐"));
  EXPECT_TRUE(Console().Row(29).ends_with(u"┘"));
  EXPECT_TRUE(Console().Shows(u"Cancel"));
  Press(SCAN_ESC);
  Result();

  OpenBox(u"", MessageBoxType::Custom);
  Press(SCAN_ESC);
  EXPECT_EQ(Result(), EFI_SUCCESS);
}

TEST_F(Popups, ExtendedBoxHasOwnButtonsColoursAndHotKeys) {
  const uint16_t buttons[] = {Token(u"Retry"), Token(u"Skip"), Token(u"Abort"), 56, 57};
  const PopupHotKey hotKey{.scanCode = SCAN_F4};
  PopupHotKey pressed;
  const auto show = [&](const uint16_t* tokens, uint16_t count) {
    return engine.ShowMessageBoxEx(u"Disk", u"Failed", nullptr, MessageBoxScheme::Critical, MessageBoxType::Custom,
                                   tokens, count, &hotKey, 1, &choice_, &pressed);
  };
  EXPECT_EQ(show(buttons, 5), EFI_UNSUPPORTED);
  EXPECT_EQ(show(nullptr, 2), EFI_INVALID_PARAMETER);

  Open([&] { return show(buttons, 3); });
  EXPECT_EQ(Console().At(50, 13).attribute, 0x4F);
  EXPECT_TRUE(Console().Shows(u"Abort"));
  Press(SCAN_F4);
  Result();
  EXPECT_EQ(pressed.scanCode, SCAN_F4);
  EXPECT_EQ(choice_, 0xEE);

  Open([&] { return show(buttons, 3); });
  for (int i = 0; i < 4; ++i) Press(SCAN_RIGHT);
  Type(u"\r");
  Result();
  EXPECT_EQ(choice_, 2);
}

TEST_F(Popups, ProgressBoxKeepsItsOwnLegendAndStopsAtAHundred) {
  using enum ProgressBoxAction;
  void* box = nullptr;
  PopupHotKey key;
  engine.ShowProgressBox(Open, u"Flash", u"Writing the image.", String(u"Please wait").c_str(), 0, &box, &key);
  engine.ShowProgressBox(Update, nullptr, nullptr, nullptr, 45, &box, &key);
  EXPECT_TRUE(Console().Shows(u"│█████████           │")) << Console().Dump();
  fake::Keyboard().waiting = {fake::ScanKey(SCAN_ESC)};
  engine.ShowProgressBox(Update, nullptr, u"Verifying", nullptr, 150, &box, &key);
  for (const char16_t* text : {u"100%", u"│████████████████████│", u"Verifying", u" Please wait "}) {
    EXPECT_TRUE(Console().Shows(text)) << Console().Dump();
  }
  EXPECT_EQ(key.scanCode, SCAN_ESC);
  EXPECT_EQ(engine.ShowProgressBox(Close, nullptr, nullptr, nullptr, 0, &box, nullptr), EFI_SUCCESS);
  EXPECT_EQ(engine.ShowProgressBox(Update, nullptr, nullptr, nullptr, 0, &box, nullptr), EFI_UNSUPPORTED);
}

TEST_F(Popups, EachTimerEndsItsOwnBox) {
  const size_t events = fake::OpenEventCount();
  EFI_EVENT timer = nullptr;
  engine.ShowInfoBox(u"A", u"first", 1, &timer);
  engine.ShowInfoBox(u"B", u"second", 3, &timer);
  EXPECT_TRUE(Console().Shows(u"second"));
  fake::RunFor(2000);
  EXPECT_EQ(fake::OpenEventCount(), events + 1);
  fake::RunFor(2000);
  EXPECT_EQ(fake::OpenEventCount(), events);
}

TEST_F(Popups, MenuSkipsWhatCannotBeChosen) {
  PostMenuEntry one{.token = 56};
  EXPECT_EQ(engine.ShowPostMenu(nullptr, 0, 0, &one, 1, &selected_), EFI_NOT_READY);

  const uint16_t same = Token(u"Disk");
  const PostMenuEntry disabled{.token = same, .kind = PostMenuEntryKind::Disabled};
  OpenMenu({{.token = same}, {}, {.token = same}, disabled}, 999);
  EXPECT_TRUE(Console().Shows(u" one "));
  Press(SCAN_DOWN);
  Type(u"\r");
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(selected_, 2);
  EXPECT_FALSE(Console().Shows(u"Disk"));
  EXPECT_LT(Console().charactersWritten, Console().cells.size() / 2)
      << "rewriting the whole screen would wipe the logo";

  OpenMenu({disabled, {}});
  Press(SCAN_DOWN);
  Press(SCAN_UP);
  Type(u"\r");
  Press(SCAN_ESC);
  EXPECT_EQ(Result(), EFI_ABORTED);

  OpenMenu({{.token = PostMenuEntry::kHiddenToken}});
  EXPECT_EQ(Result(), EFI_UNSUPPORTED);
}

TEST_F(Popups, MenuScrollsAndFollowsItsEntriesFunctionsAndKeys) {
  std::vector<PostMenuEntry> entries;
  for (int i = 0; i < 40; ++i) entries.push_back({.token = Token(Format(u"Item %02d", i))});
  entries[39].context = reinterpret_cast<uintptr_t>(&entries_);
  entries[39].function = [](uint64_t context, void*, uint16_t* index) EFIAPI {
    (*reinterpret_cast<std::vector<PostMenuEntry>*>(context))[*index].kind = PostMenuEntryKind::Disabled;
  };
  entries[7].hotKey = {.character = u'7'};
  entries.push_back({.token = 56, .hotKey = {.scanCode = SCAN_F9}, .kind = PostMenuEntryKind::HotKeyOnly});

  OpenMenu(entries);
  EXPECT_TRUE(Console().Shows(u"Item 18"));
  EXPECT_FALSE(Console().Shows(u"Item 19"));
  Press(SCAN_UP);
  EXPECT_TRUE(Console().Shows(u"Item 39"));
  Type(u"\r");
  Press(SCAN_ESC);
  EXPECT_TRUE(IsStillOpen());
  Press(SCAN_F9);
  EXPECT_EQ(Result(), EFI_ABORTED);
  EXPECT_EQ(selected_, 0);

  OpenMenu(entries);
  Type(u"7");
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(selected_, 7);
}

TEST_F(Popups, EntryBoxChecksEveryCharacter) {
  char16_t pin[5] = u"";
  char16_t name[4] = u"ab";
  TextEntryItem items[] = {{Token(u"PIN"), 4, CharacterClass::Digits, true, pin},
                           {Token(u"Name"), 3, CharacterClass::Validated, false, name}};
  const auto show = [&] {
    const ScopedTpl raised(TPL_CALLBACK);
    const EFI_STATUS status = engine.ShowTextEntryPopup(gEngine.hiiHandle, Token(u"Sign in"), items, 2,
                                                        [](uint16_t, char16_t character, const char16_t*)
                                                            EFIAPI -> uint8_t { return character != u'x'; });
    EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
    return status;
  };

  Open(show);
  Type(u"12");
  Press(SCAN_ESC);
  EXPECT_EQ(Result(), EFI_ABORTED);
  EXPECT_EQ(StringView(pin), u"");

  Open(show);
  Type(u"a5!\r\bx-cd");
  EXPECT_TRUE(Console().Shows(u" PIN  [*   ]")) << Console().Dump();
  EXPECT_TRUE(Console().Shows(u"Name  [a-c]"));
  Type(u"\r");
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(StringView(pin), u"5");
  EXPECT_EQ(StringView(name), u"a-c");
  EXPECT_FALSE(Console().Shows(u"PIN"));
}

TEST_F(Popups, MaskedEditTakesOnlyAsciiAndEscapeGoesBack) {
  TextPopupEdit edit(u"Secret", 6, true);
  edit.SetText(u"far too long");
  Open([&] { return edit.RunModally() ? EFI_SUCCESS : EFI_ABORTED; });
  Type(u"\b\bé!");
  EXPECT_EQ(edit.Text(), u"far !");
  Press(SCAN_ESC);
  EXPECT_EQ(Result(), EFI_ABORTED);
  EXPECT_EQ(edit.Text(), u"far to");
}

TEST_F(Popups, AProviderTakesTheBoxesOver) {
  static PopupProviderProtocol provider{
      .PostMessageBox = [](auto...) EFIAPI -> EFI_STATUS { return 101; },
      .InitPostProgressBar = [](auto...) EFIAPI -> EFI_STATUS { return 102; },
      .StepPostProgressBar = []() EFIAPI -> EFI_STATUS { return 103; },
      .ShowInfoBox = [](auto...) EFIAPI -> EFI_STATUS { return 104; },
      .ShowPostMenu = [](auto...) EFIAPI -> EFI_STATUS { return 105; },
      .ShowMessageBoxEx = [](auto...) EFIAPI -> EFI_STATUS { return 106; },
      .ShowProgressBox = [](auto...) EFIAPI -> EFI_STATUS { return 107; },
      .ShowTextEntryPopup = [](auto...) EFIAPI -> EFI_STATUS { return 108; },
      .Attach = [](auto...) EFIAPI { return EFI_SUCCESS; },
      .ShareEngineItem = [](auto...) EFIAPI { return EFI_SUCCESS; },
  };
  InstallOnNewHandle(provider);
  gEngine.state = EngineState::BootFlow;
  const size_t written = Console().charactersWritten;
  EXPECT_EQ(engine.PostMessageBox(u"", u"", {}, nullptr), 101u);
  EXPECT_EQ(engine.InitPostProgressBar(0, 0, 0, 0, 0), 102u);
  EXPECT_EQ(engine.StepPostProgressBar(), 103u);
  EXPECT_EQ(engine.ShowInfoBox(u"", u"", 0, nullptr), 104u);
  EXPECT_EQ(engine.ShowPostMenu(nullptr, 0, 0, nullptr, 0, nullptr), 105u);
  EXPECT_EQ(engine.ShowMessageBoxEx(u"", u"", u"", {}, {}, nullptr, 0, nullptr, 0, nullptr, nullptr), 106u);
  EXPECT_EQ(engine.ShowProgressBox({}, u"", u"", u"", 0, nullptr, nullptr), 107u);
  EXPECT_EQ(engine.ShowTextEntryPopup(nullptr, 0, nullptr, 0, nullptr), 108u);
  EXPECT_EQ(engine.GetBootFlowState(), 3u);
  EXPECT_EQ(Console().charactersWritten, written);
}

}  // namespace
}  // namespace orvo
