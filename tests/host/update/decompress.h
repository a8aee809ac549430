// A Decompress protocol for tests. Its "standard compression" is a 32-bit size followed by the bytes, inverted.
#pragma once

#include "base/bytes.h"
#include "base/protocols.h"
#include "uefi/decompress.h"

namespace orvo::test {

// Installs a protocol whose two calls go in order: GetInfo reads the size from the header, then
// Decompress inverts the bytes behind it into the caller's buffer. The source 3, 0, 0, 0, FE, FD,
// FC gives 1, 2, 3.
inline void InstallDecompress() {
  struct Decoder {
    static EFI_STATUS EFIAPI GetInfo(EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t sourceSize, uint32_t* size,
                                     uint32_t* scratchSize) {
      if (sourceSize < sizeof(uint32_t)) return EFI_INVALID_PARAMETER;
      *size = *LoadAt<uint32_t>(BytesAt(source, sourceSize));
      *scratchSize = 1;
      return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Decompress(EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t sourceSize,
                                        void* destination, uint32_t size, void*, uint32_t) {
      // Needs a source that GetInfo has accepted, since a subspan must not start past the end.
      const ByteSpan packed = BytesAt(source, sourceSize).subspan(sizeof(uint32_t));
      if (packed.size() != size) return EFI_INVALID_PARAMETER;
      for (size_t index = 0; index < size; ++index) static_cast<uint8_t*>(destination)[index] = ~packed[index];
      return EFI_SUCCESS;
    }
  };
  // Static, so that the protocol outlives this call.
  static EFI_DECOMPRESS_PROTOCOL protocol{Decoder::GetInfo, Decoder::Decompress};
  InstallOnNewHandle(protocol);
}

}  // namespace orvo::test
