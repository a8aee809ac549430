// Evaluates the IFR expression of a condition or of a default, over the values in the variable cache.
#pragma once

#include "engine/expressions/value.h"
#include "engine/setup_data/records.h"

namespace orvo {

// `scope` is a condition, a check, a VALUE, a READ, a WRITE or a RULE; any other opcode, and any failure, leaves a
// result of type OTHER. The expression ends at the first opcode that cannot be part of one. Questions are looked up
// from the control's page, varstores (GET and SET) among those of its formset.
EFI_STATUS EvaluateExpression(const SetupControl& control, const EFI_IFR_OP_HEADER* scope, ExpressionValue& result);

// The same for the READ, WRITE and DEFAULT's VALUE of a question of a standard form map: UNDEFINED when there is no
// value to take over.
ExpressionValue EvaluateMapExpression(const EFI_IFR_OP_HEADER* scope, const SetupControl& control);

}  // namespace orvo
