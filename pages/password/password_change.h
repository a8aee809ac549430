// One attempt to set, change or clear the password of a question: what was typed, the checks, and the commit.
#pragma once

#include "engine/passwords/secret_text.h"
#include "engine/setup_data/records.h"

namespace orvo {

enum class PasswordResult {
  Committed,
  ClearWanted,  // The current password is right and no new one was typed.
  Invalid,      // The new texts differ or have the wrong length, or the current password is missing.
  WrongCurrent,
  DriveRefused,
  Inconsistent,  // A check of the question's driver refused it, and has said why.
};

class PasswordChange {
 public:
  explicit PasswordChange(const SetupControl& question);

  bool NeedsCurrentPassword() const;
  PasswordResult CheckAndCommit();

  // An empty text clears the password.
  PasswordResult Commit(StringView text) const;

  SecretText current;
  SecretText chosen;
  SecretText confirmation;

 private:
  bool IsOfDrive() const { return question_.variable == VariableIndex::DriveSecurity; }
  Bytes StoredForm(StringView text) const;
  PasswordResult Store(StringView text) const;
  bool IsCurrentRight() const;

  const SetupControl& question_;
};

}  // namespace orvo
