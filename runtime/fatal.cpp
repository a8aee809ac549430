#include "runtime/fatal.h"

#include "runtime/cpu.h"
#include "runtime/image.h"
#include "uefi/status_code.h"

namespace orvo {

void Fatal(const char* reason) {
  using Record = EFI_STATUS_CODE_STRING_DATA;
  void* found = nullptr;
  if (!EFI_ERROR(gBS->LocateProtocol(&EFI_STATUS_CODE_PROTOCOL::kGuid, nullptr, &found))) {
    const char* const parts[] = {"fatal error: ", reason, "\n"};
    for (const char* text : parts) {
      const Record record = Record::Of(text);
      static_cast<EFI_STATUS_CODE_PROTOCOL*>(found)->ReportStatusCode(EFI_DEBUG_CODE, 0, 0, nullptr,
                                                                      &record.DataHeader);
    }
  }
  cpu::Halt();
}

}  // namespace orvo
