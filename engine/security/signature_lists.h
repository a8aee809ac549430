// The checked reader of the signature lists in a secure-boot key variable (UEFI 2.10, section 32.4.1).
#pragma once

#include "base/bytes.h"
#include "uefi/types.h"

namespace orvo {

struct SignatureList {
  size_t offset;
  EFI_GUID type;
  size_t signatureCount;
  ByteSpan firstSignature;  // Without its owner; empty when it is not all there.

  bool HoldsPublicKeys() const;
};

// The lists up to the first that does not fit. Nothing when there is none, or when one that fits is not acceptable.
std::optional<std::vector<SignatureList>> ValidateSignatureLists(ByteSpan variable);

}  // namespace orvo
