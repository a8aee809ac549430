// Protocol notifications for graphics output, console control, the text consoles and the pointer.
#include "engine/startup/console_watch.h"

#include "base/event.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/engine.h"
#include "engine/front_end.h"
#include "uefi/board/pointer_device.h"
#include "uefi/device_path.h"
#include "uefi/text_input.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

enum ConsolePresence : uint32_t {
  kGraphicsOutput = 0x1,
  kConsoleControl = 0x2,
  kConsoleInput = 0x4,
  kConsoleOutput = 0x8,
  kPointer = 0x10,
  kNeededForPostScreen = kGraphicsOutput | kConsoleControl | kConsoleInput | kConsoleOutput,
};

struct StartupNotifyRecord {
  ConsolePresence bit;
  EFI_GUID protocol;
  Event event = {};
  void* registration = nullptr;
};

struct ConsoleWatch {
  StartupNotifyRecord records[5] = {
      {kGraphicsOutput, EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid},
      {kConsoleControl, ConsoleControlProtocol::kGuid},
      {kConsoleInput, EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid},
      {kConsoleOutput, EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid},
      {kPointer, PointerDeviceProtocol::kGuid},
  };
  Event graphicsEvent;
  uint32_t consolePresenceBits = 0;
  bool consoleStartupDone = false;
};

ConsoleWatch gWatch;

// A graphics output without a device path is the console splitter's stand-in, not a display.
EFI_HANDLE NextNewHandle(const StartupNotifyRecord& record) {
  for (;;) {
    PoolPtr<EFI_HANDLE> handles;
    size_t count = 0;
    const EFI_STATUS status =
        gBS->LocateHandleBuffer(ByRegisterNotify, nullptr, record.registration, &count, handles.Out());
    if (EFI_ERROR(status) || count == 0) return nullptr;
    const EFI_HANDLE handle = *handles.Get();
    if (record.bit != kGraphicsOutput || IsInstalledOn(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid)) return handle;
  }
}

// The key protocols are opened on the console-input handle, so there has to be one.
bool AdoptConsoleInput() {
  if (!gST->ConIn) return false;
  if (!gST->ConsoleInHandle) {
    gST->ConsoleInHandle = gST->ConsoleOutHandle;
    RenewSystemTableCrc();
  }
  return true;
}

void StartPostScreenWhenReady() {
  const bool allPresent = (gWatch.consolePresenceBits & kNeededForPostScreen) == kNeededForPostScreen;
  if (!allPresent || !gST->ConIn || std::exchange(gWatch.consoleStartupDone, true)) return;
  gFrontEnd.text.initPostScreen();
  gFrontEnd.text.completeConsoleStartup();
}

void EFIAPI OnStartupProtocol(EFI_EVENT, void* context) {
  const auto& record = *static_cast<const StartupNotifyRecord*>(context);
  if (gEngine.state >= EngineState::EnteringSetup) return;
  const EFI_HANDLE handle = NextNewHandle(record);
  if (!handle) return;

  if (record.bit == kGraphicsOutput) gEngine.graphicsOutput = ProtocolOn<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle);
  if (record.bit == kConsoleControl) gEngine.consoleControl = ProtocolOn<ConsoleControlProtocol>(handle);

  if (gWatch.consolePresenceBits & record.bit) return;
  if (record.bit == kConsoleInput && !AdoptConsoleInput()) return;
  gWatch.consolePresenceBits |= record.bit;
  StartPostScreenWhenReady();
}

void EFIAPI OnGraphicsOutput(EFI_EVENT, void*) { gFrontEnd.text.locateGraphicsOutput(); }

}  // namespace

EFI_STATUS RegisterStartupNotifications() {
  gWatch.graphicsEvent = Event::OnProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, TPL_CALLBACK, OnGraphicsOutput);
  if (!gWatch.graphicsEvent) return EFI_OUT_OF_RESOURCES;

  // Without one of these the boot flow starts the POST screen.
  for (StartupNotifyRecord& record : gWatch.records) {
    record.event = Event::Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnStartupProtocol, &record);
    if (record.event) gBS->RegisterProtocolNotify(&record.protocol, record.event.Get(), &record.registration);
  }
  return EFI_SUCCESS;
}

void SignalStartupNotifications() {
  for (const StartupNotifyRecord& record : gWatch.records) {
    if (record.registration) record.event.Signal();
  }
  gWatch.graphicsEvent.Signal();
}

void ResetConsoleWatchState() { gWatch = {}; }

namespace {

bool IsConsoleWatchFresh() {
  const ConsoleWatch fresh;
  for (size_t index = 0; index < std::size(fresh.records); ++index) {
    const StartupNotifyRecord& record = gWatch.records[index];
    if (record.bit != fresh.records[index].bit || record.protocol != fresh.records[index].protocol ||
        !AreDefault(record.event, record.registration)) {
      return false;
    }
  }
  return AreDefault(gWatch.graphicsEvent, gWatch.consolePresenceBits, gWatch.consoleStartupDone);
}

}  // namespace

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetConsoleWatchState, IsConsoleWatchFresh};

}  // namespace orvo
