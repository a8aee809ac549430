// The drawing, focus and reporting that all question controls share.
#include "text/browser/controls/question_control.h"

#include <algorithm>

#include "engine/forms/callbacks.h"
#include "engine/forms/page_commit.h"
#include "engine/forms/question.h"
#include "engine/strings/hii_strings.h"
#include "text/browser/application.h"
#include "text/browser/layout.h"
#include "text/popups/message_box.h"
#include "text/screen/metrics.h"
#include "text/screen/wrapping.h"

namespace orvo {

QuestionControl::QuestionControl(const SetupControl& record)
    : TextControlBase(record), reportsToDriver_(record.interactive) {}

bool QuestionControl::SetFocus(bool focused) {
  if (focused && Condition() != ControlConditionState::Normal) return false;
  focused_ = focused;
  return true;
}

String QuestionControl::Prompt() const { return GetHiiString(record_->hiiHandle, record_->promptToken); }

TextRect QuestionControl::PromptArea() const {
  return {bounds_.column, bounds_.row, CurrentTextLayout().promptColumnWidth - TextLayout::kPromptMargin,
          bounds_.height};
}

TextRect QuestionControl::ValueArea() const {
  const size_t indent = CurrentTextLayout().promptColumnWidth;
  return {bounds_.column + indent, bounds_.row, Remaining(bounds_.width, indent), bounds_.height};
}

TextAttribute QuestionControl::GrayedOr(TextAttribute normal, TextAttribute focused) const {
  if (Condition() == ControlConditionState::GrayedOut) return attribute::kDarkGray | colors_.questionBackground;
  return focused_ ? focused | colors_.focusedBackground : normal | colors_.questionBackground;
}

TextAttribute QuestionControl::PromptColors() const {
  return GrayedOr(colors_.questionForeground, colors_.focusedForeground);
}

TextAttribute QuestionControl::ValueColors() const {
  return GrayedOr(colors_.valueForeground, colors_.focusedValueForeground);
}

size_t QuestionControl::GetHeight() {
  const std::optional<String> value = ValueText();
  return std::max({size_t{1}, WrapText(Prompt(), value ? PromptArea().width : bounds_.width).size(),
                   WrapText(value.value_or(u""), ValueArea().width).size()});
}

void QuestionControl::DrawTextIn(const TextRect& area, StringView text, TextAttribute attribute) {
  if (area.height > 1 || GetStringDisplayWidth(text) <= area.width) {
    DrawWrappedText(area, text, attribute);
  } else {
    DrawTextAt(area.column, area.row, Ellipsize(text, area.width), attribute);
  }
}

void QuestionControl::Draw() {
  if (!IsShown()) return;
  const std::optional<String> value = ValueText();
  DrawTextIn(value ? PromptArea() : bounds_, Prompt(), PromptColors());
  if (value) DrawTextIn(ValueArea(), *value, ValueColors());
  MarkDirty();
}

bool QuestionControl::IsActivation(const ActionRecord& action) const {
  return focused_ && (action.IsKey() || action.IsPointerIn(bounds_)) && action.Action() == SetupAction::Enter;
}

bool QuestionControl::RefreshOnTick() {
  if (editing_ || IsCurrentPageEditing() || !RefreshIsDue()) return false;
  RefreshQuestionValue(*record_);
  return true;
}

void QuestionControl::Report(const ControlCallbackRecord& record) const {
  if (callback_) callback_(*record_, record);
}

bool QuestionControl::AskDriver() const {
  if (!reportsToDriver_) return true;
  const EFI_STATUS status = InvokeQuestionCallback(*record_, record_->questionId, EngineAction::Change);
  return !EFI_ERROR(status) || status == EFI_UNSUPPORTED;
}

bool QuestionControl::Commit(ByteSpan value) {
  SnapshotQuestionValue(&*record_);
  Report(ValueRecord{record_->variable, GetQuestionVarOffset(*record_), value});
  return AskDriver();
}

bool QuestionControl::CommitNumber(uint64_t value) {
  return Commit(AsBytes(value).first(std::min(GetQuestionWidth(record_->opcode), sizeof value)));
}

void ShowInvalidInputRange() { RunMessageBox(Str::Error, Str::InvalidInputRange); }

}  // namespace orvo
