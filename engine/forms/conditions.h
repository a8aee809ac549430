// Whether a control is shown, grayed out or hidden, the validation checks of the forms, and the conditions that mark a
// control as one of setup's special items.
#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "base/strings.h"
#include "engine/setup_data/records.h"
#include "uefi/hii_ifr.h"

namespace orvo {

enum class ControlConditionState : uint8_t {
  Normal = 0,
  Suppressed = 1,
  GrayedOut = 3,
  Inconsistent = 4,
  NoSubmit = 5,
  Warning = 6,  // the control is a WARNING_IF statement whose expression holds
};

ControlConditionState EvaluateControlCondition(const SetupControl& control);

// The state of `opcode` under the conditions from `condition` on, evaluated on behalf of `control`.
ControlConditionState EvaluateConditionAt(const SetupControl& control, const EFI_IFR_OP_HEADER* condition,
                                          const EFI_IFR_OP_HEADER* opcode);

// True, after showing its error, when an INCONSISTENT_IF of the page, of the question, of any page, or a NO_SUBMIT_IF
// of the page or of any page holds. Checks hold wherever their questions stand, unless a DISABLE_IF takes the question
// out of the form.
bool CheckPageInconsistency(const SetupPage& page);
// The same without a word to the user.
bool IsPageInconsistent(const SetupPage& page);
bool CheckQuestionInconsistency(const SetupControl& question);

// The first WARNING_IF of the question that holds: its text, and how long it is shown (UEFI 2.10, EFI_IFR_WARNING_IF).
struct QuestionWarning {
  String text;
  uint8_t timeoutSeconds = 0;  // 0 until the user acknowledges it
};
std::optional<QuestionWarning> FindQuestionWarning(const SetupControl& question);
bool CheckInconsistency();
bool CheckPageNoSubmit(const SetupPage& page);
bool CheckNoSubmit();

// The value of the expression in the question's first DEFAULT, at the question's width; empty when there is none.
Bytes EvaluateDefaultExpression(const SetupControl& control);

inline constexpr uint16_t kNotSpecial = 0xFFFE;
inline constexpr uint16_t kSpecialTemplate = 0xFFFF;  // the control is repeated once for each entry of a list

struct SpecialCondition {
  uint16_t value = kNotSpecial;  // the constant compared with
  const SpecialVariable* record = nullptr;
  VariableIndex variable = VariableIndex::Setup;
  const EFI_IFR_OP_HEADER* comparison = nullptr;  // the EQ_ID_VAL or EQ_ID_VAL_LIST
};

// The first condition around the control that compares a question of a special variable.
SpecialCondition FindConditionSpecialVariable(const SetupControl& control);
inline uint16_t GetSpecialConditionValue(const SetupControl& control) {
  return FindConditionSpecialVariable(control).value;
}

// The constant of the EQ_ID_VAL of the innermost SUPPRESS_IF around the control; -1 when there is none.
int32_t GetSuppressCompareValue(const SetupControl& control);

// An ACTION under a SUPPRESS_IF that compares with this value is refreshed by a periodic callback.
inline constexpr int32_t kPeriodicActionMark = 11;

}  // namespace orvo
