// Chooses between NVRAM, configuration routing and the cache itself as the store of a setup variable.
#include "engine/variables/store.h"

#include <algorithm>

#include "base/nvram.h"
#include "engine/forms/config/config_routing.h"
#include "engine/forms/formsets.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"
#include "uefi/board/password_variable.h"

namespace orvo {
namespace {

uint32_t AttributesOf(const SetupVariable& variable) {
  return variable.attributes != 0 ? variable.attributes : kStored;
}

// The record takes the attributes that the variable really has, since a write with any others would be refused.
Bytes ReadDirect(SetupVariable& variable) {
  uint32_t attributes = 0;
  auto data = ReadVariable(variable.name.c_str(), variable.guid, &attributes);
  if (!data) return {};
  variable.attributes = attributes;
  return std::move(*data);
}

// A variable that did not exist has only grown as far as its last changed question, but its readers expect all of it.
EFI_STATUS WriteDirect(VariableIndex index, const SetupVariable& variable, Bytes value) {
  if (variable.efiVarStore || index == VariableIndex::Passwords) {
    value.resize(std::max<size_t>(value.size(), variable.size));
  }
  return WriteVariable(variable.name.c_str(), variable.guid, AttributesOf(variable), value);
}

// The main formset's driver keeps a buffer varstore in the UEFI variable of its name and GUID, and answers a request
// for it with the variable's bytes (docs/porting.md). A variable that holds the whole varstore is therefore read
// directly, sparing the driver and the platform the building and parsing of configuration strings; one that is
// missing or shorter is left to the driver, which fills in the bytes that it lacks from its defaults.
std::optional<Bytes> ReadKeptVarStore(const SetupVariable& variable) {
  if (variable.nameValue || variable.size == 0 || !IsMainFormSet(variable.hiiHandle)) return std::nullopt;
  std::optional<Bytes> data = ReadVariable(variable.name.c_str(), variable.guid);
  if (!data || data->size() < variable.size) return std::nullopt;
  data->resize(variable.size);  // A request asks for the declared size, and is answered with that much.
  return data;
}

// These two take a copy of the record: the driver that they call may add variables, which moves the list. A driver
// that fails for any other reason than memory is taken to have nothing.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
EFI_STATUS ReadRouted(const SetupVariable variable, Bytes& data) {
  if (!variable.hiiHandle) return EFI_NOT_FOUND;
  EFI_STATUS status = ReadVariableConfig(variable, data, 0, variable.size);
  if (status == EFI_OUT_OF_RESOURCES) status = ReadVariableConfig(variable, data, 0, variable.size);
  if (!EFI_ERROR(status)) return EFI_SUCCESS;
  data.clear();
  return status == EFI_OUT_OF_RESOURCES ? status : EFI_NOT_FOUND;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
EFI_STATUS WriteRouted(const SetupVariable variable, const Bytes value) { return WriteVariableConfig(variable, value); }

}  // namespace

bool IsDirectVariable(VariableIndex index) {
  using enum VariableIndex;
  const SetupVariable* variable = GetVariableRecord(index);
  return (variable && variable->efiVarStore) || IsBetween(index, Language, LegacyDeviceCount) ||
         IsBetween(index, DriverOptionCount, DeleteDriverOption) || IsBetween(index, SecureVarPresent, LastSecureBoot);
}

EFI_STATUS ReadVariableByIndex(VariableIndex index, Bytes& value) {
  value.clear();
  SetupVariable* variable = GetVariableRecord(index);
  if (!variable) return EFI_NOT_FOUND;
  if (variable->cacheOnly) {
    value = GetCachedVariable(index);
  } else if (!IsDirectVariable(index)) {
    if (std::optional<Bytes> kept = ReadKeptVarStore(*variable)) {
      value = std::move(*kept);
    } else if (const EFI_STATUS status = ReadRouted(*variable, value); EFI_ERROR(status)) {
      return status;
    }
  } else {
    value = ReadDirect(*variable);
    // Grown to its full size in the cache, a damaged variable would become a password that nobody knows.
    if (index == VariableIndex::Passwords && value.size() != sizeof(PasswordVariable)) value.clear();
  }
  return value.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

Bytes ReadVariableByIndex(VariableIndex index) {
  Bytes value;
  ReadVariableByIndex(index, value);
  return value;
}

EFI_STATUS WriteVariableByIndex(VariableIndex index, ByteSpan value) {
  const SetupVariable* variable = GetVariableRecord(index);
  if (!variable || value.empty()) return EFI_INVALID_PARAMETER;

  if (!variable->neverWritten) {
    const EFI_STATUS status = IsDirectVariable(index) ? WriteDirect(index, *variable, ToBytes(value))
                                                      : WriteRouted(*variable, ToBytes(value));
    if (EFI_ERROR(status)) return status;
  }
  RefreshCachedVariable(index);
  return EFI_SUCCESS;
}

}  // namespace orvo
