// The user and administrator passwords, and the access level that they grant.
#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "uefi/board/password_variable.h"

namespace orvo {

// From the cache, else from the store; nothing when it does not have its exact size.
std::optional<PasswordVariable> ReadPasswordVariable();

struct PasswordState {
  bool userSet = false;
  bool administratorSet = false;
};

PasswordState GetPasswordState();

enum class AccessLevel : uint32_t { Unchecked = 0, User = 1, Administrator = 2 };

AccessLevel GetAccessLevel();

// Also tells the forms, through the SystemAccess variable.
void SetAccessLevel(AccessLevel level);

// The stored form of a password in a field of `size` bytes. An empty text gives zeros: no password.
Bytes EncodePassword(StringView text, size_t size);

// The default of the encoding hook; works in place: the upper-cased text becomes a key derived from it.
void EncodePasswordDefault(std::span<char16_t> field);

// Whether a stored field holds `text`, in any case. An empty field or text never matches.
bool StoredPasswordMatches(ByteSpan field, StringView text);

// Ask for a password when one guards booting, or setup. After three wrong answers they halt the machine.
// CheckBootPassword returns whether it asked.
bool CheckBootPassword();
void CheckSetupPassword();

// Forgets the access level, as at power-on.
void ResetPasswordsState();

}  // namespace orvo
