// Reads and writes a setup variable where it is kept: in NVRAM, or by the driver whose forms declare it.
#pragma once

#include "base/bytes.h"
#include "engine/variables/variable_index.h"
#include "uefi/status.h"

namespace orvo {

// Whether the variable is reached with GetVariable and SetVariable, and not through configuration routing.
bool IsDirectVariable(VariableIndex index);

// Empty when the index is beyond the list or the store has nothing.
Bytes ReadVariableByIndex(VariableIndex index);

// Writes the store, then reloads the cache entry from it. `value` may be that cache entry. An empty value is refused.
EFI_STATUS WriteVariableByIndex(VariableIndex index, ByteSpan value);

}  // namespace orvo
