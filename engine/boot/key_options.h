// The POST hot keys that Key#### variables bind to boot options (UEFI 2.10, 3.1.6).
#pragma once

#include <cstdint>
#include <span>

#include "base/bytes.h"

namespace orvo {

struct BootHotKey {
  uint16_t scanCode;
  char16_t character;
  uint32_t shiftState;
  uint16_t optionNumber;
  uint32_t optionCrc;
  bool operator==(const BootHotKey&) const = default;
};

std::span<const BootHotKey> BootHotKeys();

// Rebuilds the list from all Key#### variables and announces hot-key support in BootOptionSupport.
void RefreshKeyOptions();

void ClearKeyOptions();

// Adds one Key#### variable, provided that its boot option exists and has the recorded CRC.
void RegisterKeyOption(const String& variableName);

// Nothing when the variable is shorter than the keys that it claims to have.
std::optional<BootHotKey> ParseKeyOption(ByteSpan variable);

// Forgets the hot keys of the Key#### options, as at power-on.
void ResetKeyOptionsState();

}  // namespace orvo
