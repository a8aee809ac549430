// Range checking and stepping of numeric questions.
#include "text/browser/controls/numeric_control.h"

#include <algorithm>

#include "engine/forms/question.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

TextNumberBase BaseOf(const EFI_IFR_OP_HEADER* opcode) {
  if (opcode->OpCode != EFI_IFR_NUMERIC_OP) return TextNumberBase::Hexadecimal;
  const uint8_t display = GetQuestionDisplay(opcode);
  if (display == EFI_IFR_DISPLAY_INT_DEC) return TextNumberBase::Signed;
  return display == EFI_IFR_DISPLAY_UINT_DEC ? TextNumberBase::Unsigned : TextNumberBase::Hexadecimal;
}

}  // namespace

constinit TextMethodTable<NumericControl> NumericControl::methods = kDefaultMethods();

NumericControl::NumericControl(const SetupControl& record)
    : EditBoxControl(record),
      width_(std::clamp<size_t>(GetQuestionWidth(record.opcode), 1, sizeof(uint64_t))),
      base_(BaseOf(record.opcode)),
      minimum_(Extend(GetQuestionMinimum(record.opcode))),
      maximum_(Extend(GetQuestionMaximum(record.opcode))),
      step_(GetQuestionStep(record.opcode)) {
  text_ = FormatNumericValue(ShownValue(), base_);
}

WideNumber NumericControl::Extend(uint64_t stored) const {
  if (base_ != TextNumberBase::Signed) return stored;
  const size_t unusedBits = 8 * (sizeof stored - width_);
  return static_cast<int64_t>(stored << unusedBits) >> unusedBits;
}

// A stored value that is out of range gives way to the default.
WideNumber NumericControl::ShownValue() const {
  WideNumber value = Extend(ReadQuestionNumber(*record_));
  if (!InRange(value)) {
    uint64_t standard = 0;
    GetVariableValue(record_->variable, GetQuestionVarOffset(*record_), AsMutableBytes(standard).first(width_), true);
    value = Extend(standard);
  }
  return std::max(minimum_, std::min(value, maximum_));
}

void NumericControl::DrawValue() {
  if (!editing_) text_ = FormatNumericValue(ShownValue(), base_);
  EditBoxControl::Draw();
}

void NumericControl::CommitText() {
  const std::optional<WideNumber> value = text_.empty() || text_ == u"-" ? minimum_ : ParseNumber(text_, base_);
  if (value && InRange(*value)) {
    editing_ = false;
    CommitNumber(static_cast<uint64_t>(*value));
  } else {
    ShowInvalidInputRange();
    AbandonEdit();
  }
}

bool NumericControl::Step(bool up) {
  if (step_ == 0) return false;
  const WideNumber value = ShownValue() + (up ? WideNumber{step_} : -WideNumber{step_});
  if (InRange(value)) CommitNumber(static_cast<uint64_t>(value));
  return true;
}

bool NumericControl::Edit(ActionRecord& action) {
  if (action.IsTick()) return RefreshOnTick();
  if (!AcceptsEdits()) return false;
  if (IsActivation(action)) {
    CommitText();
    return true;
  }

  switch (const SetupAction key = action.KeyAction()) {
    case SetupAction::Plus:
    case SetupAction::Minus:
      if (!editing_) return Step(key == SetupAction::Plus);
      return base_ == TextNumberBase::Signed && key == SetupAction::Minus && text_.empty() && Append(u'-');
    case SetupAction::Letter:
    case SetupAction::Digit: return IsDigitOf(action.key.character, base_) && Append(action.key.character);
    case SetupAction::Backspace:
    case SetupAction::Escape: return EditBoxControl::HandleAction(action);
    default:
      if (editing_ && action.IsKey()) CommitText();
      return false;
  }
}

}  // namespace orvo
