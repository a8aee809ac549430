// The easy mode and the hardware monitor, used as a person would.
#include <gmock/gmock.h>

#include "base/protocols.h"
#include "engine/engine.h"
#include "engine/variables/cache.h"
#include "gui/widgets/busy_spinner.h"
#include "pages/easy/easy_items.h"
#include "pages/easy/easy_page.h"
#include "pages/model/navigation.h"
#include "tests/fake/graphics.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/setup_session.h"
#include "uefi/board/board_providers.h"
#include "uefi/board/fan_settings.h"
#include "uefi/board/overclock_settings.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

// Drives the easy mode with simulated keys, clicks and drags, then checks the text on screen, the
// cached records or the stored variables. The fixture prepares the board and stores the easy mode
// as the start mode; the test body calls OpenSetup itself, so that it can first add boot options
// or replace board functions. Save ends the session with a reset, after which the stored values
// are read back. The last test works without the fixture: ShowEasyPage plays a whole session
// twice, and the pixels and node copies of both are compared.
class EasyMode : public testing::Test {
 protected:
  void SetUp() override {
    PrepareBoard();
    ChangeStoredSettings([](SetupSettings& settings) { settings.startInEasyMode = 1; });
  }

  static Point CentreOf(EasyItem item) {
    const Rect bounds = EasyNode(item).view->GetBounds();
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }

  // Clicks a control and returns the profile name that the page then shows. The names are tried in
  // the order listed and the first one found is returned, or "(none)" when none is on screen.
  static String Step(EasyItem control) {
    Click(CentreOf(control));
    for (StringView name : {u"Power Saving", u"Normal", u"ORVO Optimal", u"Customized"}) {
      if (FindText(name)) return String(name);
    }
    return u"(none)";
  }

  // The key must open a dialog with an Ok button, as F10, F5 and F2 do in these tests.
  static void Confirm(uint16_t key) {
    Key(key);
    Click(u"Ok");
  }

  // A failed assertion here leaves only this function; the test that called it runs on to its own
  // checks.
  static void Save() {
    Confirm(SCAN_F10);
    ASSERT_EQ(fake::Finish(), fake::Outcome::Reset);
  }

  // Adds the options and stores BootOrder in the order given. The option whose number equals
  // `hidden` gets the hidden flag as well, so 0 hides nothing unless option 0 is itself in the
  // list.
  static void StoreOptions(const std::vector<uint16_t>& order, uint16_t hidden) {
    for (uint16_t number : order) AddBootOption(number, kLoadOptionActive | (number == hidden ? kLoadOptionHidden : 0));
    WriteVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, kStored, ElementBytes(order));
  }

  // Only the height changes during the drag, as x stays that of the dragged tile. Both texts must
  // be on screen, since their positions are taken without a check.
  static void DragOnto(StringView tile, StringView target) {
    const Point from = FindText(tile).value();
    fake::Drag(from.x, from.y, from.x, FindText(target).value().y);
    Settle();
  }

  static std::vector<uint16_t> StoredOrder() {
    return LoadArray<uint16_t>(ReadVariable(u"BootOrder", EFI_GLOBAL_VARIABLE).value());
  }

  // Reads the stored variable and not the cached record, so it shows what a save has really
  // written.
  static OverclockSettings StoredSwitches() {
    return LoadAt<OverclockSettings>(ReadVariable(OverclockSettings::kName, OverclockSettings::kGuid).value()).value();
  }

  // Uninstalls the protocol from the first handle that carries it, so at least one must be
  // installed.
  template <typename Protocol>
  static void Remove() {
    Uninstall(HandlesWith<Protocol>().at(0), *Locate<Protocol>());
  }
};

TEST_F(EasyMode, OpensAtItsFirstControlAndADialogGivesTheFocusBack) {
  OpenSetup();
  // Items are compared by address, which tells two controls apart even if their texts are alike.
  const ItemDescriptor* first = &EasyNode(EasyItem::Clock).item;
  EXPECT_EQ(FocusedItem(), first);

  Key(SCAN_DOWN);
  const ItemDescriptor* moved = FocusedItem();
  ASSERT_NE(moved, first);
  Key(SCAN_F5);
  ASSERT_TRUE(IsShown(PageId::MessageBox));
  Escape();
  EXPECT_TRUE(IsShown(PageId::Easy));
  EXPECT_EQ(FocusedItem(), moved);

  // The first F7 leaves the easy mode and the second returns to it. Unlike a closed dialog, this
  // starts the focus again at the first control.
  Key(SCAN_F7);
  Key(SCAN_F7);
  EXPECT_EQ(FocusedItem(), first);
}

