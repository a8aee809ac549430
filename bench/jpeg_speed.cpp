// Decodes a JPEG file once, as djpeg does, for bench/jpeg.py: the decoder built on its own, with the firmware's code
// generation options.
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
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

// The firmware's memory is mapped already, by pages of 2 MiB. Fresh memory of a process on this host costs a page
// fault for every 4 KiB instead (3 to 4 us each in a virtual machine, so 7 to 8 ms for a 1920 x 1080 picture, two
// fifths of the program's time, and more the more other processes take memory), which djpeg, writing rows to a file,
// never pays.
// So the host's heap takes a picture's memory in pages of 2 MiB; the kernel still clears them, on our time.
// bench/jpeg.py measures it in small pages too.
constexpr size_t kLargePage = size_t{2} << 20;
bool gSmallPages = false;

}  // namespace

// The heap that buffers take their memory from, in the firmware setup's own: here the host's.
void* orvo::AllocateHeapBlock(size_t size) {
  if (gSmallPages || size < kLargePage) return std::malloc(size);
  void* block = std::aligned_alloc(kLargePage, (size + kLargePage - 1) / kLargePage * kLargePage);
  if (block) madvise(block, size, MADV_HUGEPAGE);
  return block;
}
void orvo::FreeHeapBlock(void* block) { std::free(block); }

// jpeg_speed [--small-pages] FILE
int main(int argc, char** argv) {
  gSmallPages = argc == 3 && std::string_view(argv[1]) == "--small-pages";
  if (argc != 2 + gSmallPages) return 2;
  // The whole file in memory, as the firmware hands it over, read at once.
  FILE* input = std::fopen(argv[argc - 1], "rb");
  if (!input || std::fseek(input, 0, SEEK_END) != 0) return 2;
  std::vector<uint8_t> file(static_cast<size_t>(std::ftell(input)));
  std::rewind(input);
  if (std::fread(file.data(), 1, file.size(), input) != file.size()) return 2;
  std::fclose(input);

  EFI_BOOT_SERVICES services{};
  services.AllocatePool = AllocatePool;
  services.FreePool = FreePool;
  orvo::gBS = &services;
  orvo::BltBuffer picture;
  return EFI_ERROR(orvo::JpegToBltBuffer(file, picture)) ? 1 : 0;
}
