// Positions in the list of setup variables. The setup data lists the engine's own variables at the fixed positions
// named here; those of other drivers' forms follow them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvo {

enum class VariableIndex : uint32_t {
  Setup = 0,
  Language = 1,  // An ASCII language code; questions see it as a position in the language list.
  Timeout = 2,
  UserDefaults = 3,
  CallbackItems = 4,
  Passwords = 5,
  DriveSecurity = 6,
  BootOrder = 7,       // In the cache, the separator number stands for an inactive option.
  LegacyDevOrder = 8,  // Likewise for a disabled device.
  DeleteBootOption = 9,
  AddBootOption = 10,
  BootOptionCount = 11,
  BootMenuItemCount = 12,
  LegacyGroupCount = 13,
  LegacyGroup = 14,
  LegacyDeviceCount = 15,  // Of the selected legacy group.
  SpecialAction = 17,
  DynamicPageCount = 18,
  DriverHealthCount = 19,
  DriverHealthControllerCount = 20,
  LanguageTemplate = 21,
  DriverOptionCount = 22,
  DriverOrder = 23,  // Cached like BootOrder.
  AddDriverOption = 24,
  DeleteDriverOption = 25,
  LastBookkeeping = 30,
  SecureVarPresent = 47,
  LastSecureBoot = 54,
};

constexpr size_t ToPosition(VariableIndex index) { return static_cast<size_t>(index); }
constexpr VariableIndex VariableAt(size_t position) { return static_cast<VariableIndex>(position); }

constexpr bool IsBetween(VariableIndex index, VariableIndex first, VariableIndex last) {
  return first <= index && index <= last;
}

template <typename... Indexes>
constexpr bool IsOneOf(VariableIndex index, Indexes... candidates) {
  return ((index == candidates) || ...);
}

}  // namespace orvo
