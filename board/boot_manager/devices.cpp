#include "board/boot_manager/devices.h"

#include "base/debug.h"
#include "base/event.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "uefi/board/network_settings.h"
#include "uefi/deferred_image_load.h"
#include "uefi/device_path.h"
#include "uefi/dxe_services.h"
#include "uefi/pci_io.h"
#include "uefi/simple_network.h"
#include "uefi/text_input.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

constexpr EFI_GUID kPciRootBridgeIo = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;
// The platform installs its ACPI tables when this event group is signalled.
constexpr EFI_GUID kRootBridgesConnected = "24A2D66F-EEDD-4086-9042-F26E4797EE69"_guid;
// The platform's console splitter takes the devices that carry these tags.
constexpr EFI_GUID kConsoleInDevice = "D3B36F2B-D551-11D4-9A46-0090273FC14D"_guid;
constexpr EFI_GUID kConsoleOutDevice = "D3B36F2C-D551-11D4-9A46-0090273FC14D"_guid;

void Connect(const std::vector<EFI_HANDLE>& handles, bool recursive) {
  for (EFI_HANDLE handle : handles) gBS->ConnectController(handle, nullptr, nullptr, recursive);
}

// Handles without a device path are the splitter's own.
void TagConsoles(const EFI_GUID& protocol, const EFI_GUID& tag) {
  for (EFI_HANDLE handle : HandlesWith(protocol)) {
    if (!IsInstalledOn(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid) || IsInstalledOn(handle, tag)) continue;
    Install(handle, tag, nullptr);
    gBS->ConnectController(handle, nullptr, nullptr, true);
  }
}

// A card that the boot manager itself holds open is not offered to any driver.
void WithholdNetworkCards() {
  constexpr uint32_t kBaseClassOffset = 0x0B;
  constexpr uint8_t kNetworkClass = 0x02;
  for (EFI_HANDLE handle : HandlesWith<EFI_PCI_IO_PROTOCOL>()) {
    auto* pci = ProtocolOn<EFI_PCI_IO_PROTOCOL>(handle);
    uint8_t baseClass = 0;
    pci->Pci.Read(pci, EfiPciIoWidthUint8, kBaseClassOffset, 1, &baseClass);
    if (baseClass != kNetworkClass) continue;
    gBS->OpenProtocol(handle, &EFI_PCI_IO_PROTOCOL::kGuid, reinterpret_cast<void**>(&pci), gImageHandle, handle,
                      EFI_OPEN_PROTOCOL_BY_DRIVER);
  }
}

// Images from option ROMs met while the root bridges were connected were held back until End of DXE. A boot option
// among them is left to the boot flow.
void StartDeferredImages() {
  for (EFI_HANDLE handle : HandlesWith<EFI_DEFERRED_IMAGE_LOAD_PROTOCOL>()) {
    auto* deferred = ProtocolOn<EFI_DEFERRED_IMAGE_LOAD_PROTOCOL>(handle);
    EFI_DEVICE_PATH_PROTOCOL* path = nullptr;
    void* source = nullptr;
    size_t size = 0;
    bool bootOption = false;
    for (size_t index = 0; !EFI_ERROR(deferred->GetImageInfo(deferred, index, &path, &source, &size, &bootOption));
         ++index) {
      if (bootOption) continue;
      EFI_HANDLE image = nullptr;
      EFI_STATUS status = gBS->LoadImage(false, gImageHandle, path, source, size, &image);
      if (!EFI_ERROR(status)) status = gBS->StartImage(image, nullptr, nullptr);
      DebugPrint("boot manager: deferred image %d: %r\n", index, status);
    }
  }
}

}  // namespace

void ConnectDevices() {
  const std::vector<EFI_HANDLE> roots = HandlesWith<EFI_DEVICE_PATH_PROTOCOL>();
  Connect(HandlesWith(kPciRootBridgeIo), false);
  SignalEventGroup(kRootBridgesConnected);
  SignalEventGroup(EFI_END_OF_DXE_EVENT_GROUP_GUID);
  StartDeferredImages();
  if (!ReadRecord<NetworkStackVar>().value_or(NetworkStackVar{}).IsEnabled()) WithholdNetworkCards();
  Connect(roots, true);
  TagConsoles(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kConsoleInDevice);
  TagConsoles(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid, kConsoleOutDevice);
}

void ConnectNetworkCards() { Connect(HandlesWith<EFI_SIMPLE_NETWORK_PROTOCOL>(), true); }

}  // namespace orvo
