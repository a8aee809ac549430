// Saving, discarding and loading defaults.
#include "engine/exit/exit_actions.h"

#include "base/debug.h"
#include "engine/boot/legacy_groups.h"
#include "engine/boot/order_editing.h"
#include "engine/boot/order_saving.h"
#include "engine/engine.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/question.h"
#include "engine/front_end.h"
#include "engine/hooks/hooks.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "uefi/board/password_variable.h"

namespace orvo {
namespace {

bool HasWritableStore(VariableIndex index) {
  const SetupVariable& variable = *GetVariableRecord(index);
  return !variable.neverWritten && (IsDirectVariable(index) || variable.hiiHandle);
}

// A driver may answer a read from memory with what it failed to keep, so only the write's own status tells. A store
// that already held every value may refuse the write and lose nothing: some refuse every write.
EFI_STATUS SaveVariable(VariableIndex index) {
  if (index == VariableIndex::BootOrder) return SaveBootOrder();
  if (index == VariableIndex::LegacyDevOrder) return SaveLegacyDevOrder();
  if (index == VariableIndex::DriverOrder) return SaveDriverOrder();

  const Bytes value = GetCachedVariable(index);
  if (value.empty() || !HasWritableStore(index)) return EFI_SUCCESS;
  if (IsUnreadStore(index)) return EFI_NOT_READY;
  // A driver acts on each configuration that it is routed, as the HTTP boot driver makes a boot option of each, so its
  // store is routed only when a value in it changed.
  if (!IsDirectVariable(index) && HoldsStoredValue(index)) return EFI_SUCCESS;
  const EFI_STATUS status = WriteVariableByIndex(index, value);
  if (!EFI_ERROR(status)) return status;

  DebugPrint("Orvo Setup: writing %s: %r\n", GetVariableRecord(index)->name, status);
  return HoldsStoredValue(index) ? EFI_SUCCESS : status;
}

SaveResult WriteEverything() {
  AnnounceStage(stage::kBeforeSave);
  if (gEngine.resetRequired) SetResetMarker(true);

  std::vector<VariableIndex> unsaved;
  for (VariableIndex index : AllVariables()) {
    if (EFI_ERROR(SaveVariable(index))) unsaved.push_back(index);
  }
  gVariables.storedLanguage = ReadVariableByIndex(VariableIndex::Language);

  CallHook(kHookAfterSave);
  AnnounceStage(stage::kAfterSave);
  if (unsaved.empty()) return SaveResult::Saved;
  ReportUnsavedVariables(unsaved);
  return SaveResult::Incomplete;
}

void RestoreLanguage() {
  if (gVariables.storedLanguage.empty()) return;
  WriteVariableByIndex(VariableIndex::Language, gVariables.storedLanguage);
  SetCurrentLanguageCode(AsAscii(gVariables.storedLanguage));
}

// The language, the user's own defaults and the passwords are kept; the rest are not settings.
bool IsExemptFromDefaults(VariableIndex index, size_t offset) {
  using enum VariableIndex;
  if (index == Passwords) return offset < kPasswordFieldsSize;
  // The counts describe lists that may have changed since the default sets were loaded.
  if (IsBetween(index, DynamicPageCount, DriverOptionCount) || IsOneOf(index, BootOptionCount, BootMenuItemCount)) {
    return true;
  }
  return IsOneOf(index, Language, UserDefaults, DriveSecurity, DeleteBootOption, AddBootOption, LegacyGroupCount,
                 LegacyDeviceCount, AddDriverOption, DeleteDriverOption);
}

// The default store that a set of defaults stands for, whose value the drivers are asked for.
uint16_t DefaultStoreOf(const VariableSet& defaults) {
  return &defaults == &gVariables.manufacturingDefaults ? EFI_HII_DEFAULT_CLASS_MANUFACTURING
                                                        : EFI_HII_DEFAULT_CLASS_STANDARD;
}

void LoadQuestionDefault(const SetupControl& control, const VariableSet& defaults) {
  if (!control.opcode || TakeDriverDefault(control, DefaultStoreOf(defaults)) || control.defaultByExpression) return;

  const VariableIndex index = control.variable;
  const ByteSpan entry = defaults.Entry(index);
  const size_t offset = GetQuestionVarOffset(control);
  const auto value = Slice(entry, offset, GetStoredWidth(control));
  if (!value || value->empty() || IsExemptFromDefaults(index, offset)) return;

  if (index == VariableIndex::BootOrder || index == VariableIndex::DriverOrder) {
    ReplaceCachedVariable(index, ToBytes(entry));
  } else if (index == VariableIndex::LegacyDevOrder) {
    if (const auto arranged = ArrangeLegacyOrder(entry)) ReplaceCachedVariable(index, *arranged);
  } else if (gVariables.cache) {
    gVariables.cache->Write(index, offset, *value);
  }
}

}  // namespace

// A driver's checks hold before anything is written: the values that it forbids, and those that do not fit together.
bool ChecksRefuse() { return CheckNoSubmit() || CheckInconsistency(); }

SaveResult SaveChangesWithoutPrompt() { return ChecksRefuse() ? SaveResult::Refused : WriteEverything(); }

bool SaveChanges(const ExitPrompt* prompt) {
  if (!ConfirmExitPrompt(prompt) || ChecksRefuse()) return false;
  return WriteEverything() == SaveResult::Saved;
}

bool SaveChangesAndReset() {
  if (!SaveChanges(&kSaveAndResetPrompt)) return false;
  gEngine.changesSaved = true;
  gEngine.resetRequired = true;
  return true;
}

void DiscardChanges(bool ask) {
  if (ask && !ConfirmExitPrompt(&kDiscardPrompt)) return;

  RestoreDeletedOptions();
  FreeVariableSnapshot();
  BuildVariableCache();
  RestoreLanguage();
  CallHook(kHookAfterDiscard);
  ReselectLegacyGroup();
  if (!gEngine.changesSaved) gEngine.resetRequired = false;
  InvokeAllQuestionCallbacks(EngineAction::Retrieve);
  gFrontEnd.textBrowser.redraw();
  AnnounceStage(stage::kAfterDiscard);
}

bool DiscardChangesAndExit() {
  if (!ConfirmExitPrompt(&kExitWithoutSavingPrompt)) return false;
  DiscardChanges(false);
  gEngine.changesSaved = false;
  return true;
}

void LoadDefaults(const VariableSet& defaults, const ExitPrompt* prompt) {
  if (!ConfirmExitPrompt(prompt)) return;

  ForEachLiveControl([&](const SetupControl& control) { LoadQuestionDefault(control, defaults); });
  AnnounceStage(stage::kAfterLoadDefaults);
  ReselectLegacyGroup();
  gEngine.resetRequired = true;
  CallHook(kHookAfterLoadDefaults);
  gFrontEnd.textBrowser.redraw();
}

}  // namespace orvo
