// The user-defaults record: a 32-bit count, then for each variable a header and its cached bytes.
#include "engine/defaults/user_defaults.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/exit/exit_prompts.h"
#include "engine/hooks/hooks.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"
#include "uefi/board/password_variable.h"

namespace orvo {
namespace {

constexpr size_t kNameFieldLength = 40;

struct UserDefault {
  VariableIndex index;  // At the time of saving.
  EFI_GUID guid;
  String name;
  ByteSpan data;
};

// The rest describes the machine as it is now, or lasts only for this visit.
bool IsSetting(VariableIndex index) {
  using enum VariableIndex;
  const SetupVariable& variable = *GetVariableRecord(index);
  return !variable.cacheOnly && !variable.neverWritten &&
         !IsOneOf(index, UserDefaults, CallbackItems, BootOrder, LegacyDevOrder, BootOptionCount, BootMenuItemCount);
}

size_t ProtectedBytes(VariableIndex index, size_t size) {
  return index == VariableIndex::Passwords ? std::min(size, kPasswordFieldsSize) : 0;
}

void AppendEntry(ByteWriter& record, VariableIndex index, ByteSpan data) {
  const SetupVariable& variable = *GetVariableRecord(index);
  char16_t name[kNameFieldLength];
  CopyToField(name, variable.name);
  const size_t hidden = ProtectedBytes(index, data.size());
  record.Write(index).U16(static_cast<uint16_t>(data.size())).Write(variable.guid).Write(name);
  record.Zeros(hidden).Append(data.subspan(hidden));
}

// Nothing at all when any entry does not fit.
std::optional<std::vector<UserDefault>> ParseRecord(ByteSpan record) {
  ByteReader reader(record);
  std::vector<UserDefault> entries;
  for (uint32_t count = reader.U32(); count > 0 && reader.Ok(); --count) {
    const auto index = reader.Read<VariableIndex>();
    const uint16_t size = reader.U16();
    entries.push_back({index, reader.Read<EFI_GUID>(), LoadString(reader.Take(kNameFieldLength * sizeof(char16_t))),
                       reader.Take(size)});
  }
  if (!reader.Ok()) return std::nullopt;
  return entries;
}

bool IsNamedBy(VariableIndex index, const UserDefault& entry) {
  const SetupVariable* variable = GetVariableRecord(index);
  return variable && variable->guid == entry.guid && variable->name.substr(0, kNameFieldLength - 1) == entry.name;
}

// Other drivers' variables move in the list when the devices change.
std::optional<VariableIndex> FindVariableOf(const UserDefault& entry) {
  if (IsNamedBy(entry.index, entry) && gVariables.cache->Entry(entry.index).size() == entry.data.size()) {
    return entry.index;
  }
  for (VariableIndex index : AllVariables()) {
    if (IsNamedBy(index, entry) && GetVariableRecord(index)->size == entry.data.size()) return index;
  }
  return std::nullopt;
}

void Restore(const UserDefault& entry) {
  const auto index = FindVariableOf(entry);
  if (!index || gVariables.cache->Entry(*index).size() < entry.data.size()) return;
  const size_t kept = ProtectedBytes(*index, entry.data.size());
  gVariables.cache->Write(*index, kept, entry.data.subspan(kept));
}

}  // namespace

void SaveUserDefaults() {
  ByteWriter entries;
  uint32_t count = 0;
  for (VariableIndex index : AllVariables()) {
    const Bytes data = GetCachedVariable(index);
    if (!IsSetting(index) || data.size() > UINT16_MAX) continue;
    AppendEntry(entries, index, data);
    ++count;
  }
  const Bytes record = ByteWriter().U32(count).Append(entries.View()).Finish();
  if (EFI_ERROR(WriteVariableByIndex(VariableIndex::UserDefaults, record))) {
    ReportUnsavedVariables({VariableIndex::UserDefaults});
  }
}

void RestoreUserDefaults() {
  const Bytes record = GetCachedVariable(VariableIndex::UserDefaults);
  const auto entries = ParseRecord(record);
  if (!entries) return;

  for (const UserDefault& entry : *entries) Restore(entry);
  CallHook(kHookAfterRestoreUserDefaults);
  gEngine.resetRequired = true;
}

}  // namespace orvo