TEST_F(EasyMode, TheArrowsGoRoundAndASaveAppliesTheProfile) {
  OpenSetup();
  // The page starts at Normal, so the forward order is Normal, ORVO Optimal, Power Saving and
  // round again. The gauge steps forward like the next arrow. The two steps back from Normal end
  // at ORVO Optimal, which is the profile that the save must store.
  EXPECT_EQ(Step(EasyItem::NextProfile), u"ORVO Optimal");
  EXPECT_EQ(Step(EasyItem::NextProfile), u"Power Saving");
  EXPECT_EQ(Step(EasyItem::TuningGauge), u"Normal");
  EXPECT_EQ(Step(EasyItem::PreviousProfile), u"Power Saving");
  EXPECT_EQ(Step(EasyItem::PreviousProfile), u"ORVO Optimal");
  Save();
  EXPECT_EQ(StoredSettings().tuningProfile, TuningProfile::Optimal);
  EXPECT_TRUE(StoredSwitches().performanceTuning && !StoredSwitches().powerSaving);
}

TEST_F(EasyMode, ASummaryCancelledLeavesTheProfileAsItWasAndOkAppliesIt) {
  OpenSetup();
  // These look the record up at each call, so they give the present values, while `profileBefore`
  // and `before` are copies taken ahead of the summary.
  const auto cachedProfile = [] { return FindCachedVariable<SetupSettings>()->tuningProfile; };
  const auto cachedSwitches = [] { return *FindCachedVariable<OverclockSettings>(); };
  const TuningProfile profileBefore = cachedProfile();
  const OverclockSettings before = cachedSwitches();
  ASSERT_EQ(Step(EasyItem::NextProfile), u"ORVO Optimal");
  Key(SCAN_F10);
  Click(u"Cancel");
  // After Cancel the cache must hold the old values and no reset may be pending. The page still
  // shows the chosen profile, and the save below must apply it without another click.
  EXPECT_EQ(cachedProfile(), profileBefore);
  EXPECT_EQ(cachedSwitches().performanceTuning, before.performanceTuning);
  EXPECT_EQ(cachedSwitches().powerSaving, before.powerSaving);
  EXPECT_FALSE(gEngine.resetRequired);
  EXPECT_TRUE(FindText(u"ORVO Optimal"));

  Save();
  EXPECT_EQ(StoredSettings().tuningProfile, TuningProfile::Optimal);
  EXPECT_TRUE(StoredSwitches().performanceTuning && !StoredSwitches().powerSaving);
}

TEST_F(EasyMode, AProcessorThatCannotBeTunedStaysNormal) {
  // Replaced before the setup opens. Whatever register is asked for, the answer is 3, and the
  // arrows must then leave the profile where it is.
  Locate<BoardControllerProtocol>()->ReadRegister = [](BoardControllerProtocol*, uint16_t, uint8_t* kind) EFIAPI {
    *kind = 3;
    return EFI_SUCCESS;
  };
  OpenSetup();
  EXPECT_EQ(Step(EasyItem::NextProfile), u"Normal");
  EXPECT_EQ(Step(EasyItem::PreviousProfile), u"Normal");
}

TEST_F(EasyMode, DefaultsVoidTheChoicesMadeBefore) {
  StoreOptions({1, 2}, 0);
  OpenSetup();
  Step(EasyItem::NextProfile);
  DragOnto(u"Option 2", u"Option 1");
  // Loading the defaults must drop both pending choices, the profile and the dragged order. The
  // save that follows therefore stores Normal and leaves the boot order at 1, 2.
  Confirm(SCAN_F5);
  EXPECT_TRUE(FindText(u"Normal"));
  Save();
  EXPECT_EQ(StoredSettings().tuningProfile, TuningProfile::Normal);
  EXPECT_THAT(StoredOrder(), ElementsAre(1, 2));
}

TEST_F(EasyMode, ASwitchChangedInTheFormsMakesItCustomizedButADiscardDoesNot) {
  OpenSetup();
  Step(EasyItem::NextProfile);
  Click(u"Advanced Mode(F7)");
  // F2 discards the changes. The profile chosen before must be gone on return, and the page must
  // not take the discard for a change made by hand.
  Confirm(SCAN_F2);
  Key(SCAN_F7);
  EXPECT_TRUE(FindText(u"Normal"));

  Key(SCAN_F7);
  // Written straight into the cached record while the advanced mode is shown, in place of an edit
  // in a form.
  FindCachedVariable<OverclockSettings>()->powerSaving = 1;
  Key(SCAN_F7);
  EXPECT_TRUE(FindText(u"Customized"));
}

