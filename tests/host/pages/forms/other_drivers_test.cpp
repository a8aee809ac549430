// The formsets of other drivers: their place in the menus, their callbacks, and their coming and going.
#include "engine/forms/form_browser.h"
#include "engine/forms/missing_protocols.h"
#include "engine/forms/presentation.h"
#include "engine/forms/question.h"
#include "engine/forms/question_index.h"
#include "generated/forms/companion.h"
#include "generated/forms/companion_update.h"
#include "pages/model/navigation.h"
#include "pages/visit/graphical_setup.h"
#include "tests/forms/sample_driver.h"
#include "tests/host/support/fresh_start.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

using sample_forms::Question;

// Each test installs a sample driver first and opens setup itself, so that a test can still change
// stored variables, settings or the driver's answers before setup comes up.
class OtherDrivers : public testing::Test {
 protected:
  void SetUp() override {
    PrepareBoard();
    sample.Install();
  }

  // Opens setup, goes to the formset's row under Advanced and then follows the links in the order
  // given. Without links it stays on the formset's first form.
  static void OpenSampleForm(std::initializer_list<StringView> links = {}) {
    OpenSetup();
    OpenTab(u"Advanced");
    OpenForm({u"Sample Device"});
    OpenForm(links);
  }

  // Reads the variable as stored, not as edited on screen, so an edit shows here only after a
  // save. A variable that does not exist makes value() throw.
  static Bytes Stored(const char16_t* name) { return ReadVariable(name, sample_forms::kForms.formSetGuid).value(); }

  // The closing carriage return enters the value. A number typed this way replaces the old one,
  // while a text is added to what the box holds: "-a.b" typed after "node" gives "node-a.b".
  static void Fill(StringView prompt, StringView text) {
    FocusRow(prompt);
    TypeText(String(text) + u"\r");
  }

  SampleDriver sample;
  // Located while the fixture is constructed, which is before SetUp runs.
  EFI_HII_DATABASE_PROTOCOL* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
};

TEST_F(OtherDrivers, AFormSetIsARowUnderTheTemplateAndHasAWayBack) {
  OpenSetup();
  EXPECT_FALSE(Shows(u"Sample Device"));
  OpenTab(u"Advanced");
  FocusRow(u"Sample Device");
  EXPECT_TRUE(Shows(u"Settings of the sample device."));
  OpenForm({u"Sample Device", u"Kinds"});
  EXPECT_TRUE(Shows(u"Advanced\\Sample Device\\Links\\Kinds"));  // Of two links to a form, the later is its parent.
  EXPECT_EQ(RowValue(u"Day"), u"05/06/2023");
  SaveShot("third_party");
  // One Escape for each step of the path shown: Kinds to Links, Links to Sample Device, Sample
  // Device to Advanced. The way back follows the parents, although the way in went straight from
  // Sample Device to Kinds.
  Escape();
  Escape();
  Escape();
  EXPECT_EQ(FocusedText(), u"Sample Device");
}

TEST_F(OtherDrivers, AnAcceptedChangeIsAnnouncedAndSavedAndARefusedOneUndone) {
  OpenSampleForm();
  // The whole list of calls is compared below, so calls made while the forms were opened must not
  // count.
  sample.calls.clear();
  Fill(u"Level", u"a5");
  EXPECT_EQ(sample.calls, (decltype(sample.calls){{Question::SmallLevel, EFI_BROWSER_ACTION_CHANGING},
                                                  {Question::SmallLevel, EFI_BROWSER_ACTION_CHANGED}}));

  // From here the driver refuses every call, so the 7 typed next gives way to the value accepted
  // before it.
  sample.onCall = [](const SampleDriver::Call&) { return EFI_ACCESS_DENIED; };
  Fill(u"Level", u"7");
  EXPECT_EQ(FocusedText(), u"A5");

  Key(SCAN_F10);
  EXPECT_TRUE(Shows(u"Level [0]->[a5]")) << "the accepted change alone";
  Enter();
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
  // Level is the second byte of Small and is typed in hexadecimal, so "a5" is stored as 0xA5.
  EXPECT_EQ(Stored(u"Small").at(1), 0xA5);
}

