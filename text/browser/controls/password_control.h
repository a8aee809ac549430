// A PASSWORD question: asks for the current password, then twice for the new one.
#pragma once

#include "generated/string_ids.h"
#include "text/browser/controls/question_control.h"

namespace orvo {

class PasswordControl : public QuestionControl {
 public:
  using QuestionControl::QuestionControl;

  bool HandleAction(ActionRecord& action) override;

 private:
  class Secret;

  bool IsDrivePassword() const { return record_->variable == VariableIndex::DriveSecurity; }
  bool IsSet() const;
  bool Ask(Str title, Secret& answer) const;
  bool VerifyCurrent() const;
  // Also takes a field of an earlier version.
  bool IsCurrentRight(StringView text) const;
  bool AskForNew(bool wasSet, Secret& password) const;
  void Store(StringView password);
};

// The bytes that the question stores for a password.
Bytes ToStoredPassword(const SetupControl& control, StringView text);

}  // namespace orvo
