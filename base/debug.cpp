#include "base/debug.h"

#include "base/protocols.h"

namespace orvo {
namespace {

constexpr size_t kDebugTextSize = 2008;  // With its record header a line stays within 2 KiB.
constexpr char kOverflowMark[] = "... DEBUG BUFFER OVERFLOW!!!\n";

}  // namespace

EFI_STATUS ReportStatusCode(uint32_t type, uint32_t value, const EFI_STATUS_CODE_DATA* data) {
  auto* reporter = Locate<EFI_STATUS_CODE_PROTOCOL>();
  return reporter ? reporter->ReportStatusCode(type, value, 0, nullptr, data) : EFI_NOT_FOUND;
}

EFI_STATUS DebugPrintV(AsciiView format, FormatArguments arguments) {
  char text[kDebugTextSize + 1];  // The spare byte tells a text that just fits from one that was cut.
  if (FormatAsciiV(text, format, arguments) == kDebugTextSize) {
    CopyToField(std::span(text).first(kDebugTextSize).last(sizeof(kOverflowMark)), kOverflowMark);
  }
  const auto record = EFI_STATUS_CODE_STRING_DATA::Of(text);
  return ReportStatusCode(EFI_DEBUG_CODE, 0, &record.DataHeader);
}

}  // namespace orvo
