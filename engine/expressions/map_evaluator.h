// The smaller evaluator for the READ, WRITE and DEFAULT expressions of the questions of a standard form map.
#pragma once

#include "engine/expressions/value.h"
#include "engine/setup_data/records.h"

namespace orvo {

// The expression is `first` with its scope. The result is of type UNDEFINED when there is none.
ExpressionValue EvaluateMapExpression(const EFI_IFR_OP_HEADER* first, const SetupControl& control);

}  // namespace orvo
