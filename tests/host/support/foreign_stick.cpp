/*
 * Installs a partition handle whose Block I/O is served from memory: block 0 gives the boot sector
 * that the constructor filled, and the others read as zeros. The protocol struct is a base of the
 * stick, so the read callback finds its object by a downcast. The firmware is given a reference to
 * the stick itself, which therefore stays where it is and takes the protocol off the handle when
 * it dies.
 */
#include "tests/host/support/foreign_stick.h"

#include <algorithm>

#include "base/protocols.h"
#include "tests/fake/firmware.h"

namespace orvo::test {
namespace {

constexpr uint32_t kBlockSize = 512;
constexpr size_t kNameOffset = 3;

EFI_STATUS EFIAPI ReadBootSector(EFI_BLOCK_IO_PROTOCOL* self, uint32_t, EFI_LBA lba, size_t size, void* data) {
  const auto* stick = static_cast<ForeignStick*>(self);
  if (size % kBlockSize) return EFI_BAD_BUFFER_SIZE;
  std::fill_n(static_cast<uint8_t*>(data), size, 0);
  if (lba == 0) std::copy(stick->bootSector.begin(), stick->bootSector.end(), static_cast<uint8_t*>(data));
  return EFI_SUCCESS;
}

DevicePath StickPath(uint8_t usbPort) {
  // Its Header stays zero, since StickPath appends only the bytes that follow it.
  const HARDDRIVE_DEVICE_PATH partition{.PartitionNumber = 1, .MBRType = 1, .SignatureType = 1};
  return DevicePath()
      .Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, Bytes{0, 0x14})
      .Append(MESSAGING_DEVICE_PATH, MSG_USB_DP, Bytes{usbPort, 0})
      .Append(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, ToBytes(AsBytes(partition).subspan(sizeof(partition.Header))));
}

}  // namespace

// The base stores the address of `media` before that member is initialised, so nothing may read
// through it until the body runs. LastBlock 0xFFFF makes 65536 blocks of 512 bytes, or 32 MiB.
ForeignStick::ForeignStick(AsciiView name, uint8_t usbPort)
    : EFI_BLOCK_IO_PROTOCOL{.Media = &media, .ReadBlocks = ReadBootSector},
      bootSector(kBlockSize),
      partition(fake::InstallDevicePath(StickPath(usbPort))),
      media{.MediaPresent = true, .LogicalPartition = true, .BlockSize = kBlockSize, .LastBlock = 0xFFFF} {
  bootSector[0] = 0xEB;
  std::copy(name.begin(), name.end(), bootSector.begin() + kNameOffset);
  Install(partition, static_cast<EFI_BLOCK_IO_PROTOCOL&>(*this));
}

ForeignStick::~ForeignStick() { Uninstall(partition, static_cast<EFI_BLOCK_IO_PROTOCOL&>(*this)); }

}  // namespace orvo::test
