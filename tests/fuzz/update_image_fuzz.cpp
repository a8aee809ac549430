// The search for the flash driver: capsule header, volumes, files, sections and decompression; and the look at the
// volume headers of a refused image.
#include <cstdlib>

#include "tests/host/update/decompress.h"
#include "uefi/board/flash.h"
#include "uefi/firmware_volume.h"
#include "update/image/volume_walk.h"

namespace orvo {
namespace {

decltype(EFI_BOOT_SERVICES::LocateProtocol) realLocate = nullptr;

// A GUID-defined section can name any protocol as its extractor. The platform has none, and only signed images get
// here.
EFI_STATUS EFIAPI LocateOnlyDecoder(const EFI_GUID* guid, void* registration, void** interface) {
  return guid == &EFI_DECOMPRESS_PROTOCOL::kGuid ? realLocate(guid, registration, interface) : EFI_NOT_FOUND;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!realLocate) {
    test::InstallDecompress();
    realLocate = std::exchange(gBS->LocateProtocol, LocateOnlyDecoder);
  }
  HoldsFirmwareVolume({data, size});
  VolumeWalk walk;
  const auto program = walk.FindFfsSection(SkipCapsuleHeader({data, size}), kFlashDriverFile, EFI_SECTION_PE32);
  if (program && !SameBytes(ToBytes(*program), *program)) std::abort();  // Reads every byte of it.
  return 0;
}

}  // namespace orvo
