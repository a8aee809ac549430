// Edits string questions.
#include "text/browser/controls/string_control.h"

#include "engine/forms/question.h"
#include "text/popups/popup_edit.h"
#include "text/screen/color_escapes.h"

namespace orvo {

// Reads, edits and checks the text of a question. Activating the control opens a modal pop-up with
// the current text, and a result of valid length is padded to the question's width and committed.
bool IsStringValueSet(const SetupControl& control) { return !ReadQuestionText(control).empty(); }

bool HasValidLength(const SetupControl& control, StringView text) {
  // With limits of 3 and 10, an empty text or one of 3 to 10 characters passes, while 2 or 11
  // fail.
  return text.empty() ||
         (text.size() >= GetQuestionMinimum(control.opcode) && text.size() <= GetQuestionMaximum(control.opcode));
}

Bytes ToQuestionBytes(const SetupControl& control, StringView text) {
  // The size is in bytes, so a maximum of 10 characters gives 20. A text of full length leaves no
  // zero at the end.
  Bytes bytes(GetQuestionMaximum(control.opcode) * sizeof(char16_t));
  CopyBytes(bytes, ElementBytes(text));
  return bytes;
}

std::optional<String> StringControl::ValueText() { return ReadQuestionText(*record_); }

bool StringControl::HandleAction(ActionRecord& action) {
  if (action.IsTick()) return RefreshOnTick();
  if (!AcceptsEdits() || !IsActivation(action)) return false;

  TextPopupEdit edit(StripColorEscapes(Prompt()), GetQuestionMaximum(record_->opcode), false);
  edit.SetText(ReadQuestionText(*record_));
  // Leaving the pop-up without accepting still counts as handled, and the stored value stays as it
  // was.
  if (!edit.RunModally()) return true;
  if (HasValidLength(*record_, edit.Text())) {
    Commit(ToQuestionBytes(*record_, edit.Text()));
  } else {
    ShowInvalidInputRange();
  }
  return true;
}

}  // namespace orvo
