// Rewriting a control, for the rows that setup generates from a template. Copy the SetupControl and edit the copy:
// each edit first gives it IFR bytes of its own, so the template and earlier copies stay as they are. An edit moves
// the control's `opcode` and `condition` pointers.
#pragma once

#include <span>

#include "engine/forms/question.h"

namespace orvo {

// Moves the control into a private copy of its condition scopes and of its opcode with its scope.
void CopyControlConditionScope(SetupControl& control);

// These also set the control's own field.
void SetPromptToken(SetupControl& control, uint16_t token);
void SetHelpToken(SetupControl& control, uint16_t token);

void SetQuestionVarOffset(SetupControl& control, uint16_t offset);

// Sets the value that GetSpecialConditionValue answers.
void SetSpecialConditionValue(SetupControl& control, uint16_t value);

// Replaces everything in the question's scope by these options, which take the value type of its first option.
void ReplaceQuestionOptions(SetupControl& control, std::span<const QuestionOption> options);

// Whether two controls say the same, also when each has IFR bytes of its own: two copies made alike are the same.
bool IsSameControl(const SetupControl& a, const SetupControl& b);

}  // namespace orvo
