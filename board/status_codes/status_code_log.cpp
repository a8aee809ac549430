// Writes the status codes to the debug port: debug text as it is, progress and error codes as a line each.
#include "base/event.h"
#include "base/protocols.h"
#include "board/common/debug_port.h"
#include "uefi/status_code.h"

namespace orvo {
namespace {

constexpr DebugPort kLog{0x402};

// The platform reports every driver it starts and every device it finds. Only the boot drivers' progress is of
// interest.
constexpr uint32_t kSubclassMask = 0xFFFF0000;
constexpr uint32_t kBootServiceDriver = 0x03050000;

EFI_RSC_HANDLER_PROTOCOL* router = nullptr;

void WriteDebugText(const EFI_STATUS_CODE_DATA* data) {
  if (!data || data->Type != EFI_STATUS_CODE_STRING_DATA::kGuid) return;
  const auto* text = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data);
  if (text->StringType == EfiStringAscii) kLog.Write(text->Ascii);
}

EFI_STATUS EFIAPI OnStatusCode(uint32_t type, uint32_t value, uint32_t, const EFI_GUID*,
                               const EFI_STATUS_CODE_DATA* data) {
  const uint32_t kind = type & EFI_STATUS_CODE_TYPE_MASK;
  if (kind == EFI_DEBUG_CODE) WriteDebugText(data);
  if (kind == EFI_ERROR_CODE) kLog.Print("error code %08X\n", value);
  if (kind == EFI_PROGRESS_CODE && (value & kSubclassMask) == kBootServiceDriver) {
    kLog.Print("progress code %08X\n", value);
  }
  return EFI_SUCCESS;
}

// The router lives on under the operating system, and this image does not.
void EFIAPI OnExitBootServices(EFI_EVENT, void*) { router->Unregister(OnStatusCode); }

}  // namespace

EFI_STATUS ImageMain() {
  router = Locate<EFI_RSC_HANDLER_PROTOCOL>();
  static const Event exit = Event::Create(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_NOTIFY, OnExitBootServices);
  if (!router || !exit) return EFI_NOT_READY;
  return router->Register(OnStatusCode, TPL_HIGH_LEVEL);  // At this level a listener is called at once.
}

}  // namespace orvo
