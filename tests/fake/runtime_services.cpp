/*
 * Keeps variables, clock, wake-up alarm and resets in one `RuntimeState`, which the service
 * functions change and tests read directly. `SetVariable` does all its checks before it touches
 * the store, so a refused write leaves no trace there or in the history. `ResetSystem` ends the
 * running program through the simulated machine. `RuntimeServices` ties the functions together in
 * a table that it fills anew at each call.
 */
#include "tests/fake/runtime_services.h"

#include <algorithm>

#include "base/calendar.h"
#include "tests/fake/machine.h"

namespace orvo::fake {
namespace {

constexpr size_t kLargestVariable = 32 * kKiB;

// The iterator is good only until the next insertion or removal in the vector.
auto Find(StringView name, const EFI_GUID& guid) {
  return std::find_if(Runtime().variables.begin(), Runtime().variables.end(),
                      [&](const Variable& variable) { return variable.name == name && variable.guid == guid; });
}

EFI_STATUS EFIAPI GetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                              void* data) {
  const auto variable = Find(name, *guid);
  if (variable == Runtime().variables.end()) return EFI_NOT_FOUND;
  // Set before the size is checked, so a caller whose buffer is too small still learns the
  // attributes.
  if (attributes) *attributes = variable->attributes;
  return CopyOut(variable->data, size, data);
}

EFI_STATUS EFIAPI GetNextVariableName(size_t* size, char16_t* name, EFI_GUID* guid) {
  // An empty name starts the walk, which follows the order of the vector. Otherwise the given
  // variable is looked up and stepped past, and a name that is not stored is an error, not the end
  // of the walk.
  auto next = name[0] == 0 ? Runtime().variables.begin() : Find(name, *guid);
  if (name[0] != 0 && next++ == Runtime().variables.end()) return EFI_INVALID_PARAMETER;
  if (next == Runtime().variables.end()) return EFI_NOT_FOUND;
  // The size is in bytes and includes the terminator. If the buffer is too small, the GUID stays
  // as it was, so the caller can repeat the call with the same name and a larger buffer.
  const EFI_STATUS status = CopyOut(ByteWriter().TerminatedString(next->name).Finish(), size, name);
  if (!EFI_ERROR(status)) *guid = next->guid;
  return status;
}

EFI_STATUS EFIAPI SetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                              const void* data) {
  if (name[0] == 0 || size > kLargestVariable || (size != 0 && !data)) return EFI_INVALID_PARAMETER;
  if (attributes != 0 && !(attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS)) return EFI_INVALID_PARAMETER;
  const auto variable = Find(name, *guid);
  const bool exists = variable != Runtime().variables.end();
  const bool deleting = size == 0 || attributes == 0;
  // Attributes of 0 ask for deletion and so need not match. A deletion by size 0 that passes other
  // attributes must match the stored ones.
  if (exists && attributes != 0 && attributes != variable->attributes) return EFI_INVALID_PARAMETER;
  if (!exists && deleting) return EFI_NOT_FOUND;
  // Asked last, so that calls refused above do not count: `FailNth(2)` strikes the second write
  // that would otherwise succeed.
  if (Runtime().writeFaults.Strikes()) return EFI_DEVICE_ERROR;

  Runtime().writeHistory.emplace_back(name);
  if (deleting) {
    Runtime().variables.erase(variable);
  } else if (exists) {
    variable->data = ToBytes(BytesAt(data, size));
  } else {
    Runtime().variables.push_back({name, *guid, attributes, ToBytes(BytesAt(data, size))});
  }
  return EFI_SUCCESS;
}

// The month is checked before `DaysInMonth` is called with it. 29 February 2030 is refused, as
// that is no leap year. Nanoseconds and time zone are not looked at.
bool IsValid(const EFI_TIME& time) {
  return time.Year >= 1900 && time.Year <= 9999 && time.Month >= 1 && time.Month <= 12 && time.Day >= 1 &&
         time.Day <= DaysInMonth(time.Year, time.Month) && time.Hour < 24 && time.Minute < 60 && time.Second < 60;
}

EFI_STATUS EFIAPI GetTime(EFI_TIME* time, EFI_TIME_CAPABILITIES*) {
  *time = Runtime().time;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetTime(const EFI_TIME* time) {
  if (!IsValid(*time)) return EFI_INVALID_PARAMETER;
  Runtime().time = *time;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetWakeupTime(bool* enabled, bool* pending, EFI_TIME* time) {
  *enabled = Runtime().wakeupEnabled;
  *pending = false;
  *time = Runtime().wakeupTime;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetWakeupTime(bool enable, const EFI_TIME* time) {
  // Switching the alarm off needs no time, and the one last set is kept.
  if (enable && (!time || !IsValid(*time))) return EFI_INVALID_PARAMETER;
  Runtime().wakeupEnabled = enable;
  if (enable) Runtime().wakeupTime = *time;
  return EFI_SUCCESS;
}

void EFIAPI ResetSystem(EFI_RESET_TYPE type, EFI_STATUS, size_t, const void*) {
  // Recorded first, because `StopProgram` does not return to a running program.
  Runtime().resets.push_back(type);
  StopProgram(Outcome::Reset);
}

}  // namespace

RuntimeState& Runtime() { return Singleton<RuntimeState>(); }

std::vector<Variable> StoredVariables() {
  std::vector<Variable> stored = Runtime().variables;
  std::erase_if(stored, [](const Variable& variable) { return !(variable.attributes & EFI_VARIABLE_NON_VOLATILE); });
  return stored;
}

// As at power-on: a test may have put a function of its own in.
EFI_RUNTIME_SERVICES& RuntimeServices() {
  // The table keeps its address, so references from earlier calls see the refilled one as well.
  // Services not named here are null.
  static EFI_RUNTIME_SERVICES services;
  services = {.GetTime = GetTime,
              .SetTime = SetTime,
              .GetWakeupTime = GetWakeupTime,
              .SetWakeupTime = SetWakeupTime,
              .GetVariable = GetVariable,
              .GetNextVariableName = GetNextVariableName,
              .SetVariable = SetVariable,
              .ResetSystem = ResetSystem};
  return services;
}

}  // namespace orvo::fake
