// Measures from outside what the setup driver costs: it starts just before that driver and logs, for the driver's load
// and entry, for the start of its boot flow, for the loader and for each press of F11,
//
//   mark NAME TICKS PAGES   the time since power-on, and the pages of memory in use
#include <utility>

#include "base/debug.h"
#include "base/protocols.h"
#include "runtime/cpu.h"
#include "uefi/board/setup_engine.h"
#include "uefi/text_input.h"

namespace orvo {
namespace {

decltype(EFI_STATUS_CODE_PROTOCOL::ReportStatusCode) realReport = nullptr;
decltype(SetupEngineProtocol::RunBootFlow) realBootFlow = nullptr;
decltype(EFI_BOOT_SERVICES::LoadImage) realLoadImage = nullptr;
decltype(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL::ReadKeyStrokeEx) realRead = nullptr;

uint64_t PagesInUse() {
  alignas(EFI_MEMORY_DESCRIPTOR) static uint8_t map[256 * 1024];
  size_t size = sizeof(map), key = 0, stride = 0;
  uint32_t version = 0;
  gBS->GetMemoryMap(&size, reinterpret_cast<EFI_MEMORY_DESCRIPTOR*>(map), &key, &stride, &version);
  uint64_t pages = 0;
  for (size_t offset = 0; offset < size; offset += stride) {
    const auto& range = *reinterpret_cast<const EFI_MEMORY_DESCRIPTOR*>(map + offset);
    if (range.Type != EfiConventionalMemory) pages += range.NumberOfPages;
  }
  return pages;
}

void Mark(const char* name) {
  const uint64_t now = cpu::ReadTsc();
  DebugPrint("mark %a %ld %ld\n", name, now, PagesInUse());
}

EFI_STATUS EFIAPI LoadImage(bool bootPolicy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                            const void* source, size_t size, EFI_HANDLE* image) {
  Mark("loader");
  return realLoadImage(bootPolicy, parent, path, source, size, image);
}

EFI_STATUS EFIAPI Read(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input, EFI_KEY_DATA* key) {
  const EFI_STATUS status = realRead(input, key);
  if (!EFI_ERROR(status) && key->Key.ScanCode == SCAN_F11) Mark("key");
  return status;
}

EFI_STATUS EFIAPI RunBootFlow() {
  realLoadImage = std::exchange(gBS->LoadImage, LoadImage);
  realRead = std::exchange(ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle)->ReadKeyStrokeEx, Read);
  Locate<SetupEngineProtocol>()->RunBootFlow = realBootFlow;
  Mark("flow");
  return realBootFlow();
}

// The driver's entry ends with its first debug line.
EFI_STATUS EFIAPI OnFirstReport(uint32_t type, uint32_t value, uint32_t instance, const EFI_GUID* caller,
                                const EFI_STATUS_CODE_DATA* data) {
  if (auto* engine = Locate<SetupEngineProtocol>()) {
    Locate<EFI_STATUS_CODE_PROTOCOL>()->ReportStatusCode = realReport;
    realBootFlow = std::exchange(engine->RunBootFlow, RunBootFlow);
    Mark("entered");
  }
  return realReport(type, value, instance, caller, data);
}

}  // namespace

EFI_STATUS ImageMain() {
  Mark("start");
  realReport = std::exchange(Locate<EFI_STATUS_CODE_PROTOCOL>()->ReportStatusCode, OnFirstReport);
  return EFI_SUCCESS;
}

}  // namespace orvo
