// Formsets that come and go during a visit, and SendForm.
#include "engine/forms/formsets.h"

#include "base/containers.h"
#include "base/event.h"
#include "engine/engine.h"
#include "engine/exit/exit_actions.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/presentation.h"
#include "engine/front_end.h"
#include "engine/startup/hii_protocols.h"
#include "generated/forms/companion.h"
#include "generated/forms/companion_update.h"
#include "tests/fake/runtime_services.h"
#include "tests/host/engine/forms/forms_fixture.h"

namespace orvo::test {
namespace {

class DynamicForms : public FormsTest {
 protected:
  // The wired presentation, telling what the engine tells it.
  static FormsPresentation Telling() {
    // Starts from the wired table, so that hooks not replaced here keep working. The log gets an
    // "x" for each removed page and a "u" for each update.
    FormsPresentation telling = gFormsPresentation;
    telling.pageRemoved = [](const SetupPage&) { told += 'x'; };
    telling.applyDynamicFormsUpdate = [](EFI_HII_HANDLE) { told += 'u'; };
    return telling;
  }
  // Held as a member so that the recording hooks stay in place throughout the test.
  const FormsPresentationTakeover presentation_{Telling()};

  static Ascii Apply() {
    ApplyFormSetNotifications();
    // Takes the log and empties it, so that each call returns just what has been told since the
    // last one.
    return std::exchange(told, {});
  }
  static uint64_t Count() { return LoadUnsigned(GetCachedVariable(VariableIndex::DynamicPageCount)); }

  void Update() {
    const void* packages = companion_update_forms::kPackageList;
    gHii.database->UpdatePackageList(gHii.database, companion.HiiHandle(),
                                     static_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(packages));
  }
  void Remove() { gHii.database->RemovePackageList(gHii.database, companion.HiiHandle()); }

