// The inquiry data (SCSI Primary Commands, SPC-4 section 6.6.2) comes from the platform's USB mass-storage driver,
// through the Disk Info protocol of its USB interface (PI 1.8, volume 5).
#include "engine/devices/usb_drives.h"

#include "base/protocols.h"
#include "uefi/disk_info.h"

namespace orvo {
namespace {

struct [[gnu::packed]] StandardInquiry {
  uint8_t peripheral;
  uint8_t removable;
  uint8_t version;
  uint8_t responseFormat;
  uint8_t additionalLength;
  uint8_t flags[3];
  char vendor[8];
  char product[16];
  char revision[4];
};
static_assert(sizeof(StandardInquiry) == 36 && offsetof(StandardInquiry, vendor) == 8 &&
              offsetof(StandardInquiry, product) == 16);

}  // namespace

std::optional<uint8_t> UsbPortOf(const DevicePath& path) {
  std::optional<uint8_t> port;
  for (const DevicePathNode& node : path.Nodes()) {
    const std::optional<USB_DEVICE_PATH> usb = node.As<USB_DEVICE_PATH>();
    if (node.Is(MESSAGING_DEVICE_PATH, MSG_USB_DP) && usb) port = usb->ParentPortNumber;
  }
  return port;
}

std::optional<String> ReadUsbModel(EFI_HANDLE disk) {
  auto* info = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(disk);
  if (!info || info->Interface != EFI_DISK_INFO_PROTOCOL::kUsbInterface) return std::nullopt;
  StandardInquiry inquiry{};
  uint32_t size = sizeof inquiry;
  if (EFI_ERROR(info->Inquiry(info, &inquiry, &size)) || size < sizeof inquiry) return std::nullopt;
  const AsciiView vendor = Trim(FieldText(inquiry.vendor));
  const AsciiView product = Trim(FieldText(inquiry.product));
  if (vendor.empty() && product.empty()) return std::nullopt;
  return ToUtf16(vendor.empty() || product.empty() ? Ascii(vendor) + Ascii(product)
                                                   : Ascii(vendor) + " " + Ascii(product));
}

}  // namespace orvo
