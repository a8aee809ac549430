// The runtime services of the in-memory firmware: variables, the real-time clock and reset.
// Tests seed and read variables through base/nvram.h.
#pragma once

#include <vector>

#include "tests/fake/singleton.h"
#include "uefi/system_table.h"

namespace orvo::fake {

struct Variable {
  String name;
  EFI_GUID guid;
  uint32_t attributes;
  Bytes data;

  friend bool operator==(const Variable&, const Variable&) = default;
};

struct RuntimeState {
  std::vector<Variable> variables;
  std::vector<String> writeHistory;  // The name of each variable written or deleted.
  FaultPlan writeFaults;             // A struck write answers EFI_DEVICE_ERROR.

  EFI_TIME time{.Year = 2030, .Month = 1, .Day = 2, .Hour = 3, .Minute = 4, .Second = 5};  // Stands still.
  EFI_TIME wakeupTime = time;
  bool wakeupEnabled = false;

  // A reset ends the program of fake::Start; called by the test itself, it returns.
  std::vector<EFI_RESET_TYPE> resets;
};

RuntimeState& Runtime();

// The variables that would survive a reset.
std::vector<Variable> StoredVariables();

EFI_RUNTIME_SERVICES& RuntimeServices();

}  // namespace orvo::fake
