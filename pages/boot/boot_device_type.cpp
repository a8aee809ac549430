// Tells the kinds of boot devices apart.
#include "pages/boot/boot_device_type.h"

#include "engine/boot/boot_options.h"
#include "uefi/legacy_bios.h"

namespace orvo {

// A legacy type of floppy, USB or CD-ROM settles the matter. Otherwise only a path that begins
// with a CD-ROM media node counts as optical; one that reaches it through other nodes is Other, as
// is an unknown option number.
BootDeviceType GetBootDeviceType(uint16_t optionNumber) {
  const BootOptionEntry* option = FindBootOption(optionNumber);
  if (!option) return BootDeviceType::Other;

  const auto legacyType = option->BbsDeviceType();
  if (legacyType == BBS_FLOPPY) return BootDeviceType::Floppy;
  if (legacyType == BBS_USB) return BootDeviceType::Usb;
  const auto first = option->devicePath.FirstNode();
  const bool optical = legacyType == BBS_CDROM || (first && first->Is(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP));
  return optical ? BootDeviceType::Optical : BootDeviceType::Other;
}

}  // namespace orvo
