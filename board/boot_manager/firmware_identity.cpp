// The boot manager fills the system table's FirmwareVendor and FirmwareRevision (UEFI 2.10, section 4.3) and renews
// the table's CRC, as the header of any UEFI table must be kept (section 4.2).
#include "board/boot_manager/firmware_identity.h"

#include "base/debug.h"
#include "base/release.h"
#include "generated/settings.h"
#include "runtime/image.h"

namespace orvo {
namespace {

// Operating systems read the vendor after the boot services are gone, so it lies in runtime memory.
const char16_t* RuntimeCopy(StringView text) {
  const size_t size = (text.size() + 1) * sizeof(char16_t);
  void* block = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiRuntimeServicesData, size, &block))) return nullptr;
  auto* copy = static_cast<char16_t*>(block);
  std::copy(text.begin(), text.end(), copy);
  copy[text.size()] = u'\0';
  return copy;
}

}  // namespace

void PublishFirmwareIdentity() {
  const char16_t* vendor = RuntimeCopy(settings::kFirmwareVendor);
  if (!vendor) return;
  gST->FirmwareVendor = vendor;
  gST->FirmwareRevision = BiosVersion();
  gST->Hdr.CRC32 = 0;
  uint32_t crc = 0;
  gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &crc);
  gST->Hdr.CRC32 = crc;
  DebugPrint("boot manager: firmware %s, revision %d, system table at %p\n", vendor, gST->FirmwareRevision, gST);
}

}  // namespace orvo