TEST_F(EasyMode, ADraggedBootOrderIsListedBeforeItIsSaved) {
  StoreOptions({1, 2, 3}, 3);
  OpenSetup();
  DragOnto(u"Option 2", u"Option 1");
  Key(SCAN_F10);
  EXPECT_TRUE(Shows(u"Boot Order [Option 1, Option 2]->[Option 2, Option 1]")) << "without the hidden option";
  Click(u"Ok");
  // Finish is called here and not through Save, because the F10 dialog has already been opened and
  // answered. The hidden option 3 is missing from the summary but must keep its place in the
  // stored order.
  ASSERT_EQ(fake::Finish(), fake::Outcome::Reset);
  EXPECT_THAT(StoredOrder(), ElementsAre(2, 1, 3));
}

TEST_F(EasyMode, ADragLosesAndRepeatsNoBootOption) {
  StoreOptions({5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}, 1);
  OpenSetup();
  EXPECT_FALSE(FindText(u"Option 1"));
  EXPECT_FALSE(FindText(u"Option 7"));
  Click(u"Switch all");
  EXPECT_TRUE(FindText(u"Option 7"));
  // The full list hides the profile name, which comes back when the list is closed.
  EXPECT_FALSE(FindText(u"Normal"));
  DragOnto(u"Option 2", u"Option 0");
  Click(u"Switch all");
  EXPECT_TRUE(FindText(u"Normal"));
  Save();
  // The hidden option 1 keeps its place, the third. The visible ones 5, 0, 2 become 5, 2, 0 and
  // fill the places around it, which gives 5, 2, 1, 0.
  EXPECT_THAT(StoredOrder(), ElementsAre(5, 2, 1, 0, 3, 4, 6, 7, 8, 9, 10, 11));
}

TEST_F(EasyMode, ADraggedOrderIsAppliedOnlyOnce) {
  StoreOptions({1, 2}, 0);
  OpenSetup();
  DragOnto(u"Option 2", u"Option 1");
  Click(u"Advanced Mode(F7)");
  // Leaving the easy mode has already put the dragged order into the variable, so option 2 is
  // first. Option 1 is then made first again by hand, and neither the return to the easy page nor
  // the save may apply the old drag over it.
  EXPECT_EQ(GetVariableNumber(VariableIndex::BootOrder), 2u);
  SetVariableNumber(VariableIndex::BootOrder, 1);
  Key(SCAN_F7);
  Save();
  EXPECT_THAT(StoredOrder(), ElementsAre(1, 2));
}

TEST_F(EasyMode, AMemoryProfileIsNamedAndSaved) {
  OpenSetup();
  Click(CentreOf(EasyItem::MemoryProfileChoice));
  Click(u"Profile#2");
  EXPECT_TRUE(Shows(u"DDR4-2933"));
  Save();
  EXPECT_EQ(StoredSwitches().memoryProfile, 2);
}

TEST_F(EasyMode, ReadingsFollowTheSensorsInBothModes) {
  OpenSetup();
  auto* spinner = EasyNode(EasyItem::FanSpinner).As<CBusySpinner>();
  EXPECT_TRUE(spinner->IsRunning());
  // Only the processor fan stands still, which must stop the spinner; the other fans read 777,
  // which shows that new readings reach the page.
  Locate<BoardSensorProtocol>()->ReadFanSpeed = [](SensorId fan) EFIAPI { return fan == SensorId::CpuFan ? 0 : 777; };
  EXPECT_TRUE(fake::RunUntil([&] { return Shows(u"777 RPM") && !spinner->IsRunning(); }, 3000));

  Key(SCAN_F7);
  EXPECT_TRUE(Shows(u"16384 MB"));
  // Temperatures come in tenths of a degree and are cut, not rounded: 915 is shown as 91°C.
  Locate<BoardSensorProtocol>()->ReadTemperature = [](SensorId) EFIAPI { return 915; };
  EXPECT_TRUE(fake::RunUntil([] { return Shows(u"91°C"); }, 6000));
}

TEST_F(EasyMode, OpensOnABoardWithoutProviders) {
  // The providers are removed before the setup opens, so the page has to be built without them.
  Remove<MemoryProfileProtocol>();
  Remove<BoardSensorProtocol>();
  Remove<MemoryModuleProtocol>();
  Remove<CpuNameProtocol>();
  Remove<CpuMemoryDataProtocol>();
  Remove<BoardControllerProtocol>();
  ChangeStoredSettings([](SetupSettings& settings) { settings.sataDisabled = 1; });
  OpenSetup();
  EXPECT_TRUE(FindText(u"N/A"));
  EXPECT_FALSE(Shows(u"SATA6G"));
  // The control can still be clicked, but with no memory profile provider it must offer no
  // profile.
  Click(CentreOf(EasyItem::MemoryProfileChoice));
  EXPECT_FALSE(Shows(u"Profile#"));
}

