#include "engine/passwords/password_hash.h"

#include <bearssl.h>

#include <algorithm>
#include <array>

#include "generated/settings.h"
#include "runtime/library_guard.h"

namespace orvo {
namespace {

// Enough to make guessing slow from a copy of the flash, few enough for a prompt under software emulation: each round
// is two SHA-256 blocks.
constexpr uint32_t kRounds = 1000;

using Block = std::array<uint8_t, br_sha256_SIZE>;

Block Hmac(const br_hmac_key_context& key, ByteSpan message) {
  Block out;
  const LibraryGuard guard;
  br_hmac_context context;
  br_hmac_init(&context, &key, 0);
  br_hmac_update(&context, message.data(), message.size());
  br_hmac_out(&context, out.data());
  return out;
}

// T_i of RFC 8018, section 5.2.
Block DeriveBlock(const br_hmac_key_context& key, uint32_t index) {
  const AsciiView salt = settings::kPasswordSalt;
  Bytes first(salt.begin(), salt.end());
  for (const int shift : {24, 16, 8, 0}) first.push_back(static_cast<uint8_t>(index >> shift));
  Block round = Hmac(key, first);
  Block result = round;
  for (uint32_t count = 1; count < kRounds; ++count) {
    round = Hmac(key, round);
    for (size_t position = 0; position < result.size(); ++position) result[position] ^= round[position];
  }
  SecureWipe(round);
  return result;
}

}  // namespace

void DerivePasswordKey(StringView text, std::span<uint8_t> key) {
  br_hmac_key_context password;
  {
    const LibraryGuard guard;
    br_hmac_key_init(&password, &br_sha256_vtable, text.data(), text.size() * sizeof(char16_t));
  }
  for (size_t done = 0, index = 1; done < key.size(); done += br_sha256_SIZE, ++index) {
    Block block = DeriveBlock(password, static_cast<uint32_t>(index));
    std::copy_n(block.begin(), std::min(block.size(), key.size() - done), key.begin() + static_cast<ptrdiff_t>(done));
    SecureWipe(block);
  }
  SecureWipe(AsMutableBytes(password));
  if (IsAllZero(key)) key[0] = 1;
}

}  // namespace orvo
