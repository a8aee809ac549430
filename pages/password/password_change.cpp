#include "pages/password/password_change.h"

#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/question.h"
#include "engine/passwords/passwords.h"
#include "engine/security/drive_security.h"
#include "engine/variables/cache.h"
#include "pages/forms/question_events.h"

namespace orvo {

PasswordChange::PasswordChange(const SetupControl& question)
    : current(GetQuestionMaximum(question.opcode)),
      chosen(current.MaximumLength()),
      confirmation(current.MaximumLength()),
      question_(question) {}

bool PasswordChange::NeedsCurrentPassword() const {
  if (IsOfDrive()) return !EFI_ERROR(VerifyHddPassword(question_, std::nullopt));
  return !IsAllZero(ReadQuestionBytes(question_, GetQuestionWidth(question_.opcode)));
}

PasswordResult PasswordChange::CheckAndCommit() {
  if (IsEncodedPasswordQuestion(question_)) {
    for (SecretText* text : {&current, &chosen, &confirmation}) UpperCaseAscii(text->Field());
  }
  const bool verified = !current.View().empty();
  if (verified && !IsCurrentRight()) return PasswordResult::WrongCurrent;
  if (!verified && NeedsCurrentPassword()) return PasswordResult::Invalid;
  if (chosen.View() != confirmation.View()) return PasswordResult::Invalid;

  // The minimum length is for passwords; it does not keep the user from having none.
  if (verified && chosen.View().empty()) return IsOfDrive() ? Commit({}) : PasswordResult::ClearWanted;
  if (chosen.View().size() < GetQuestionMinimum(question_.opcode)) return PasswordResult::Invalid;
  return Commit(chosen.View());
}

PasswordResult PasswordChange::Commit(StringView text) const {
  SnapshotQuestionValue(&question_);
  if (IsOfDrive()) {
    if (EFI_ERROR(SetHddPassword(question_, text))) return PasswordResult::DriveRefused;
    RefreshHddSecurityVariable();
  } else if (const PasswordResult stored = Store(text); stored != PasswordResult::Committed) {
    return stored;
  }
  SetPendingQuestionText(&question_, text);
  return IsChangeAccepted(question_) ? PasswordResult::Committed : PasswordResult::Invalid;
}

// A password that the question's own checks find inconsistent is taken back before its driver hears of it.
PasswordResult PasswordChange::Store(StringView text) const {
  const size_t offset = GetQuestionVarOffset(question_);
  Bytes old = ReadQuestionBytes(question_, GetQuestionWidth(question_.opcode));
  Bytes value = StoredForm(text);
  const EFI_STATUS status = SetVariableValue(question_.variable, offset, value);
  SecureWipe(value);
  PasswordResult result = EFI_ERROR(status) ? PasswordResult::Invalid : PasswordResult::Committed;
  if (result == PasswordResult::Committed && CheckQuestionInconsistency(question_)) {
    SetVariableValue(question_.variable, offset, old);
    SnapshotQuestionValue(nullptr);
    result = PasswordResult::Inconsistent;
  }
  SecureWipe(old);
  return result;
}

Bytes PasswordChange::StoredForm(StringView text) const {
  const size_t width = GetQuestionWidth(question_.opcode);
  if (IsEncodedPasswordQuestion(question_)) return EncodePassword(text, width);
  Bytes value(width);
  CopyBytes(value, ElementBytes(text));
  return value;
}

bool PasswordChange::IsCurrentRight() const {
  if (IsOfDrive()) return !EFI_ERROR(VerifyHddPassword(question_, current.View()));
  const Bytes stored = ReadQuestionBytes(question_, GetQuestionWidth(question_.opcode));
  if (IsEncodedPasswordQuestion(question_)) return StoredPasswordMatches(stored, current.View());
  return stored == StoredForm(current.View());
}

}  // namespace orvo