// What a page's nodes hold that makes its look and behaviour, parents first.
struct NodeCopy {
  // Together with the order of parents first, the depth fixes the shape of the tree. Without it a
  // child and a following sibling would look the same.
  size_t depth;
  ItemId id;
  WidgetType widgetType;
  ValueType valueType;
  ValueStyle valueStyle;
  bool reportsEvents;
  Dirty dirty;
  PropertyList properties;
  ItemKind kind;
  ControlState state;
  HandlerRecord record;
  Rect bounds;
  // Compares each member in turn, so a field added here also counts in the comparison of pages.
  // CopyTree fills the members by position and has to follow the same order.
  bool operator==(const NodeCopy&) const = default;
};

// A node without a view is copied with an empty rectangle.
void CopyTree(const LayoutNode& node, size_t depth, std::vector<NodeCopy>& copy) {
  copy.push_back({depth, node.itemId, node.widgetType, node.valueType, node.valueStyle, node.reportsEvents, node.dirty,
                  node.properties, node.item.kind, node.item.state, node.item.record,
                  node.view ? node.view->GetBounds() : Rect{}});
  for (const auto& child : node.children) CopyTree(*child, depth + 1, copy);
}

// Gives an empty list when the page has not been built. Two missing pages would thus compare
// equal, so the caller has to check for empty lists.
std::vector<NodeCopy> CopyPage(PageId page) {
  std::vector<NodeCopy> copy;
  if (const LayoutNode* root = FindPage(page)) CopyTree(*root, 0, copy);
  return copy;
}

struct EasyPageSeen {
  std::vector<uint32_t> screen;
  std::vector<NodeCopy> page, faq;
};

// The easy page is built when it is first shown, from the board's texts and settings as they were when the forms were
// loaded. Built at once after entry, it must come out the same although the memory modules and the storage setting
// have changed before the page is first shown.
EasyPageSeen ShowEasyPage(bool buildAtEntry) {
  OpenSetup();
  // Nothing has asked for the easy mode here, so the setup opens in the advanced mode and the easy
  // page does not exist yet.
  EXPECT_TRUE(IsShown(PageId::Advanced));
  if (buildAtEntry) RunInsideSetup([] { BuildJxModePage(); });
  EXPECT_EQ(FindPage(PageId::Easy) != nullptr, buildAtEntry);

  // The readings stand still, so that the screens can be compared.
  auto* sensors = Locate<BoardSensorProtocol>();
  sensors->ReadTemperature = [](SensorId) EFIAPI { return 400; };
  sensors->ReadVoltage = [](SensorId) EFIAPI { return 1200; };
  sensors->ReadFanSpeed = [](SensorId) EFIAPI { return 900; };
  auto* modules = Locate<MemoryModuleProtocol>();
  // From here until the page has been shown, reading a memory module fails. A page that read the
  // modules only now would lack the DIMM_A1 line checked below. The old function is kept and put
  // back afterwards.
  const auto readModule = std::exchange(
      modules->GetModule, [](uint8_t, MemoryModuleRecord*) EFIAPI -> EFI_STATUS { return EFI_DEVICE_ERROR; });
  RunInsideSetup([] { FindCachedVariable<SetupSettings>()->sataDisabled = 1; });
  Key(SCAN_F7);
  modules->GetModule = readModule;
  EXPECT_TRUE(IsShown(PageId::Easy));
  EXPECT_TRUE(Shows(u"DIMM_A1:"));
  const Rect faq = EasyNode(EasyItem::FaqButton).view->GetBounds();
  Click({(faq.left + faq.right) / 2, (faq.top + faq.bottom) / 2});

  // Taken while the questions page is open, so the pixels are those of that page, whereas the node
  // copies cover both pages.
  EasyPageSeen seen{fake::Graphics().pixels, CopyPage(PageId::Easy), CopyPage(PageId::EasyFaq)};
  // The session is left by discarding, so that the changed storage setting is not saved, and
  // Finish reports a return instead of a reset.
  Key(SCAN_F7);
  OpenTab(u"Exit");
  OpenForm({u"Discard Changes and Exit"});
  Click(u"Ok");
  EXPECT_EQ(fake::Finish(), fake::Outcome::Returned);
  return seen;
}

TEST(EasyPage, BuiltWhenFirstShownItEqualsAPageBuiltAtEntry) {
  const EasyPageSeen early = ShowEasyPage(true);
  const EasyPageSeen late = ShowEasyPage(false);
  // Without these checks two empty copies would pass as equal.
  ASSERT_FALSE(late.page.empty());
  ASSERT_FALSE(late.faq.empty());
  EXPECT_TRUE(late.screen == early.screen);
  EXPECT_TRUE(late.page == early.page);
  EXPECT_TRUE(late.faq == early.faq);
}

}  // namespace
}  // namespace orvo::test
