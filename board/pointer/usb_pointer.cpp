#include "board/pointer/usb_pointer.h"

#include "base/bytes.h"
#include "base/protocols.h"
#include "board/pointer/pointer.h"
#include "uefi/driver_binding.h"
#include "uefi/usb_io.h"

namespace orvo {
namespace {

constexpr uint8_t kHidClass = 3;
constexpr uint8_t kBootSubclass = 1;
constexpr uint8_t kMouseProtocol = 2;
// The tablet has no boot protocol. It is known by its identity, which saves a parser of report descriptors.
constexpr uint16_t kTabletVendor = 0x0627;
constexpr uint16_t kTabletProduct = 0x0001;

enum class Kind { Mouse, Tablet };

struct Device {
  Kind kind;
  uint8_t interface;
  EFI_USB_ENDPOINT_DESCRIPTOR endpoint;
};

std::optional<Kind> KindOf(const EFI_USB_DEVICE_DESCRIPTOR& device, const EFI_USB_INTERFACE_DESCRIPTOR& interface) {
  if (interface.InterfaceClass != kHidClass) return std::nullopt;
  if (interface.InterfaceSubClass == kBootSubclass) {
    return interface.InterfaceProtocol == kMouseProtocol ? std::optional(Kind::Mouse) : std::nullopt;
  }
  const bool isTablet = device.IdVendor == kTabletVendor && device.IdProduct == kTabletProduct;
  return isTablet ? std::optional(Kind::Tablet) : std::nullopt;
}

std::optional<Device> Identify(EFI_USB_IO_PROTOCOL* usb) {
  constexpr uint8_t kInput = 0x80, kTransferTypeMask = 3, kInterrupt = 3;
  EFI_USB_DEVICE_DESCRIPTOR device;
  EFI_USB_INTERFACE_DESCRIPTOR interface;
  if (!usb || EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device))) return std::nullopt;
  if (EFI_ERROR(usb->UsbGetInterfaceDescriptor(usb, &interface))) return std::nullopt;
  const std::optional<Kind> kind = KindOf(device, interface);
  for (uint8_t index = 0; kind && index < interface.NumEndpoints; ++index) {
    EFI_USB_ENDPOINT_DESCRIPTOR endpoint;
    if (EFI_ERROR(usb->UsbGetEndpointDescriptor(usb, index, &endpoint))) break;
    if ((endpoint.EndpointAddress & kInput) && (endpoint.Attributes & kTransferTypeMask) == kInterrupt) {
      return Device{*kind, interface.InterfaceNumber, endpoint};
    }
  }
  return std::nullopt;
}

// Buttons, x, y, and on most devices the wheel.
template <typename Coordinate>
EFI_STATUS EFIAPI OnReport(void* data, size_t size, void*, uint32_t transferErrors) {
  if (transferErrors) return EFI_DEVICE_ERROR;
  ByteReader report(BytesAt(data, size));
  PointerInput input{std::is_unsigned_v<Coordinate>};
  input.buttons = report.U8();
  input.x = report.Read<Coordinate>();  // NOLINT(bugprone-signed-char-misuse): a mouse moves both ways.
  input.y = report.Read<Coordinate>();  // NOLINT(bugprone-signed-char-misuse)
  if (!report.Ok()) return EFI_DEVICE_ERROR;
  input.wheel = report.Read<int8_t>();
  ReportPointerInput(input);
  return EFI_SUCCESS;
}

void SelectBootProtocol(EFI_USB_IO_PROTOCOL* usb, uint8_t interface) {
  constexpr uint8_t kClassRequestToInterface = 0x21, kSetProtocol = 0x0B;
  constexpr uint32_t kTimeoutMilliseconds = 1000;
  EFI_USB_DEVICE_REQUEST request{kClassRequestToInterface, kSetProtocol, 0, interface, 0};
  uint32_t result = 0;
  usb->UsbControlTransfer(usb, &request, EfiUsbNoData, kTimeoutMilliseconds, nullptr, 0, &result);
}

EFI_STATUS Close(EFI_HANDLE controller) {
  return gBS->CloseProtocol(controller, &EFI_USB_IO_PROTOCOL::kGuid, gImageHandle, controller);
}

EFI_STATUS EFIAPI Supported(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, EFI_DEVICE_PATH_PROTOCOL*) {
  return Identify(ProtocolOn<EFI_USB_IO_PROTOCOL>(controller)) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI Start(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, EFI_DEVICE_PATH_PROTOCOL*) {
  void* opened = nullptr;
  EFI_STATUS status = gBS->OpenProtocol(controller, &EFI_USB_IO_PROTOCOL::kGuid, &opened, gImageHandle, controller,
                                        EFI_OPEN_PROTOCOL_BY_DRIVER);
  if (EFI_ERROR(status)) return status;
  auto* usb = static_cast<EFI_USB_IO_PROTOCOL*>(opened);
  status = EFI_UNSUPPORTED;
  if (const std::optional<Device> device = Identify(usb)) {
    const bool isMouse = device->kind == Kind::Mouse;
    if (isMouse) SelectBootProtocol(usb, device->interface);
    const EFI_USB_ENDPOINT_DESCRIPTOR& endpoint = device->endpoint;
    status =
        usb->UsbAsyncInterruptTransfer(usb, endpoint.EndpointAddress, true, endpoint.Interval, endpoint.MaxPacketSize,
                                       isMouse ? OnReport<int8_t> : OnReport<uint16_t>, nullptr);
  }
  if (EFI_ERROR(status)) Close(controller);
  return status;
}

EFI_STATUS EFIAPI Stop(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, size_t, EFI_HANDLE*) {
  auto* usb = ProtocolOn<EFI_USB_IO_PROTOCOL>(controller);
  if (const std::optional<Device> device = Identify(usb)) {
    usb->UsbAsyncInterruptTransfer(usb, device->endpoint.EndpointAddress, false, 0, 0, nullptr, nullptr);
  }
  return Close(controller);
}

}  // namespace

EFI_STATUS InstallUsbPointerDriver() {
  constexpr uint32_t kVersion = 0x10;
  static EFI_DRIVER_BINDING_PROTOCOL binding{Supported, Start, Stop, kVersion, gImageHandle, gImageHandle};
  return Install(gImageHandle, binding);
}

}  // namespace orvo
