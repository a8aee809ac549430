// Links, texts and buttons of the text forms browser.
#include "text/browser/controls/statement_controls.h"

#include "engine/engine.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/ifr.h"
#include "engine/forms/page_commit.h"
#include "engine/forms/question.h"
#include "engine/strings/hii_strings.h"
#include "text/browser/layout.h"
#include "text/browser/special_items.h"

namespace orvo {

void SubmenuControl::Draw() {
  if (!IsShown()) return;
  DrawGlyphAt(Remaining(bounds_.column, TextLayout::kControlMargin), bounds_.row, glyph::kRight, PromptColors());
  QuestionControl::Draw();
}

bool SubmenuControl::HandleAction(ActionRecord& action) {
  if (action.IsTick()) return RefreshIsDue();
  if (!IsActivation(action)) return false;
  SnapshotQuestionValue(nullptr);
  Report(PageRecord{record_->destinationPage});
  if (AskDriver()) {
    HandleSpecialControlAction(*record_);
  } else {
    Report(PageRecord{record_->pageNumber});
  }
  return true;
}

String TextItemControl::Prompt() const {
  const String prompt = QuestionControl::Prompt();
  return prompt == kSeparatorPrompt ? String(bounds_.width, glyph::kHorizontal) : prompt;
}

std::optional<String> TextItemControl::ValueText() {
  String text = GetHiiString(record_->hiiHandle, GetTextTwoToken(record_->opcode));
  return Trim(text).empty() ? std::nullopt : std::optional(std::move(text));
}

bool ActionControl::HandleAction(ActionRecord& action) {
  const SetupControl& question = *record_;
  if (action.IsTick()) {
    if (!RefreshIsDue()) return false;
    if (question.interactive && GetSuppressCompareValue(question) == kPeriodicActionMark) {
      SendActionRefreshCallback(question, question.questionId);
    }
    return true;
  }

  if (!IsActivation(action)) return false;
  gEngine.resetRequired |= question.resetRequired;
  RouteActionQuestionConfig(question);
  SnapshotQuestionValue(nullptr);
  AskDriver();
  return true;
}

bool ResetButtonControl::HandleAction(ActionRecord& action) {
  const EFI_IFR_OP_HEADER* opcode = record_->opcode;
  if (!focused_ || action.Action() != SetupAction::Enter || opcode->OpCode != EFI_IFR_RESET_BUTTON_OP) return false;
  ApplyDefaultStore(*record_, ifr::Read<EFI_IFR_RESET_BUTTON>(opcode).DefaultId);
  return true;
}

}  // namespace orvo
