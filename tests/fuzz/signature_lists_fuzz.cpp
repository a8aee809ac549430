// The signature lists of the secure-boot key variables.
#include <cstdlib>

#include "engine/security/signature_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto lists = orvo::ValidateSignatureLists({data, size})) {
    for (const orvo::SignatureList& list : *lists) {
      const orvo::ByteSpan key = list.firstSignature;
      // The offset must lie inside the input even for an empty key, whose pointer is not checked.
      if (list.offset >= size || (!key.empty() && key.data() + key.size() > data + size)) std::abort();
    }
  }
  return 0;
}
