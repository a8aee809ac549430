// SHA-256 (FIPS 180-4) of data that comes in pieces.
#pragma once

#include <bearssl/bearssl_hash.h>

#include <array>
#include <initializer_list>

#include "base/bytes.h"
#include "runtime/library_guard.h"

namespace orvo {

inline std::array<uint8_t, br_sha256_SIZE> Sha256(std::initializer_list<ByteSpan> pieces) {
  const LibraryGuard guard;
  br_sha256_context context;
  std::array<uint8_t, br_sha256_SIZE> digest;
  br_sha256_init(&context);
  for (const ByteSpan piece : pieces) br_sha256_update(&context, piece.data(), piece.size());
  br_sha256_out(&context, digest.data());
  SecureWipe(AsMutableBytes(context));  // It still holds the last block, which may be a password.
  return digest;
}

}  // namespace orvo