TEST_F(OtherDrivers, ANoSubmitConditionKeepsEverySaveOnThePage) {
  OpenSampleForm();
  // Hexadecimal e is 14. The row takes the value without complaint; only a save is held up by it.
  Fill(u"Level", u"e");
  const auto before = fake::StoredVariables();
  OpenTab(u"Exit");
  for (const StringView action : {u"Save Changes and Reset", u"Save Changes and Exit", u"Save Changes"}) {
    OpenForm({action});
    Click(u"Ok");
    EXPECT_TRUE(Shows(u"Level 14 cannot be stored."));
    Enter();
    EXPECT_EQ(FocusedText(), action);
  }
  // All stored variables are compared, not just the driver's, so a refused save must not have
  // written a part of the settings either.
  EXPECT_TRUE(fake::StoredVariables() == before);
}

TEST_F(OtherDrivers, AnInconsistentValueShowsTheDriversTextAndIsTakenBack) {
  OpenSampleForm();
  Fill(u"Level", u"a5");
  // Forgets the calls for the accepted a5, so that any call left at the end could only come from
  // the refused d, which is 13.
  sample.calls.clear();
  Fill(u"Level", u"d");
  EXPECT_TRUE(Shows(u"Level 13 is unlucky."));
  SaveShot("inconsistent_value");
  Enter();
  EXPECT_EQ(RowValue(u"Level"), u"A5");
  EXPECT_TRUE(sample.calls.empty()) << "the driver never hears of it";
}

TEST_F(OtherDrivers, AFormThatIsInconsistentCanNeitherBeLeftNorSaved) {
  constexpr size_t kLabel = 16;
  Bytes wide = Stored(u"Wide");
  // The label takes up bytes 16 to 31 of Wide. The other bytes keep their stored values, so the
  // label alone makes the form inconsistent.
  CopyBytes(std::span(wide).subspan(kLabel), TextAtWidth(u"ab", 16));
  // Stored before setup opens, so the form is inconsistent from the start, without any edit by the
  // user.
  WriteVariable(u"Wide", sample_forms::kForms.formSetGuid, kStoredPrivately, wide);
  OpenSampleForm({u"Kinds"});

  Escape();
  EXPECT_TRUE(Shows(u"The label is too short."));
  Enter();
  EXPECT_TRUE(Shows(u"Advanced\\Sample Device\\Links\\Kinds"));
  Key(SCAN_RIGHT);
  EXPECT_TRUE(Shows(u"The label is too short.")) << "nor by another tab";
  Enter();
  EXPECT_EQ(CurrentTabTitle(), u"Advanced");
  Key(SCAN_F10);
  Click(u"Ok");
  EXPECT_TRUE(Shows(u"The label is too short."));
  Enter();
  EXPECT_EQ(Stored(u"Wide"), wide);
}

// The values are chosen to fill their fields. 70001 does not fit in 16 bits, where it would become
// 4465; 0x304 has two different bytes; and "node-a.b" is 8 characters of 2 bytes, which takes all
// 16 bytes of the label and leaves no room for a terminator.
TEST_F(OtherDrivers, TextsAndWideValuesAreStoredWhole) {
  OpenSampleForm({u"Kinds"});
  Fill(u"Label", u"-a.b");
  Fill(u"Count", u"70001");
  ChooseOption(u"Mode", u"Quick");
  OpenTab(u"Exit");
  OpenForm({u"Save Changes"});
  Click(u"Ok");
  const Bytes wide = Stored(u"Wide");
  EXPECT_EQ(LoadAt<uint16_t>(wide, 2), 0x304);
  EXPECT_EQ(LoadAt<uint32_t>(wide, 4), 70001u);
  EXPECT_EQ(LoadString(ByteSpan(wide).subspan(16, 16)), u"node-a.b");
}

// Hide, on the Conditions form, takes away the option that Mode stood at, and Mode must then show
// one that is still offered.
TEST_F(OtherDrivers, AValueThatIsNoLongerOfferedFallsBackToAnOption) {
  OpenSampleForm({u"Conditions"});
  FocusRow(u"Hide");
  Enter();
  Escape();
  OpenForm({u"Kinds"});
  EXPECT_EQ(RowValue(u"Mode"), u"Slow");
}

TEST_F(OtherDrivers, ActionRequestsCloseTheFormOrAsk) {
  OpenSampleForm({u"Kinds"});
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_EXIT;
  // The request is captured by reference, so assigning to it later changes what the driver asks
  // for at the next Run. It is set only on CHANGED; the CHANGING call before it just succeeds.
  sample.onCall = [&](const SampleDriver::Call& call) {
    if (call.action == EFI_BROWSER_ACTION_CHANGED) call.request = request;
    return EFI_SUCCESS;
  };
  OpenForm({u"Run"});
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  Escape();

  request = EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT;
  Fill(u"Count", u"11");
  OpenForm({u"Run"});
  EXPECT_EQ(FocusedText(), u"Advanced\\Sample Device\\Links");
  // The driver's request alone has saved the count: no key for saving was pressed.
  EXPECT_EQ(LoadAt<uint32_t>(Stored(u"Wide"), 4), 11u);
}

