// The stored form of a setup password: PBKDF2 with HMAC-SHA-256 (RFC 8018), keyed with the board's salt.
#pragma once

#include <span>

#include "base/bytes.h"

namespace orvo {

// Fills `key` with the key derived from `text`, which the caller has upper-cased. The result is never all zeros, which
// would mean "no password".
void DerivePasswordKey(StringView text, std::span<uint8_t> key);

}  // namespace orvo
