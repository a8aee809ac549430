// The driver at the start of a visit to setup, over the board's formset and the sample one.
#pragma once

#include <gmock/gmock.h>

#include "board/forms/board_forms.h"
#include "engine/defaults/default_sets.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "tests/fake/firmware.h"
#include "tests/forms/sample_driver.h"
#include "tests/host/support/driver.h"

namespace orvo::test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Form = sample_forms::Form;
using Question = sample_forms::Question;

// Construction leaves the driver started but no setup state loaded. A test first installs whatever
// else it needs and then calls Enter, after which the lookups below have pages and controls to
// find.
class FormsTest : public ::testing::Test {
 protected:
  FormsTest() {
    InstallBoardForms();
    sample.Install();
    StartDriver();
    BuildLanguageList();
  }

  // A failed assertion returns from this function only; the calling test runs on. Calling it again
  // loads the state anew.
  void Enter() { ASSERT_EQ(LoadSetupState(), EFI_SUCCESS); }

  template <typename Id>
  static SetupPage& Page(const FormSetDriver& driver, Id form) {
    for (const auto& page : CurrentSetupData().pages) {
      // Form ids repeat between formsets, so the handle has to match as well.
      if (page->hiiHandle == driver.HiiHandle() && page->formId == static_cast<uint16_t>(form)) return *page;
    }
    throw std::runtime_error("no such page");
  }
  SetupPage& Page(Form form) const { return Page(sample, form); }

  template <typename Predicate>
  static SetupControl& Find(Predicate matches) {
    SetupControl* found = nullptr;
    // The walk goes on after a match, so the first one is kept by hand: once found is set, the
    // predicate is no longer called.
    ForEachLiveControl([&](SetupControl& control) { found = !found && matches(control) ? &control : found; });
    // Throwing lets callers use the reference unchecked; the test framework reports the exception
    // as a failure.
    return found ? *found : throw std::runtime_error("no such control");
  }

  template <typename Id>
  static SetupControl& Control(const FormSetDriver& driver, Id id) {
    return Find([&](const SetupControl& control) {
      return control.hiiHandle == driver.HiiHandle() && control.questionId == static_cast<uint16_t>(id);
    });
  }
  SetupControl& Control(Question id) const { return Control(sample, id); }

  static String Prompt(const SetupControl& control) { return GetHiiString(control.hiiHandle, control.promptToken); }

  uint64_t Value(Question id) const { return ReadQuestionNumber(Control(id)); }

  // As a front end does it.
  EFI_STATUS Edit(Question id, ByteSpan value) const {
    const SetupControl& control = Control(id);
    // The snapshot has to come before the write, while the previous value is still there to be
    // kept.
    SnapshotQuestionValue(&control);
    WriteQuestionBytes(control, value);
    return control.interactive ? InvokeQuestionCallback(control, control.questionId, EngineAction::Change)
                               : EFI_SUCCESS;
  }
  EFI_STATUS Edit(Question id, uint64_t value) const {
    // The width comes from the question's opcode, so tests can pass plain numbers whatever the
    // question's size.
    return Edit(id, NumberAtWidth(value, GetQuestionWidth(Control(id).opcode)));
  }

  static Bytes Stored(const char16_t* name) {
    // A variable that does not exist reads as empty bytes, the same as one without content.
    return ReadVariable(name, sample_forms::kForms.formSetGuid).value_or(Bytes());
  }

  // Actions come back in the order of the calls, repeats included.
  std::vector<EFI_BROWSER_ACTION> ActionsFor(Question id) const {
    std::vector<EFI_BROWSER_ACTION> actions;
    for (const auto& [question, action] : sample.calls) {
      if (question == id) actions.push_back(action);
    }
    return actions;
  }

  SampleDriver sample;
};

}  // namespace orvo::test
