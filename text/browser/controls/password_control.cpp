// The password dialog of the text forms browser.
#include "text/browser/controls/password_control.h"

#include "engine/forms/callbacks.h"
#include "engine/forms/question.h"
#include "engine/passwords/passwords.h"
#include "engine/security/drive_security.h"
#include "engine/strings/hii_strings.h"
#include "text/browser/controls/string_control.h"
#include "text/popups/message_box.h"
#include "text/popups/popup_edit.h"

namespace orvo {

class PasswordControl::Secret {
 public:
  ~Secret() { SecureWipe(text); }

  String text;
};

Bytes ToStoredPassword(const SetupControl& control, StringView text) {
  if (!IsEncodedPasswordQuestion(control)) return ToQuestionBytes(control, text);
  return EncodePassword(text, GetQuestionWidth(control.opcode));
}

bool PasswordControl::IsSet() const {
  return IsDrivePassword() ? !EFI_ERROR(VerifyHddPassword(*record_, std::nullopt)) : IsStringValueSet(*record_);
}

// False when the user cancelled.
bool PasswordControl::Ask(Str title, Secret& answer) const {
  TextPopupEdit edit(GetHiiString(title), GetQuestionMaximum(record_->opcode), true);
  if (!edit.RunModally()) return false;
  SecureWipe(answer.text);
  answer.text = edit.Text();
  if (IsDrivePassword() || record_->variable == VariableIndex::Passwords) UpperCaseAscii(answer.text);
  return true;
}

bool PasswordControl::VerifyCurrent() const {
  Secret current;
  if (!Ask(Str::EnterCurrentPassword, current)) return false;
  if (!IsCurrentRight(current.text)) {
    RunMessageBox(Str::Error, Str::InvalidPassword);
    return false;
  }
  return true;
}

bool PasswordControl::IsCurrentRight(StringView text) const {
  if (IsDrivePassword()) return !EFI_ERROR(VerifyHddPassword(*record_, text));
  const Bytes stored = ReadQuestionBytes(*record_, GetQuestionWidth(record_->opcode));
  if (IsEncodedPasswordQuestion(*record_)) return StoredPasswordMatches(stored, text);
  return stored == ToQuestionBytes(*record_, text);
}

// An empty password, once confirmed, clears the old one.
bool PasswordControl::AskForNew(bool wasSet, Secret& password) const {
  while (true) {
    if (!Ask(Str::CreateNewPassword, password)) return false;
    if (!password.text.empty()) break;
    if (!wasSet) return false;
    const CoveredScreen covered;
    if (RunMessageBox(Str::Warning, Str::ClearOldPassword, MessageBoxType::YesNo) == kFirstButton) return true;
  }
  if (!HasValidLength(*record_, password.text)) {
    ShowInvalidInputRange();
    return false;
  }

  Secret repeated;
  if (!Ask(Str::ConfirmNewPassword, repeated)) return false;
  if (repeated.text != password.text) RunMessageBox(Str::Error, Str::InvalidPassword);
  return repeated.text == password.text;
}

void PasswordControl::Store(StringView password) {
  SetPendingQuestionText(&*record_, password);
  SnapshotQuestionValue(&*record_);
  Report(PasswordRecord{record_->variable, GetQuestionVarOffset(*record_), password});
  if (IsDrivePassword()) RefreshHddSecurityVariable();
  AskDriver();
  SetPendingQuestionText(nullptr, {});
}

bool PasswordControl::HandleAction(ActionRecord& action) {
  if (!AcceptsEdits() || !IsActivation(action)) return false;
  const bool wasSet = IsSet();
  Secret password;
  if ((!wasSet || VerifyCurrent()) && AskForNew(wasSet, password)) Store(password.text);
  return true;
}

}  // namespace orvo
