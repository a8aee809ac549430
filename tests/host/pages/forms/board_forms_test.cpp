// The rows of the board's own forms: conditions, generated lists and live values.
#include "base/format.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/release.h"
#include "engine/boot/boot_options.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "generated/settings.h"
#include "pages/advanced/advanced_page.h"
#include "pages/advanced/form_pages.h"
#include "pages/forms/question_events.h"
#include "pages/forms/question_values.h"
#include "pages/model/navigation.h"
#include "pages/visit/language.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/setup_session.h"
#include "uefi/board/board_providers.h"
#include "uefi/hii_string.h"

namespace orvo::test {
namespace {

OptionOrder StoredBootOrder() { return LoadArray<uint16_t>(ReadVariable(u"BootOrder", EFI_GLOBAL_VARIABLE).value()); }

// Added in this order, they fill Boot Option #1 to #3 with Option 0, 1 and 2.
void OpenBootTab() {
  for (const uint16_t number : {0, 1, 2}) AddBootOption(number);
  OpenSetup();
  OpenTab(u"Boot");
}

TEST(BoardForms, TheMainTabDescribesTheFirmwareTheProcessorAndTheMemory) {
  OpenSetup();
  OpenTab(u"Main");
  const auto* data = Locate<CpuMemoryDataProtocol>();
  // Built from the protocol's data and the build's constants, so the test holds for another
  // version or memory size.
  EXPECT_EQ(RowValue(u"BIOS Version"), Format(u"%04d", BiosVersion()));
  EXPECT_EQ(RowValue(u"Build Date"), ToUtf16(BiosDate()));
  EXPECT_EQ(RowValue(u"Motherboard"), settings::kBoardModel);
  EXPECT_EQ(RowValue(u"Processor"), u"Orvo Vela 4600 Quad-Core Processor");
  EXPECT_EQ(RowValue(u"Total Memory"), Format(u"%d MB (DDR4-%d)", data->memoryMegabytes, data->memoryMegahertz));
}

TEST(BoardForms, AChangeHidesAndGraysOtherRows) {
  OpenSetup();
  OpenTab(u"Advanced");
  OpenForm({u"Power Management"});
  EXPECT_FALSE(Shows(u"Minute"));
  FocusRow(u"Power On by Clock");
  Enter();
  FocusRow(u"Hour");
  // 9 is typed and confirmed, then + steps it to 10.
  TypeText(u"9\r+");
  EXPECT_EQ(RowValue(u"Hour"), u"10");
  SaveShot("values");

  TypeText(u"24\r");
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  Enter();
  EXPECT_EQ(FocusedText(), u"10");

  FocusRow(u"ErP Standby Saving");
  // This turns the saving on, which grays other rows. Down has to pass them by and end on the
  // switch again, so that the second Enter turns it off.
  Enter();
  Key(SCAN_DOWN);
  EXPECT_EQ(FocusedItem()->node.widgetType, WidgetType::ToggleSwitch);
  Enter();
  EXPECT_EQ(RowValue(u"ErP Standby Saving"), u"Off") << "the focus went to a grayed row";
}

TEST(BoardForms, AClickOnAPromptFocusesItsValueAndShowsItsHelp) {
  OpenSetup();
  OpenTab(u"Advanced");
  Click(u"CPU Configuration");
  const size_t withoutHelp = VisibleTexts().size();
  Click(u"Active Cores");
  EXPECT_EQ(FocusedText(), u"All");
  EXPECT_EQ(VisibleTexts().size(), withoutHelp + 1);
  Click(u"All");
  SaveShot("drop_down");
  Click(u"2");
  EXPECT_EQ(RowValue(u"Active Cores"), u"2");
}

TEST(BoardForms, TheHelpLineShowsTheHelpOfTheRowThatTheFocusMovesTo) {
  OpenSetup();
  OpenTab(u"Tuning");
  const LayoutNode& helpLine = *FindPageItem(PageId::Advanced, AdvancedItem::HelpLine);
  // The focus rests on a value, whose parent is its row. Anything focused outside a form row gives
  // null, which the loop reports instead of reading through it.
  const auto focusedRow = [] {
    const ItemDescriptor* focused = FocusedItem();
    const LayoutNode* row = focused ? focused->node.parent : nullptr;
    return row && row->item.engineKind == EngineKind::FormRow ? &row->item : nullptr;
  };
  const ItemDescriptor* firstRow = focusedRow();
  // Four moves down and four up end on the first row; the moves up also show rows for the second
  // time.
  constexpr int kMoves = 4;
  for (int move = 0; move < 2 * kMoves; ++move) {
    const ItemDescriptor* row = focusedRow();
    ASSERT_TRUE(row && row->control) << "move " << move;
    const String help = GetHelpText(*row->control);
    ASSERT_FALSE(help.empty());
    // Both are checked, the text held by the item and what is drawn, since a changed item that is
    // not redrawn would pass the first alone.
    EXPECT_EQ(helpLine.item.record.text, help) << "move " << move;
    EXPECT_TRUE(Shows(help)) << "move " << move;
    Key(move < kMoves ? SCAN_DOWN : SCAN_UP);
  }
  EXPECT_EQ(focusedRow(), firstRow);
}

// The help text that a row shows again comes from memory, which must not outlive a change of the text: a driver that
// changed it and had the form refreshed or updated, a return to the tab, another language. Each time the help line
// must equal a fresh read of the string.
TEST(BoardForms, TheHelpLineFollowsAChangedTextAsAFreshReadDoes) {
  OpenSetup();
  OpenTab(u"Tuning");
  const SetupControl& first = *FocusedItem()->node.parent->item.control;
  // Handle and token are copied out, because the changes below may rebuild the rows; the loop
  // looks the row up again for the same reason.
  const EFI_HII_HANDLE handle = first.hiiHandle;
  const uint16_t helpToken = first.helpToken;
  const LayoutNode& helpLine = *FindPageItem(PageId::Advanced, AdvancedItem::HelpLine);
  const auto setHelp = [&](const char16_t* text) {
    auto* strings = Locate<EFI_HII_STRING_PROTOCOL>();
    // Only the English text is replaced. The language case therefore comes last and needs no
    // setHelp: the German text still differs from the changed English one.
    ASSERT_EQ(strings->SetString(strings, handle, helpToken, "en-US", text, nullptr), EFI_SUCCESS);
  };
  // Away and back, so that the help line shows the first row's help as a focus move gives it.
  const auto showFirstRowAgain = [] {
    Key(SCAN_DOWN);
    Key(SCAN_UP);
  };
  showFirstRowAgain();
  ASSERT_FALSE(helpLine.item.record.text.empty());

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a callback's answer",
       [&] {
         RunInsideSetup([&] {
           setHelp(u"Changed in a callback.");
           RefreshAfterChange();
         });
       }},
      {"a form update",
       [&] {
         RunInsideSetup([&] {
           setHelp(u"Changed by an update.");
           ApplyDynamicFormsUpdate(handle);
         });
       }},
      {"a return to the tab",
       [&] {
         // Nothing is refreshed here, so leaving the tab and coming back is the only thing that
         // can bring the new text.
         RunInsideSetup([&] { setHelp(u"Changed while away."); });
         Key(SCAN_RIGHT);
         Key(SCAN_LEFT);
       }},
      {"another language",
       [] {
         RunInsideSetup([] {
           const auto& languages = LanguageList();
           const auto german = std::find_if(languages.begin(), languages.end(),
                                            [](const auto& language) { return language.code == "de-DE"; });
           // The variable takes the language's place in the list, and has to be set before
           // AdoptCachedLanguage is called.
           SetVariableNumber(VariableIndex::Language, german - languages.begin());
           AdoptCachedLanguage();
         });
       }},
  };
  String before = helpLine.item.record.text;
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    showFirstRowAgain();
    const ItemDescriptor& row = FocusedItem()->node.parent->item;
    ASSERT_EQ(row.control->helpToken, helpToken);
    EXPECT_EQ(helpLine.item.record.text, GetHelpText(*row.control));
    // Equality with a fresh read is not enough: it would also hold if the change had never reached
    // the strings.
    EXPECT_NE(helpLine.item.record.text, before) << "the help line shows the text as it was";
    EXPECT_TRUE(Shows(helpLine.item.record.text));
    before = helpLine.item.record.text;
  }
}

