// Decodes a JPEG file once, as djpeg does, for bench/jpeg.py: the decoder built on its own, at the firmware's -O2.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/image/jpeg.h"
#include "runtime/heap.h"
#include "runtime/image.h"

namespace {

EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE, size_t size, void** block) {
  *block = std::malloc(size);
  return *block ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI FreePool(void* block) {
  std::free(block);
  return EFI_SUCCESS;
}

}  // namespace

// The heap that buffers take their memory from, in the firmware setup's own: here the host's.
void* orvo::AllocateHeapBlock(size_t size) { return std::malloc(size); }
void orvo::FreeHeapBlock(void* block) { std::free(block); }

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* input = std::fopen(argv[1], "rb");
  if (!input) return 2;
  std::vector<uint8_t> file;
  uint8_t chunk[1 << 16];
  for (size_t count; (count = std::fread(chunk, 1, sizeof chunk, input)) != 0;)
    file.insert(file.end(), chunk, chunk + count);
  std::fclose(input);

  EFI_BOOT_SERVICES services{};
  services.AllocatePool = AllocatePool;
  services.FreePool = FreePool;
  orvo::gBS = &services;
  orvo::BltBuffer picture;
  return EFI_ERROR(orvo::JpegToBltBuffer(file, picture)) ? 1 : 0;
}
