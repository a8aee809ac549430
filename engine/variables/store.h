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
// The same, telling a store that has nothing (EFI_NOT_FOUND) from a driver that has the varstore but cannot hand it
// over for lack of memory (EFI_OUT_OF_RESOURCES). `value` is empty unless the result is EFI_SUCCESS.
EFI_STATUS ReadVariableByIndex(VariableIndex index, Bytes& value);

// Writes the store, then reloads the cache entry from it. `value` may be that cache entry. An empty value is refused.
EFI_STATUS WriteVariableByIndex(VariableIndex index, ByteSpan value);

}  // namespace orvo
