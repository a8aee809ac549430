// In-place typing.
#include "text/browser/controls/edit_box_control.h"

#include <algorithm>

#include "engine/forms/question.h"
#include "text/screen/metrics.h"

namespace orvo {
namespace {

// Three digits for each byte, which also leaves room for a sign except in a single byte ("-128").
size_t MaximumLengthFor(size_t width) { return std::max<size_t>(3 * width, 4); }

}  // namespace

EditBoxControl::EditBoxControl(const SetupControl& record)
    : QuestionControl(record), maximumLength_(MaximumLengthFor(GetQuestionWidth(record.opcode))) {}

bool EditBoxControl::SetFocus(bool focused) {
  if (!focused) AbandonEdit();
  return QuestionControl::SetFocus(focused);
}

std::optional<String> EditBoxControl::ValueText() {
  const bool masked = record_->opcode->OpCode == EFI_IFR_PASSWORD_OP;
  return String(CutToWidth(masked ? String(text_.size(), u'*') : text_, ValueArea().width));
}

void EditBoxControl::Draw() {
  if (!IsShown()) return;
  const TextRect field = ValueArea();
  const TextAttribute colors = editing_ ? EditColors() : ValueColors();
  DrawTextIn(PromptArea(), Prompt(), PromptColors());
  DrawTextAt(field.column, field.row, String(std::min(maximumLength_, field.width), u' '), colors);
  DrawTextAt(field.column, field.row, *EditBoxControl::ValueText(), colors);
  MarkDirty();
}

void EditBoxControl::BeginEdit() {
  if (!editing_) savedText_ = text_;
  editing_ = true;
}

bool EditBoxControl::AbandonEdit() {
  if (editing_) text_ = savedText_;
  return std::exchange(editing_, false);
}

bool EditBoxControl::Append(char16_t character) {
  if (editing_ && text_.size() >= maximumLength_) return false;
  const bool replaces = !editing_;
  BeginEdit();
  if (replaces) text_.clear();
  text_ += character;
  return true;
}

bool EditBoxControl::HandleAction(ActionRecord& action) {
  if (!action.IsKey()) return false;
  switch (action.Action()) {
    case SetupAction::Left:
    case SetupAction::Right: return editing_;
    case SetupAction::Up:
    case SetupAction::Down: AbandonEdit(); return false;
    case SetupAction::Enter:
      Report(ValueRecord{record_->variable, GetQuestionVarOffset(*record_), ElementBytes(text_)});
      editing_ = false;
      return true;
    case SetupAction::Backspace:
      if (text_.empty()) return false;
      BeginEdit();
      text_.pop_back();
      return true;
    case SetupAction::Escape: return AbandonEdit();
    default:
      return action.key.scanCode == SCAN_NULL && record_->type == SetupControlType::Numeric &&
             Append(action.key.character);
  }
}

}  // namespace orvo