// UEFI 2.10 has a driver's request to commit the form hold the form's checks, as the user's saves do.
TEST_F(OtherDrivers, ADriversCommitRequestIsRefusedByItsFormsChecks) {
  // The value that blocks the commit, 14 in Level, is entered on another form than the one that
  // holds Run.
  OpenSampleForm({u"Kinds"});
  Fill(u"Count", u"11");
  OpenForm({u"Back"});
  Fill(u"Level", u"e");
  // Taken after both edits, yet these are the values from before them, as nothing has been saved.
  // Both variables must stay so, Count's as well as Level's.
  const Bytes small = Stored(u"Small");
  const Bytes wide = Stored(u"Wide");
  OpenForm({u"Kinds"});
  for (const EFI_BROWSER_ACTION_REQUEST request :
       {EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT, EFI_BROWSER_ACTION_REQUEST_FORM_APPLY}) {
    sample.onCall = [&](const SampleDriver::Call& call) {
      if (call.action == EFI_BROWSER_ACTION_CHANGED) call.request = request;
      return EFI_SUCCESS;
    };
    OpenForm({u"Run"});
    EXPECT_TRUE(Shows(u"Level 14 cannot be stored.")) << request;
    Enter();
    EXPECT_EQ(FocusedText(), u"Run") << "the form stays open";
  }
  EXPECT_EQ(Stored(u"Small"), small);
  EXPECT_EQ(Stored(u"Wide"), wide);
}

TEST_F(OtherDrivers, AFormSetComesChangesAndGoesWhileItIsOnScreen) {
  OpenSetup();
  OpenTab(u"Advanced");
  FormSetDriver companion(companion_forms::kForms);
  // Installed while Advanced is on screen. Settle lets setup take up the change before the new row
  // is looked for.
  companion.Install();
  Settle();
  OpenForm({u"Companion"});
  FocusRow(u"Answer");

  const auto* update =
      reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(companion_update_forms::kForms.packageList.data());
  database->UpdatePackageList(database, companion.HiiHandle(), update);
  Settle();
  EXPECT_TRUE(Shows(u"Extra"));
  // Goes into a form that came with the update, so that the removal below takes away the very form
  // on screen. Setup must then fall back to the Advanced page and focus a row there.
  OpenForm({u"Third"});

  database->RemovePackageList(database, companion.HiiHandle());
  Settle();
  EXPECT_TRUE(Shows(u"CPU Configuration"));
  EXPECT_FALSE(Shows(u"Companion"));
  EXPECT_NE(FocusedItem(), nullptr);
}

// The user's edit of a question without storage outlives the driver's updates of its forms, until the driver has had
// the form applied or discarded: it has then taken the edit, and its updated forms give their own values. The RAM disk
// driver does so when it removes a disk, and numbers the ticks of the disks that are left anew.
TEST_F(OtherDrivers, AnAppliedOrDiscardedFormGivesItsQuestionsWithoutStorageTheUpdatedFormsValues) {
  // Each request is paired with the value that Loose must have afterwards: 1 is the user's tick, 0
  // what the updated forms give.
  const std::pair<EFI_BROWSER_ACTION_REQUEST, uint64_t> cases[] = {
      {EFI_BROWSER_ACTION_REQUEST_NONE, 1},
      {EFI_BROWSER_ACTION_REQUEST_FORM_APPLY, 0},
      {EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD, 0},
  };
  for (const auto& [request, loose] : cases) {
    SCOPED_TRACE(request);
    OpenSampleForm();
    FocusRow(u"Loose");
    Enter();
    sample.onCall = [&, request = request](const SampleDriver::Call& call) {
      // Only Run updates the forms. Ticking Loose calls the driver too, and must pass without an
      // update.
      if (call.question != Question::Run || call.action != EFI_BROWSER_ACTION_CHANGED) return EFI_SUCCESS;
      database->UpdatePackageList(
          database, sample.HiiHandle(),
          reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(sample_forms::kForms.packageList.data()));
      call.request = request;
      return EFI_SUCCESS;
    };
    OpenForm({u"Kinds"});
    FocusRow(u"Run");
    Enter();
    Escape();
    const SetupControl* question = FindQuestion(gFormsPlace.currentPage, static_cast<uint16_t>(Question::Loose));
    ASSERT_TRUE(question);
    EXPECT_EQ(ReadQuestionNumber(*question), loose);
    // The next round ticks Loose in a new visit, which must not meet this round's callback.
    sample.onCall = nullptr;
    RunInsideSetup(EndGraphicalSetup);
    ASSERT_EQ(fake::Finish(), fake::Outcome::Returned);
  }
}