  // Static because the hooks capture nothing and have no fixture to reach it through.
  static inline Ascii told;
  // Not installed by the fixture: each test decides whether that happens before or after the state
  // is loaded.
  FormSetDriver companion{companion_forms::kForms};
};

TEST_F(DynamicForms, TheirCountIsWrittenWhenItChanges) {
  const auto written = [] { return Contains(fake::Runtime().writeHistory, String(u"DynamicPageCount")); };
  Enter();
  EXPECT_TRUE(written());
  // Clearing the history makes the next check speak of the second visit alone.
  fake::Runtime().writeHistory.clear();
  Enter();
  EXPECT_FALSE(written()) << "the same count again";
  EXPECT_EQ(Count(), 1u);

  companion.Install();
  EXPECT_EQ(Apply(), "u");
  EXPECT_TRUE(written());
  EXPECT_EQ(Count(), 2u);
  fake::Runtime().writeHistory.clear();
  Remove();
  // The companion's two pages are removed one by one, followed by a single update, yet the count
  // drops by one: it does not count single pages.
  EXPECT_EQ(Apply(), "xxu");
  EXPECT_TRUE(written());
  EXPECT_EQ(Count(), 1u);
}

TEST_F(DynamicForms, ComeChangeAndGoWithoutRenumberingPages) {
  Enter();
  EXPECT_EQ(Count(), 1u);
  gFormsPlace.dynamicPageParent = 5;
  // Written before the formset arrives, so that its first byte, 17, is there to be read when
  // question 7 is loaded.
  WriteVariable(u"Companion", companion_forms::kForms.formSetGuid, kStored, Bytes{17, 1});
  companion.Install();
  EXPECT_EQ(Apply(), "u");
  EXPECT_EQ(Count(), 2u);
  // These references are kept across the update and the removal below, to show that page records
  // stay where they are.
  const SetupPage& first = Page(companion, 1);
  const SetupPage& second = Page(companion, 2);
  EXPECT_EQ(first.parentPage, 5);
  EXPECT_EQ(GetHiiString(first.hiiHandle, GetFormSetTitle(first.hiiHandle)->title), u"Companion");
  EXPECT_EQ(ReadQuestionNumber(Control(companion, 7)), 17u) << "the stored value, not the default";

  WriteQuestionBytes(Control(companion, 7), Bytes{18});
  WriteQuestionBytes(Control(companion, 9), Bytes{19});
  Update();
  // Two updates are queued before either is applied; the result is one pass, "xxu", and not two.
  Update();
  EXPECT_EQ(Apply(), "xxu");
  EXPECT_EQ(Count(), 2u);
  EXPECT_EQ(&Page(companion, 1), &first);
  EXPECT_EQ(first.controls.size(), 5u);
  // The updated formset no longer fills this page. Its record stays with a null handle, so that
  // the numbers of other pages do not shift.
  EXPECT_EQ(second.hiiHandle, nullptr);
  EXPECT_EQ(Control(companion, 12).destinationPage, Page(companion, 3).pageNumber);
  // The stored question keeps its edit; those without storage take what the updated form gives them.
  for (const auto& [id, value] : {std::pair{7, 18u}, {9, 5u}, {10, 0u}, {11, 1u}}) {
    EXPECT_EQ(ReadQuestionNumber(Control(companion, id)), value) << id;
  }

  Remove();
  EXPECT_EQ(Apply(), "xxu");
  EXPECT_EQ(Count(), 1u);
  EXPECT_FALSE(first.hiiHandle || GetFormSetTitle(companion.HiiHandle()));
  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved) << "its varstore has gone with it";
}

TEST_F(DynamicForms, OnlyTheOutcomeOfQueuedNotificationsCounts) {
  Enter();
  companion.Install();
  Remove();
  // The formset came and went before the queue was applied, so no page was made and nothing is
  // told.
  EXPECT_EQ(Apply(), "");
  companion.Install();
  Update();
  // There is no "x" because no page existed yet to be removed, and the five controls below are
  // those of the updated form.
  EXPECT_EQ(Apply(), "u");
  EXPECT_EQ(Page(companion, 1).controls.size(), 5u);
}

TEST_F(DynamicForms, WaitUntilTheCallbackHasReturned) {
  Enter();
  // The formset is installed from within a callback. Applying there must do nothing and keep the
  // notification, which the call after Edit then carries out.
  sample.onCall = [&](const SampleDriver::Call& call) {
    if (call.action == EFI_BROWSER_ACTION_CHANGING) companion.Install();
    EXPECT_EQ(Apply(), "");
    return EFI_SUCCESS;
  };
  Edit(Question::SmallLevel, 1);
  EXPECT_EQ(Apply(), "u");
}

// The handles are taken by value, as the protocol wants a pointer to non-const elements. An empty
// list becomes a count of zero.
EFI_STATUS SendForm(std::vector<EFI_HII_HANDLE> handles, const EFI_GUID* formSet = nullptr) {
  return gFormBrowser.SendForm(&gFormBrowser, handles.data(), handles.size(), formSet, 0, nullptr, nullptr);
}

TEST_F(DynamicForms, SendFormShowsOnlyItsOwnFormSetsAndDoesNotNest) {
  companion.Install();
  MessageBoxRecorder boxes;
  EXPECT_EQ(SendForm({}), EFI_INVALID_PARAMETER);
  EXPECT_EQ(SendForm({gEngine.hiiHandle}), EFI_NOT_FOUND);

  FrontEnd nesting = gFrontEnd;
  // This front end runs inside the outer SendForm, which makes its own call to SendForm a nested
  // one. It loads the state so that the pages can be examined afterwards.
  nesting.graphical.runGraphicalSetup = [] {
    EXPECT_EQ(CurrentTpl(), TPL_APPLICATION);
    EXPECT_EQ(SendForm({}), EFI_UNSUPPORTED);
    return LoadSetupState();
  };
  const FrontEndTakeover frontEnd(nesting);
  // The caller is at a raised level: the front end must still run at application level, and the
  // caller must get its own level back.
  const ScopedTpl raised(TPL_CALLBACK);
  EXPECT_EQ(
      SendForm({sample.HiiHandle(), gEngine.hiiHandle, companion.HiiHandle()}, &companion_forms::kForms.formSetGuid),
      EFI_SUCCESS);
  EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
  EXPECT_EQ(boxes.shown.at(0).title, u"SendForm Unsupported");
  // The formset named by the GUID gets the tab. The sample is loaded too, but its first page is no
  // tab.
  EXPECT_TRUE(Page(Form::Basics).notATab && !Page(Form::Basics).dynamic);
  EXPECT_FALSE(Page(companion, 1).notATab);
  EXPECT_EQ(GetPageRecord(1)->hiiHandle, nullptr) << "the main formset was not asked for";
}

}  // namespace
}  // namespace orvo::test
