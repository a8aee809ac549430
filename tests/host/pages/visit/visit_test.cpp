// Entering setup, moving about in it, and the ways out.
#include "base/protocols.h"
#include "engine/boot/boot_options.h"
#include "engine/engine.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/parser/forms_package.h"
#include "engine/forms/setup_entry.h"
#include "gui/view/screen_metrics.h"
#include "pages/model/navigation.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/setup_session.h"
#include "uefi/board/image_provider.h"
#include "uefi/hii_database.h"

namespace orvo::test {
namespace {

using fake::Outcome;

bool FastBootStored() { return AsBytes(StoredSettings())[0] != 0; }

void ToggleFastBoot() {
  OpenTab(u"Boot");
  FocusRow(u"Fast Boot");
  Enter();
}

void ChooseExit(StringView action) {
  OpenTab(u"Exit");
  OpenForm({action});
  Click(u"Ok");
}

TEST(Visit, OpensOnTheMainFormInsideItsFrame) {
  OpenSetup();
  SaveShot("main");
  for (const StringView text :
       {u"Favorites", u"Main", u"Exit", u"BIOS Information", u"Hardware Monitor", u"01/02/2030"}) {
    EXPECT_TRUE(Shows(text));
  }
  EXPECT_EQ(FocusedText(), u"English");
}

TEST(Visit, TabsFollowKeysAndPointerAndReopenTheirLastForm) {
  OpenSetup();
  OpenTab(u"Advanced");
  OpenForm({u"USB Configuration"});
  EXPECT_TRUE(Shows(u"Advanced\\USB Configuration"));
  SaveShot("sub_form");

  Click(u"Tools");
  EXPECT_TRUE(Shows(u"BIOS Update Utility"));
  EXPECT_FALSE(Shows(u"XHCI Hand-off"));
  Click(u"Advanced");
  Click(u"Advanced\\USB Configuration");
  EXPECT_EQ(FocusedText(), u"USB Configuration");
}

TEST(Visit, TabKeyReachesTheBarsAndComesBack) {
  OpenSetup();
  FocusRow(u"Security");
  Tab();
  EXPECT_EQ(FocusedText(), u"Previous Values(F2)");
  Tab();
  EXPECT_EQ(FocusedItem()->node.widgetType, WidgetType::ClockDisplay);
  Tab();
  EXPECT_EQ(FocusedText(), u"Search on FAQ");
  Key(SCAN_LEFT);
  Key(SCAN_LEFT);
  Enter();
  Escape();
  EXPECT_EQ(FocusedText(), u"Last Modified");
  Tab();
  EXPECT_EQ(FocusedText(), u"Security");
}

TEST(Visit, EscapeDropsTheChangesAndLeadsToTheFrontPageAndBack) {
  OpenSetup();
  ToggleFastBoot();
  Escape();
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  SaveShot("question");
  Click(u"Ok");
  ASSERT_TRUE(IsShown(PageId::Front));

  Click(Point{120, 355});  // The first tile.
  EXPECT_TRUE(Shows(u"BIOS Information"));
  OpenTab(u"Boot");
  EXPECT_EQ(RowValue(u"Fast Boot"), u"Off");
  EXPECT_FALSE(FastBootStored());
}

TEST(Visit, EachExitActionSavesAndResetsAsItSays) {
  struct Step {
    StringView action;
    bool stored;
  };
  for (const Step step : {Step{u"Discard Changes and Exit", false}, Step{u"Save Changes and Exit", true}}) {
    OpenSetup();
    ToggleFastBoot();
    ChooseExit(step.action);
    EXPECT_EQ(fake::Finish(), Outcome::Returned);
    EXPECT_EQ(FastBootStored(), step.stored);
    EXPECT_EQ(fake::Graphics().ColorAt(500, 20), 0u);
  }

  OpenSetup();
  ToggleFastBoot();
  ChooseExit(u"Discard Changes and Reset");
  EXPECT_EQ(fake::Finish(), Outcome::Reset);
  EXPECT_TRUE(FastBootStored());
}

TEST(Visit, TheFormButtonsAskAsTheirHotKeysDo) {
  OpenSetup();
  EXPECT_FALSE(Shows(u"Driver Window"));  // no driver offers a window
  ToggleFastBoot();
  for (const auto& [button, question] : {std::pair{u"Previous Values(F2)", u"Load Previous Values?"},
                                         std::pair{u"Optimized Defaults(F5)", u"Load Optimized Defaults?"}}) {
    Click(button);
    EXPECT_TRUE(Shows(question));
    Escape();
  }
  Click(u"Save & Exit");
  EXPECT_TRUE(Shows(u"Save configuration and exit?"));
  Click(u"Ok");
  EXPECT_EQ(fake::Finish(), Outcome::Returned);
  EXPECT_TRUE(FastBootStored());
}

TEST(Visit, AResetStaysDueOnlyForAChangeThatWasSaved) {
  for (const bool saved : {false, true}) {
    OpenSetup();
    OpenTab(u"Advanced");
    OpenForm({u"CPU Configuration"});
    ChooseOption(u"Virtualization", u"Disabled");
    if (saved) ChooseExit(u"Save Changes");
    ChooseExit(u"Discard Changes and Exit");
    EXPECT_EQ(fake::Finish(), saved ? Outcome::Reset : Outcome::Returned);
  }
}

TEST(Visit, PreviousValuesAndDefaultsReplaceWhatIsShown) {
  PrepareBoard();
  ChangeStoredSettings([](SetupSettings& settings) { AsMutableBytes(settings)[0] = 1; });
  OpenSetup();
  ToggleFastBoot();
  Key(SCAN_F2);
  EXPECT_TRUE(Shows(u"Load Previous Values?"));
  Click(u"Cancel");
  EXPECT_EQ(RowValue(u"Fast Boot"), u"Off");
  Key(SCAN_F2);
  Click(u"Ok");
  EXPECT_EQ(RowValue(u"Fast Boot"), u"On");

  Key(SCAN_F5);
  EXPECT_TRUE(Shows(u"Load Optimized Defaults?"));
  Key(SCAN_F10);
  Click(u"Ok");
  EXPECT_EQ(RowValue(u"Fast Boot"), u"Off");
  EXPECT_TRUE(FastBootStored());

  Key(SCAN_F10, EFI_LEFT_SHIFT_PRESSED);
  EXPECT_TRUE(IsShown(PageId::Advanced));
  Key(SCAN_F1);
  EXPECT_TRUE(Shows(u"General Help"));
  SaveShot("help");
}

TEST(Visit, TheLanguageChangesAtOnceAndADiscardTakesItBack) {
  OpenSetup();
  ChooseOption(u"System Language", u"Deutsch");
  EXPECT_TRUE(Shows(u"Hardwaremonitor"));
  EXPECT_EQ(FocusedText(), u"Deutsch");
  SaveShot("german");
  Key(SCAN_F2);
  Key(SCAN_LEFT);
  Enter();
  EXPECT_TRUE(Shows(u"System Language"));
  EXPECT_EQ(FocusedText(), u"English");
}

// How many more formsets can be read out of the HII database before memory runs short; all when negative.
int gExportsLeft = -1;
decltype(EFI_HII_DATABASE_PROTOCOL::ExportPackageLists) gExport = nullptr;

EFI_STATUS EFIAPI ExportOrRefuse(const EFI_HII_DATABASE_PROTOCOL* database, EFI_HII_HANDLE handle, size_t* size,
                                 EFI_HII_PACKAGE_LIST_HEADER* buffer) {
  if (gExportsLeft == 0) return EFI_OUT_OF_RESOURCES;
  const EFI_STATUS status = gExport(database, handle, size, buffer);
  if (gExportsLeft > 0 && status == EFI_SUCCESS) --gExportsLeft;
  return status;
}

TEST(Visit, FormsThatCannotBeReadAreReportedAndTheStartPageTriesAgain) {
  PrepareBoard();
  auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  gExport = std::exchange(database->ExportPackageLists, ExportOrRefuse);
  gExportsLeft = 0;
  OpenSetup();
  ASSERT_TRUE(IsShown(PageId::MessageBox));
  EXPECT_TRUE(Shows(u"The setup pages could not be loaded."));
  Enter();
  EXPECT_TRUE(IsShown(PageId::Front));

  Click(u"Setup");
  EXPECT_TRUE(IsShown(PageId::MessageBox));
  Enter();
  gExportsLeft = -1;
  Click(u"Setup");
  EXPECT_TRUE(IsShown(PageId::Advanced));
  EXPECT_TRUE(Shows(u"BIOS Information"));
  ChooseExit(u"Discard Changes and Exit");
  EXPECT_EQ(fake::Finish(), Outcome::Returned);

  // The request is checked, and then the forms cannot be read.
  gExportsLeft = 1;
  std::vector<EFI_HII_HANDLE> handles;
  ASSERT_EQ(ListFormSetHandles(handles), EFI_SUCCESS);
  EFI_HII_HANDLE handle = handles.at(0);
  EFI_STATUS status = EFI_SUCCESS;
  OpenSetup([&] { status = gFormBrowser.SendForm(&gFormBrowser, &handle, 1, nullptr, 0, nullptr, nullptr); });
  ASSERT_TRUE(IsShown(PageId::MessageBox));
  Enter();
  EXPECT_EQ(fake::Finish(), Outcome::Returned);
  EXPECT_EQ(status, EFI_NOT_FOUND);
  database->ExportPackageLists = gExport;
}

TEST(Visit, ResetsThroughTheChipsetAndThenThroughTheFirmware) {
  fake::Cpu().registers[{HardwareSpace::Port, 0xCF9}] = 0x08;
  OpenSetup();
  ChooseExit(u"Discard Changes and Reset");
  EXPECT_EQ(fake::Finish(), Outcome::Reset);
  EXPECT_EQ(fake::Cpu().writes.back(), (fake::HardwareWrite{HardwareSpace::Port, 0xCF9, 0x0E}));
}

TEST(Visit, ScalesToAScreenOfAnotherSize) {
  fake::Graphics().SetModes({{800, 600}, {1280, 1024}}, 1);
  OpenSetup();
  EXPECT_EQ(ScreenWidth(), 1280);
  Click(u"Boot");
  EXPECT_TRUE(Shows(u"Fast Boot"));
  SaveShot("large");
}

TEST(Visit, RunsWithoutPicturesButNotWithoutAPointer) {
  PrepareBoard();
  Uninstall(HandlesWith<ImageProviderProtocol>().at(0), *Locate<ImageProviderProtocol>());
  OpenSetup();
  ChooseExit(u"Discard Changes and Exit");
  ASSERT_EQ(fake::Finish(), Outcome::Returned);

  Uninstall(HandlesWith<PointerDeviceProtocol>().at(0), fake::Pointer().protocol);
  EXPECT_EQ(RunSetupUserInterface(), EFI_NOT_FOUND);
}

TEST(PostBootMenu, BootsTheChosenOptionOrEntersSetupAndEscapeBootsTheFirst) {
  AddBootOption(1);
  AddBootOption(2, 0);
  AddBootOption(3);
  const auto askForMenu = [] {
    ScanBootOptions();
    gEngine.state = EngineState::BootMenu;
    RunSetupUserInterface();
  };
  OpenSetup(askForMenu);
  EXPECT_TRUE(Shows(u"Please select boot device:"));
  EXPECT_TRUE(Shows(u"Enter Setup"));
  EXPECT_FALSE(Shows(u"Option 2"));
  SaveShot("post_boot_menu");
  Key(SCAN_END);
  Enter();
  EXPECT_TRUE(Images().numbers.empty());
  ChooseExit(u"Discard Changes and Exit");
  ASSERT_EQ(fake::Finish(), Outcome::Returned);

  OpenSetup(askForMenu);
  Key(SCAN_DOWN);
  Enter();
  EXPECT_EQ(Images().numbers.at(0), 3);
  ChooseExit(u"Discard Changes and Exit");  // Every option returned, so setup has opened.
  ASSERT_EQ(fake::Finish(), Outcome::Returned);

  Images().numbers.clear();
  OpenSetup(askForMenu);
  Escape();
  EXPECT_EQ(Images().numbers.at(0), 1);
}

}  // namespace
}  // namespace orvo::test
