// Finds the numbered option variables: Boot####, Driver#### and Key####, in either letter case.
#pragma once

#include <optional>
#include <vector>

#include "base/strings.h"
#include "uefi/unicode_collation.h"

namespace orvo {

enum class OptionKind { Boot, Driver, Key };

struct OptionVariable {
  OptionKind kind;
  uint16_t number;
  String name;
};

EFI_UNICODE_COLLATION_PROTOCOL* LocateUnicodeCollation();

// Those of the global vendor GUID, in the order of the variable service. Nothing without Unicode collation.
std::optional<std::vector<OptionVariable>> ListOptionVariables();

}  // namespace orvo
