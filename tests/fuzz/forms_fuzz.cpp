// Forms come from other drivers, option ROMs among them. The input is a forms package: it is parsed, updated with
// itself, and everything that a front end asks of a control is asked.
#include "engine/defaults/default_sets.h"
#include "engine/engine.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_editing.h"
#include "engine/forms/formsets.h"
#include "engine/forms/page_commit.h"
#include "engine/setup_data/setup_data.h"
#include "engine/startup/hii_protocols.h"
#include "tests/fake/collation.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"

namespace orvo {
namespace {

// Runs the queries twice on a copy of the control: once as it was parsed, and once after its
// condition value, prompt token and options have been replaced.
void Exercise(const SetupControl& original) {
  SetupControl control = original;
  for (const bool edited : {false, true}) {
    EvaluateControlCondition(control);
    EvaluateDefaultExpression(control);
    GetSuppressCompareValue(control);
    RefreshQuestionValue(control);
    // The second pass only queries what the first one's edits left behind.
    if (edited) break;
    SetSpecialConditionValue(control, 1);
    SetPromptToken(control, 2);
    ReplaceQuestionOptions(control, GetQuestionOptions(control).options);
  }
}

// Wraps the input in a list with a string package, so that its opcodes have texts to refer to. The
// input's own package header is dropped; an input shorter than that header gives no opcodes.
Bytes PackageList(ByteSpan input) {
  const ByteSpan opcodes = input.subspan(std::min(input.size(), sizeof(EFI_HII_PACKAGE_HEADER)));
  ByteWriter packages;
  packages.Append(fake::MakePackage(EFI_HII_PACKAGE_FORMS, opcodes));
  packages.Append(fake::MakeStringPackage("en-US", {u"English", u"", u"0x1F", u"true", u"a:b:c", u":", u"az"}));
  return fake::MakePackageList({}, packages.View());
}

// Adds the forms, loads them, updates them with the same list and takes them out again. The
// notifications are applied after the update and after the removal, so that the next input does
// not meet forms of this one.
void Visit(ByteSpan input) {
  const test::MessageBoxRecorder boxes;  // Answered at once, and forgotten with the input.
  const Bytes list = PackageList(input);
  const EFI_HII_HANDLE handle = fake::AddPackageList(list);
  LoadSetupState();
  gHii.database->UpdatePackageList(gHii.database, handle,
                                   reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()));
  ApplyFormSetNotifications();
  ForEachLiveControl(Exercise);
  CheckNoSubmit();
  // The page is looked up only after the update has been applied. back() needs at least one page,
  // whatever the input holds.
  const SetupPage& last = *CurrentSetupData().pages.back();
  DiscardPage(last.pageNumber);
  if (!last.controls.empty()) ApplyDefaultStore(*last.controls.front(), 1);
  gHii.database->RemovePackageList(gHii.database, handle);
  ApplyFormSetNotifications();
  fake::Runtime().writeHistory.clear();
}

}  // namespace
}  // namespace orvo

// The driver starts once per process, with the collation installed before it; Visit undoes its own
// changes between inputs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvo::fake::InstallCollation();
  orvo::test::StartDriver();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::Visit({data, size});
  return 0;
}
