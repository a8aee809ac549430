#include "update/image/lzma.h"

// Debian ships the SDK as source. Compiled here, with our options, it needs no LibraryGuard.
#include <lzma/LzmaDec.c>  // NOLINT(bugprone-suspicious-include)

namespace orvo {
namespace {

constexpr size_t kScratchSize = 64 * kKiB;

// The decoder makes one allocation, for its probability tables.
struct Scratch : ISzAlloc {
  Buffer memory = Buffer::Allocate(kScratchSize);

  Scratch() {
    Alloc = [](void* self, size_t size) -> void* {
      const Buffer& memory = static_cast<Scratch*>(static_cast<ISzAlloc*>(self))->memory;
      return size <= memory.size() ? memory.data() : nullptr;
    };
    Free = [](void*, void*) {};
  }
};

}  // namespace

EFI_STATUS DecodeLzma(ByteSpan packed, size_t sizeLimit, Buffer& unpacked) {
  ByteReader reader(packed);
  const ByteSpan properties = reader.Take(LZMA_PROPS_SIZE);
  const uint64_t size = reader.U64();
  if (reader.AtEnd()) return EFI_INVALID_PARAMETER;
  if (size > sizeLimit) return EFI_BAD_BUFFER_SIZE;

  Scratch scratch;
  unpacked = Buffer::AllocateUninitialized(size);
  if (!scratch.memory || !unpacked) return EFI_OUT_OF_RESOURCES;
  SizeT written = size;
  SizeT consumed = reader.Remaining();
  ELzmaStatus end;
  const SRes result = LzmaDecode(unpacked.data(), &written, reader.Rest().data(), &consumed, properties.data(),
                                 LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &end, &scratch);
  return result == SZ_OK && written == size ? EFI_SUCCESS : EFI_VOLUME_CORRUPTED;
}

}  // namespace orvo