TEST(BoardForms, BootPrioritiesTradePlacesAndAreSaved) {
  OpenBootTab();
  // Option 2 moves to the front and Option 0 takes the place it left, so 0, 1, 2 becomes 2, 1, 0
  // and not 2, 0, 1.
  ChooseOption(u"Boot Option #1", u"Option 2");
  EXPECT_EQ(RowValue(u"Boot Option #3"), u"Option 0");
  SaveShot("boot_tab");
  Key(SCAN_F10);
  Enter();
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
  EXPECT_EQ(StoredBootOrder(), (OptionOrder{2, 1, 0}));
}

TEST(BoardForms, DeletingAnOptionShortensEveryList) {
  OpenBootTab();
  OpenForm({u"Delete Boot Option"});
  // The list's neutral entry may be chosen without deleting anything.
  ChooseOption(u"Delete Boot Option", u"Select one to delete");
  EXPECT_EQ(BootOptions().entries.size(), 3u);
  ChooseOption(u"Delete Boot Option", u"Option 1");
  EXPECT_TRUE(Shows(u"Boot Option Deleted Successfully"));
  Enter();
  EXPECT_EQ(FocusedText(), u"Select one to delete");
  Escape();
  // With Option 1 gone, Option 2 moves up to #2 and the third row is no longer there.
  EXPECT_EQ(RowValue(u"Boot Option #2"), u"Option 2");
  EXPECT_EQ(RowValue(u"Boot Option #3"), u"(no such row)");
}