// A driver that refuses because it found no HII pop-up protocol is named in a box; another refusal is not.
TEST_F(OtherDrivers, ARefusalForWantOfThePopupProtocolIsNamed) {
  OpenSampleForm({u"Kinds"});
  // Setup watches the driver's lookups by way of this pointer during a callback, so the original
  // is kept to compare at the end.
  const auto locate = gBS->LocateProtocol;
  for (const bool asksForPopup : {false, true}) {
    sample.onCall = [asksForPopup](const SampleDriver::Call& call) {
      void* popup = nullptr;
      // Both rounds end in a refusal. Only the lookup of the pop-up protocol tells them apart, so
      // the box must depend on that lookup and not on the status alone.
      if (call.question != Question::Run || !asksForPopup) return EFI_NOT_FOUND;
      return gBS->LocateProtocol(&kHiiPopupProtocolGuid, nullptr, &popup);
    };
    FocusRow(u"Run");
    Enter();
    EXPECT_EQ(IsShown(PageId::MessageBox), asksForPopup);
    EXPECT_EQ(Shows(u"This page needs the HII pop-up protocol"), asksForPopup);
    if (asksForPopup) Enter();
  }
  EXPECT_EQ(gBS->LocateProtocol, locate) << "the watch is gone";
}

TEST_F(OtherDrivers, SendFormShowsTheFormSetAsTheOnlyTab) {
  // With easy mode as the start page, SendForm must still come up on the Advanced page.
  ChangeStoredSettings([](SetupSettings& settings) { settings.startInEasyMode = 1; });
  EFI_HII_HANDLE handle = sample.HiiHandle();
  OpenSetup([&] { gFormBrowser.SendForm(&gFormBrowser, &handle, 1, nullptr, 0, nullptr, nullptr); });
  ASSERT_TRUE(IsShown(PageId::Advanced));
  EXPECT_TRUE(Shows(u"Sample Device"));
  EXPECT_FALSE(Shows(u"Tuning"));
  SaveShot("send_form");
  FocusRow(u"Fast");
  Enter();
  Key(SCAN_F10);
  Enter();
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
  EXPECT_EQ(Stored(u"Small").at(0), 1);
}

// Visits of one boot that change nothing: the one through SendForm has only the sample formset, and its variables stand
// at other places in the list than in a visit to the whole setup.
TEST_F(OtherDrivers, AVisitAfterSendFormListsNoChangesThatNobodyMade) {
  enum class Way { SendForm, Setup };
  const auto enter = [](Way way, SampleDriver& driver) {
    EFI_HII_HANDLE handle = driver.HiiHandle();
    if (way == Way::Setup) return OpenSetup();
    OpenSetup([&] { gFormBrowser.SendForm(&gFormBrowser, &handle, 1, nullptr, 0, nullptr, nullptr); });
  };
  // Escape leads to the front page, and from there the boot goes on.
  const auto leave = [] {
    Escape();
    Click(u"Ok");
    RunInsideSetup(EndGraphicalSetup);
    ASSERT_EQ(fake::Finish(), fake::Outcome::Returned);
  };
  using enum Way;
  // The last visit of each sequence is the one checked; those before it are entered and left
  // unchanged. The sequences cover both orders, and a second whole setup after SendForm.
  for (const std::vector<Way>& visits : std::vector<std::vector<Way>>{
           {SendForm, Setup}, {Setup, SendForm}, {SendForm, Setup, Setup}, {Setup, SendForm, Setup}}) {
    // Every sequence is a boot of its own, so the board is prepared again and a new driver is used
    // instead of the fixture's.
    StartAfresh();
    PrepareBoard();
    SampleDriver driver;
    driver.Install();
    for (size_t visit = 0; visit + 1 < visits.size(); ++visit) {
      enter(visits[visit], driver);
      leave();
    }
    enter(visits.back(), driver);
    Key(SCAN_F10);
    EXPECT_TRUE(Shows(u"You have not made any changes to the BIOS settings.")) << visits.size();
    Click(u"Ok");
    EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
    // Saving without changes must not leave a log of changes either.
    EXPECT_EQ(ReadVariable(u"BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid), std::nullopt);
  }
}

}  // namespace
}  // namespace orvo::test
