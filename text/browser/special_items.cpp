// Carries out the special items.
#include "text/browser/special_items.h"

#include <algorithm>

#include "engine/boot/launch.h"
#include "engine/boot/legacy_groups.h"
#include "engine/engine.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/health/driver_health.h"
#include "engine/security/drive_security.h"
#include "text/browser/commands.h"
#include "text/popups/message_box.h"
#include "text/screen/console.h"

namespace orvo {
namespace {

// Works out what a special item stands for and carries it out. HandleSpecialControlAction looks
// the control up and returns false for an ordinary one, so that the caller can treat it normally.
// Items that name a file are launched, and the others are dispatched by kind to a command, a
// driver callback or a boot, security or health function. Launches go through LaunchFromSetup,
// which gives up the screen and takes it back.
struct SpecialAction {
  uint16_t id;
  void (*run)();
};

// Matched by id, so the order of the rows is free. A value without a row, such as 8, runs nothing.
constexpr SpecialAction kSpecialActionTable[] = {
    {1, text_command::SaveAndExit},
    {2, text_command::ExitWithoutSaving},
    {3, text_command::SaveValues},
    {4, text_command::LoadPreviousValues},
    {5, text_command::LoadOptimizedDefaults},
    {6, text_command::SaveAsUserDefaults},
    {7, text_command::LoadUserDefaults},
    {9, text_command::SaveAndReset},
    {10, text_command::ResetWithoutSaving},
};

// Lends the screen to whatever `launch` starts. Changes that need a reset come first.
template <typename Launch>
EFI_STATUS LaunchFromSetup(Launch launch) {
  // With a reset pending, `launch` is not called at all. Success is returned, so that the caller
  // shows no launch warning.
  if (gEngine.resetRequired) {
    text_command::SaveAndReset();
    return EFI_SUCCESS;
  }
  // Must stay a named local: it lives until the function returns, and so spans the launch and the
  // mode selection after it.
  const CoveredScreen covered;
  ClearTextScreen();
  const EFI_STATUS status = launch();
  // The started program may have left another text mode, so it is selected again whether or not
  // the launch worked.
  SelectTextMode();
  return status;
}

EFI_STATUS LaunchNamedFile(const SpecialVariable& item) {
  // The firmware volume file is tried first, and a failure there falls through to the paths.
  if (item.launchesFvFile && !EFI_ERROR(LaunchFvFile(item.guid))) return EFI_SUCCESS;
  // Stops at the first path that starts, so the order of the paths is their priority. An empty
  // list yields EFI_NOT_FOUND.
  const bool started = std::any_of(item.launchPaths.begin(), item.launchPaths.end(),
                                   [](const String& path) { return !EFI_ERROR(LaunchFileFromFileSystems(path)); });
  return started ? EFI_SUCCESS : EFI_NOT_FOUND;
}

void RunItemOfKind(SpecialVariableKind kind, SetupControl& control, uint16_t value) {
  switch (kind) {
    case SpecialVariableKind::BootOrder:
      LaunchFromSetup([value] { return LaunchBootMenuItem(value, MenuOrder::List); });
      break;
    case SpecialVariableKind::SpecialAction:
      for (const SpecialAction& action : kSpecialActionTable) {
        if (action.id == value) action.run();
      }
      break;
    case SpecialVariableKind::DriverCallback: SendChangedCallback(control.hiiHandle, control.questionId, value); break;
    case SpecialVariableKind::LegacyGroupOrder: SelectLegacyGroup(value); break;
    case SpecialVariableKind::DriveSecurity: SelectHddDrive(value); break;
    case SpecialVariableKind::DriverHealthList: RefreshDriverHealthList(value); break;
    case SpecialVariableKind::DriverHealthItem: ProcessDriverHealthItem(control, value); break;
    default: break;
  }
}

}  // namespace

bool HandleSpecialControlAction(SetupControl& control) {
  const SpecialCondition special = FindConditionSpecialVariable(control);
  // Both tests are needed, since the record is dereferenced below.
  if (special.value == kNotSpecial || !special.record) return false;

  const SpecialVariable& item = *special.record;
  // A file or path on the record decides before its kind does, so such an item never reaches
  // RunItemOfKind.
  if (!item.launchesFvFile && item.launchPaths.empty()) {
    RunItemOfKind(item.kind, control, special.value);
  } else if (EFI_ERROR(LaunchFromSetup([&] { return LaunchNamedFile(item); }))) {
    RunMessageBox(Str::Warning, Str::ShellLaunchWarning);
  }
  // The item counts as handled even when the launch failed or its kind has no case, which keeps
  // the caller from treating it as an ordinary control.
  return true;
}

}  // namespace orvo