TEST(BoardForms, BootOverrideStartsAnOptionUnlessAResetIsDue) {
  OpenBootTab();
  // The started image leaves another graphics mode behind, and setup must restore its own, 1024
  // wide, when it returns.
  Images().whileRunning = [] { fake::Graphics().protocol.SetMode(&fake::Graphics().protocol, 0); };
  OpenForm({u"Option 1"});
  EXPECT_EQ(Images().numbers, OptionOrder{1});
  EXPECT_EQ(fake::Graphics().Width(), 1024u);
  EXPECT_EQ(FocusedText(), u"Option 1");

  // A changed CSM setting makes a reset due, so Option 2 is not started: the count of started
  // images stays at 1.
  OpenForm({u"Compatibility Support Module"});
  ChooseOption(u"Launch CSM", u"Auto");
  Escape();
  OpenForm({u"Option 2"});
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
  EXPECT_EQ(Images().numbers.size(), 1u);
  Click(u"Ok");
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
}

TEST(BoardForms, AMissingShellIsReported) {
  OpenSetup();
  OpenTab(u"Exit");
  OpenForm({u"Launch EFI Shell from a Drive"});
  EXPECT_TRUE(Shows(u"WARNING"));
}

TEST(BoardForms, TheClockRowsFollowTheClock) {
  OpenSetup();
  // The clock starts at 03:04:05; with the seconds still 05 below, only the new minute can have
  // changed the row.
  fake::Runtime().time.Minute = 59;
  fake::RunFor(1500);
  EXPECT_EQ(RowValue(u"System Time"), u"03:59:05");
}

// Also a walk over every form, for the sanitizers and for a look at the pictures.
TEST(BoardForms, EveryFormOpensWithSomethingFocused) {
  OpenBootTab();
  for (const auto& page : CurrentSetupData().pages) {
    if (!IsRenderable(*page)) continue;
    ShowFormPage(page->pageNumber);
    Settle();
    EXPECT_EQ(CurrentForm()->item.page, page.get());
    EXPECT_NE(FocusedItem(), nullptr) << page->formId;
    SaveShot(("form_" + std::to_string(page->formId)).c_str());
  }
}

}  // namespace
}  // namespace orvo::test
