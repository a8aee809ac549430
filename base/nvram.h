// UEFI variables, read and written directly. Their contents are outside input: the operating system can write most.
#pragma once

#include "base/bytes.h"
#include "base/firmware.h"

namespace orvo {

// The attribute sets in use.
inline constexpr uint32_t kThisBootOnly = EFI_VARIABLE_BOOTSERVICE_ACCESS;
inline constexpr uint32_t kThisBootAndOs = kThisBootOnly | EFI_VARIABLE_RUNTIME_ACCESS;
inline constexpr uint32_t kStoredPrivately = kThisBootOnly | EFI_VARIABLE_NON_VOLATILE;
inline constexpr uint32_t kStored = kStoredPrivately | EFI_VARIABLE_RUNTIME_ACCESS;

// On failure `data` is left empty.
EFI_STATUS ReadVariable(const char16_t* name, const EFI_GUID& guid, Bytes& data, uint32_t* attributes = nullptr);

// Nothing when the variable is missing or cannot be read.
std::optional<Bytes> ReadVariable(const char16_t* name, const EFI_GUID& guid, uint32_t* attributes = nullptr);

// Nothing unless the variable has exactly the size of T.
template <PlainData T>
std::optional<T> ReadVariableAs(const char16_t* name, const EFI_GUID& guid, uint32_t* attributes = nullptr) {
  T value;
  size_t size = sizeof(T);
  if (EFI_ERROR(gRT->GetVariable(name, &guid, attributes, &size, &value)) || size != sizeof(T)) return std::nullopt;
  return value;
}

// The same for a record that knows its `kName` and `kGuid`.
template <PlainData Record>
std::optional<Record> ReadRecord() {
  return ReadVariableAs<Record>(Record::kName, Record::kGuid);
}

inline EFI_STATUS WriteVariable(const char16_t* name, const EFI_GUID& guid, uint32_t attributes, ByteSpan data) {
  return gRT->SetVariable(name, &guid, attributes, data.size(), data.data());
}

// EFI_NOT_FOUND when there is none. A variable that is not there is asked for, not deleted: the answer is the same
// (UEFI 2.10, section 8.2), and a read costs the platform less than a write.
inline EFI_STATUS DeleteVariable(const char16_t* name, const EFI_GUID& guid) {
  size_t size = 0;
  if (gRT->GetVariable(name, &guid, nullptr, &size, nullptr) == EFI_NOT_FOUND) return EFI_NOT_FOUND;
  return WriteVariable(name, guid, 0, {});
}

struct VariableName {
  String name;
  EFI_GUID guid;
};

std::vector<VariableName> ListVariables();

}  // namespace orvo
