#include "update/image/authentication.h"

#include <bearssl.h>

#include <array>

#include "base/debug.h"
#include "base/firmware_files.h"
#include "runtime/library_guard.h"
#include "uefi/board/flash.h"

namespace orvo {
namespace {

using Digest = std::array<uint8_t, br_sha256_SIZE>;

Digest Sha256(ByteSpan bytes) {
  constexpr size_t kChunkSize = 64 * kKiB;  // Hashed between two chances for the timer interrupt.
  br_sha256_context context;
  Digest digest;
  {
    const LibraryGuard guard;
    br_sha256_init(&context);
  }
  for (ByteReader reader(bytes); !reader.AtEnd();) {
    const ByteSpan chunk = reader.Take(std::min(kChunkSize, reader.Remaining()));
    const LibraryGuard guard;
    br_sha256_update(&context, chunk.data(), chunk.size());
  }
  const LibraryGuard guard;
  br_sha256_out(&context, digest.data());
  return digest;
}

// The digest that the signature vouches for, or nothing when the key did not make it.
std::optional<Digest> SignedDigest(ByteSpan signature, UpdateKey key) {
  const br_rsa_public_key publicKey{key.modulus, sizeof(key.modulus), key.exponent, sizeof(key.exponent)};
  Digest digest;
  const LibraryGuard guard;
  const bool valid = br_rsa_i31_pkcs1_vrfy(signature.data(), signature.size(), BR_HASH_OID_SHA256, digest.size(),
                                           &publicKey, digest.data());
  return valid ? std::optional(digest) : std::nullopt;
}

}  // namespace

EFI_STATUS AuthenticateUpdateImage(ByteSpan image) {
  constexpr size_t kSignatureSize = sizeof(UpdateKey::modulus);
  const std::optional<UpdateKey> key = LoadAt<UpdateKey>(ReadFirmwareSection(UpdateKey::kFile));
  if (key && image.size() > kSignatureSize &&
      SignedDigest(image.last(kSignatureSize), *key) == Sha256(image.first(image.size() - kSignatureSize))) {
    return EFI_SUCCESS;
  }
  DebugPrint("Update refused: %a\n", key ? "not signed by the board's key" : "the board has no key");
  return EFI_SECURITY_VIOLATION;
}

}  // namespace orvo
