// Reports to the platform's status-code channel: progress and error codes, and text for developers.
#pragma once

#include "base/format.h"
#include "uefi/status_code.h"

namespace orvo {

EFI_STATUS ReportStatusCode(uint32_t type, uint32_t value, const EFI_STATUS_CODE_DATA* data = nullptr);

EFI_STATUS DebugPrintV(AsciiView format, FormatArguments arguments);

// Takes the formats of base/format.h. Allocates nothing, so notification functions may use it.
template <typename... Arguments>
EFI_STATUS DebugPrint(AsciiView format, const Arguments&... arguments) {
  return DebugPrintV(format, MakeFormatArguments(arguments...));
}

}  // namespace orvo
