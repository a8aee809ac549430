// Carries out a special link, by the kind of the variable that its condition tests.
#include "pages/forms/special_controls.h"

#include "engine/boot/launch.h"
#include "engine/boot/legacy_groups.h"
#include "engine/engine.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/health/driver_health.h"
#include "engine/security/drive_security.h"
#include "pages/changes/change_summary.h"
#include "pages/model/navigation.h"
#include "pages/visit/exit_actions.h"
#include "pages/visit/flash_tool_entry.h"
#include "pages/visit/foreign_screen.h"

namespace orvo {
namespace {

struct SpecialAction {
  uint16_t id;
  void (*run)();
};

void OpenFlashToolFromMenu() { gEnterFlashTool(); }

constexpr SpecialAction kSpecialActionTable[] = {
    {39, OpenFlashToolFromMenu},     {1, ConfirmSaveAndExit},         {2, ConfirmExitWithoutSaving},
    {9, ShowChangeSummary},          {10, ConfirmResetWithoutSaving}, {3, ConfirmSaveValues},
    {4, ConfirmLoadPreviousValues},  {5, ConfirmLoadDefaults},        {6, ConfirmSaveUserDefaults},
    {7, ConfirmRestoreUserDefaults},
};

bool LaunchFiles(const SpecialVariable& record) {
  if (record.launchesFvFile && !EFI_ERROR(LaunchFvFile(record.guid))) return true;
  for (const String& path : record.launchPaths) {
    if (!EFI_ERROR(LaunchFileFromFileSystems(path))) return true;
  }
  return false;
}

// Nothing is started on settings that only take effect after a reset.
void Launch(const SpecialVariable& record, uint16_t entry) {
  if (gEngine.resetRequired) return ConfirmSaveAndReset();

  bool started = true;
  {
    const ForeignScreen screen;
    if (record.kind == SpecialVariableKind::BootOrder) {
      LaunchBootMenuItem(entry, MenuOrder::List);
    } else {
      started = LaunchFiles(record);
    }
  }
  RefreshAllPages();
  ReturnToMainPage();
  if (!started) AskQuestion(Str::Warning, Str::ShellLaunchWarning, MessageResult::Notice);
}

// These prepare the form that the link leads to.
void SelectEntry(SetupControl& control, SpecialVariableKind kind, uint16_t entry) {
  switch (kind) {
    case SpecialVariableKind::DriverCallback: SendChangedCallback(control.hiiHandle, control.questionId, entry); return;
    case SpecialVariableKind::LegacyGroupOrder: return SelectLegacyGroup(entry);
    case SpecialVariableKind::DriveSecurity: return SelectHddDrive(entry);
    case SpecialVariableKind::DriverHealthList: RefreshDriverHealthList(entry); return;
    case SpecialVariableKind::DriverHealthItem: return ProcessDriverHealthItem(control, entry);
    default: return;
  }
}

}  // namespace

bool RunSpecialControl(SetupControl& control) {
  const SpecialCondition special = FindConditionSpecialVariable(control);
  if (special.value == kNotSpecial || !special.record) return false;
  const SpecialVariable& record = *special.record;

  if (record.kind == SpecialVariableKind::SpecialAction) {
    RunSpecialAction(special.value);
    return true;
  }
  if (record.kind == SpecialVariableKind::BootOrder || record.launchesFvFile || !record.launchPaths.empty()) {
    Launch(record, special.value);
    return true;
  }
  SelectEntry(control, record.kind, special.value);
  return false;
}

void RunSpecialAction(uint16_t id) {
  for (const SpecialAction& action : kSpecialActionTable) {
    if (action.id == id) action.run();
  }
}

}  // namespace orvo
