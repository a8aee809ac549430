// What a question's opcode and scope say about it: flags, refresh and defaults.
#pragma once

#include "engine/forms/ifr.h"
#include "engine/setup_data/records.h"

namespace orvo {

// Fills in the control, whose handle, opcode and condition are set.
void ReadQuestionDetails(SetupControl& question);

// The bytes that the question stores, as far as they can be told without evaluating a condition.
size_t DeclaredWidth(const ifr::Opcode* question);

SetupControlType GetCheckboxControlType(const ifr::Opcode* checkbox);

}  // namespace orvo
