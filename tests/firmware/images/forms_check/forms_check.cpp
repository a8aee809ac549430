// Runs the forms engine, without a front end, over every formset that the platform has. It reports each formset and
// the iSCSI initiator name; when the test passes a name, it enters that name as a user would, and saves.
#include "base/debug.h"
#include "engine/defaults/default_sets.h"
#include "engine/exit/exit_actions.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/formsets.h"
#include "engine/forms/ifr.h"
#include "engine/forms/parser/forms_package.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"
#include "engine/startup/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "tests/firmware/images/parameters.h"

namespace orvo {
namespace {

// Walks the live controls of all formsets and keeps those whose handle matches, so calling it once
// per formset repeats the full walk each time. A formset without live controls still gets its
// line, with three zeros.
void Report(EFI_HII_HANDLE formSet) {
  unsigned controls = 0;
  unsigned failures = 0;
  unsigned unreadable = 0;
  ForEachLiveControl([&](const SetupControl& control) {
    if (control.hiiHandle != formSet) return;
    ++controls;
    // Only the error status counts here, and the result itself is dropped, so a condition that
    // evaluates to false is no failure. Each enclosing scope counts on its own: a control inside
    // two broken scopes adds 2, and failures can exceed controls.
    for (const ifr::Opcode* scope : ifr::EnclosingScopes(control.condition, control.opcode)) {
      ExpressionValue result;
      failures += EFI_ERROR(EvaluateExpression(control, scope, result));
    }
    // The order matters: direct variables are ruled out before the variable's record is
    // dereferenced. Controls without stored width, with a private offset or with a cache-only
    // record are left out, so an empty cache entry counts only for the rest.
    const bool routed = GetStoredWidth(control) != 0 && !control.privateOffset && !IsDirectVariable(control.variable) &&
                        !GetVariableRecord(control.variable)->cacheOnly;
    unreadable += routed && GetCachedVariable(control.variable).empty();
  });
  const std::optional<FormSetTitle> title = GetFormSetTitle(formSet);
  DebugPrint("formset \"%s\": %d controls, %d failed conditions, %d unreadable\n",
             title ? GetHiiString(formSet, title->title) : u"malformed", controls, failures, unreadable);
}

// Finds the question by its prompt text, so the match depends on the language that GetHiiString
// returns. Without a name from the test it only reports the current value.
void VisitInitiatorName(const SetupControl& control) {
  if (GetHiiString(control.hiiHandle, control.promptToken) != u"iSCSI Initiator Name") return;
  DebugPrint("initiator name \"%s\"\n", ReadQuestionText(control));
  const Bytes name = ReadTestParameters();
  if (name.empty()) return;
  // The snapshot has to come before the write, while the question still holds its old value.
  SnapshotQuestionValue(&control);
  WriteQuestionBytes(control, TextAtWidth(ToUtf16(AsAscii(name)), GetQuestionWidth(control.opcode)));
  DebugPrint("edit: %r\n", InvokeQuestionCallback(control, control.questionId, EngineAction::Change));
}

}  // namespace

EFI_STATUS ImageMain() {
  LocateHiiProtocols();
  LoadSetupData(gImageHandle);
  BuildLanguageList();
  RemoveForeignFormBrowser();
  InstallOnNewHandle(gFormBrowser);
  DebugPrint("forms loaded: %r\n", LoadSetupState());
  ApplyFormSetNotifications();

  std::vector<EFI_HII_HANDLE> formSets;
  ListFormSetHandles(formSets);
  for (EFI_HII_HANDLE formSet : formSets) Report(formSet);
  // Runs after the reports, so their counts describe the state before any edit, and before the
  // save, so that the new name is part of it.
  ForEachLiveControl(VisitInitiatorName);
  DebugPrint("forms saved: %a\n", SaveChangesWithoutPrompt() == SaveResult::Saved ? "all" : "not all");
  while (true) gBS->Stall(1000);  // The platform's drivers hold on to this image's form browser.
}

}  // namespace orvo
