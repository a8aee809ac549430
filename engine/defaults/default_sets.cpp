// Layers the sources of the default values, and brings the variable sets up for a visit to setup.
#include "engine/defaults/default_sets.h"

#include "base/nvram.h"
#include "engine/defaults/default_legacy_order.h"
#include "engine/defaults/nvar_store.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/formsets.h"
#include "engine/forms/question.h"
#include "engine/hooks/hooks.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"
#include "uefi/board/default_variables.h"
#include "uefi/board/password_variable.h"

namespace orvo {
namespace {

void SetBothDefaults(VariableIndex index, const Bytes& value) {
  gVariables.standardDefaults.MutableEntry(index) = value;
  gVariables.manufacturingDefaults.MutableEntry(index) = value;
}

// The questions of the language and the orders hold positions and slots, not the bytes of their variables.
void FillControlDefaults(const SetupControl& control) {
  using enum VariableIndex;
  if (control.DefaultWidth() == 0 || !control.opcode) return;
  if (IsOneOf(control.variable, Language, BootOrder, LegacyDevOrder)) return;

  const size_t offset = GetQuestionVarOffset(control);
  gVariables.manufacturingDefaults.Write(control.variable, offset, control.manufacturingDefault);
  gVariables.standardDefaults.Write(control.variable, offset, control.standardDefault);
}

void ApplyNvarDefault(VariableIndex index, const NvarVariables& image, VariableSet& set) {
  const SetupVariable& variable = *GetVariableRecord(index);
  const auto found = image.Find(variable.name, variable.guid);
  if (!found) return;

  const bool keepPasswords = index == VariableIndex::Passwords && set.Entry(index).size() >= kPasswordFieldsSize;
  const size_t first = keepPasswords ? kPasswordFieldsSize : 0;
  if (found->size() > first) set.Write(index, first, found->subspan(first));
}

void ApplyDefaultStore(const char16_t* name, VariableSet& set) {
  const auto image = ReadVariable(name, kDefaultStoreGuid);
  if (!image) return;
  const NvarVariables variables(*image);
  for (VariableIndex index : AllVariables()) ApplyNvarDefault(index, variables, set);
}

void LoadDefaultStores() {
  gVariables.standardDefaults = {};
  gVariables.manufacturingDefaults = {};
  // The cache that is built next takes the same reads.
  ReadFreshVariableSnapshot();
  for (VariableIndex index : AllVariables()) SetBothDefaults(index, ToBytes(SnapshotValue(index)));
  ForEachLiveControl(FillControlDefaults);
  ApplyDefaultStore(kStandardDefaultsName, gVariables.standardDefaults);
  ApplyDefaultStore(kManufacturingDefaultsName, gVariables.manufacturingDefaults);
}

// Only the standard set has default orders.
void LoadDefaultOrder(VariableIndex index, std::optional<Bytes> order) {
  gVariables.manufacturingDefaults.MutableEntry(index).clear();
  gVariables.standardDefaults.MutableEntry(index) = std::move(order).value_or(Bytes());
}

void LoadDefaultOrders() {
  LoadDefaultOrder(VariableIndex::BootOrder, ReadVariable(kDefaultBootOrderName, kDefaultBootOrderGuid));
  LoadDefaultOrder(VariableIndex::DriverOrder, ReadVariable(kDefaultDriverOrderName, kDefaultDriverOrderGuid));
  const auto legacy = ReadVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid);
  LoadDefaultOrder(VariableIndex::LegacyDevOrder, legacy ? ArrangeDefaultLegacyOrder(*legacy) : std::nullopt);
}

void CreatePasswordVariable() {
  constexpr VariableIndex kIndex = VariableIndex::Passwords;
  if (ReadVariableByIndex(kIndex).size() >= sizeof(PasswordVariable)) return;

  Bytes value = GetCachedVariable(kIndex);
  value.resize(sizeof(PasswordVariable));
  WriteVariableByIndex(kIndex, value);
  SetBothDefaults(kIndex, ReadVariableByIndex(kIndex));
}

}  // namespace

EFI_STATUS LoadDefaultSets() {
  LoadDefaultStores();
  LoadDefaultOrders();
  gVariables.storedLanguage = ReadVariableByIndex(VariableIndex::Language);
  CallHook(kHookAfterDefaultSetsLoaded);
  // Its handlers may have written a store.
  if (const HookTableRow* row = FindHookHandlers(kHookAfterDefaultSetsLoaded.id); row && row->Count() > 0) {
    FreeVariableSnapshot();
  }
  return EFI_SUCCESS;
}

void FillPageDefaults(const SetupPage& page) {
  for (const SetupControl* control : page.controls) FillControlDefaults(*control);
}

void AdoptFormSetVariables(EFI_HII_HANDLE formSet, VariableIndex firstNewVariable) {
  std::vector<VariableIndex> absent;
  for (VariableIndex index : AllVariables()) {
    const bool neverLoaded = GetVariableRecord(index)->hiiHandle == formSet && GetCachedVariable(index).empty();
    if (index < firstNewVariable && !neverLoaded) continue;

    Bytes stored;
    const EFI_STATUS status = ReadVariableByIndex(index, stored);
    NoteStoreRead(index, status, stored);
    ReplaceCachedVariable(index, stored);
    SetBothDefaults(index, stored);
    if (stored.empty()) absent.push_back(index);
  }
  for (const auto& page : CurrentSetupData().pages) {
    if (page->hiiHandle == formSet && !page->detached) FillPageDefaults(*page);
  }
  for (VariableIndex index : absent) ReplaceCachedVariable(index, ToBytes(gVariables.standardDefaults.Entry(index)));
}

EFI_STATUS LoadSetupState() {
  EFI_STATUS status = ParseAllFormSets();
  if (EFI_ERROR(status)) return status;

  InvokeAllQuestionCallbacks(EngineAction::FormOpen);
  LoadDefaultSets();
  status = BuildVariableCache(&gVariables.standardDefaults);
  if (!EFI_ERROR(status)) InvokeAllQuestionCallbacks(EngineAction::Retrieve);
  NoteFormValuesGiven();
  FreeVariableSnapshot();
  return status;
}

EFI_STATUS RebuildSetupState() {
  const EFI_STATUS status = LoadSetupState();
  if (!EFI_ERROR(status)) CreatePasswordVariable();
  return status;
}

}  // namespace orvo
