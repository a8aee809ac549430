// The IFR operators that take or make strings.
#pragma once

#include "engine/expressions/value.h"

namespace orvo {

// False for an opcode that is not one of them.
bool ApplyStringOpcode(const EFI_IFR_OP_HEADER* op, ValueStack& stack);

}  // namespace orvo
