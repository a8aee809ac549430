// The harness's eyes inside the firmware. It writes a line to a debug port of its own for each of these:
//
//   start                 the firmware has started
//   image NAME BASE SIZE  one of our images is loaded
//   key                   a key has been read
//   released              the USB keyboard has reported all its keys up again, as at the end of each stroke
//   pointer X Y BUTTON    a new pointer state has been read
//   busy, idle            whether the firmware is drawing or handling input, or only asking for more
//
// It also unmaps page zero, so that a null pointer faults, shortens the start, and can leave the display a single mode.
#include <algorithm>

#include "base/event.h"
#include "base/protocols.h"
#include "board/common/debug_port.h"
#include "board/common/devices_connected.h"
#include "runtime/fatal.h"
#include "tests/firmware/images/parameters.h"
#include "uefi/board/pointer_device.h"
#include "uefi/device_path.h"
#include "uefi/dxe_services.h"
#include "uefi/graphics_output.h"
#include "uefi/loaded_image.h"
#include "uefi/text_input.h"
#include "uefi/usb_io.h"

namespace orvo {
namespace {

constexpr DebugPort kReports{0x403};

template <typename... Arguments>
void Report(AsciiView format, const Arguments&... arguments) {
  const ScopedTpl wholeLine(TPL_HIGH_LEVEL);
  kReports.Print(format, arguments...);
}

// Activity

constexpr uint64_t kTickMilliseconds = 10;
// Setup reads the keyboard empty after a key, handles it, and draws in its next pass: the third poll comes after that.
constexpr unsigned kPollsForIdle = 3;
constexpr unsigned kTicksForIdle = 8;  // Longer than the gap between two frames of an animation.
// Small drawing that still goes on this long after the last input is an ornament, such as a turning fan. Only ticks in
// which the firmware polled are counted, so that a slow handler does not use them up.
constexpr unsigned kTicksForOrnament = 60;
constexpr size_t kOrnamentsPerScreen = 16;  // The largest one is this part of the screen.

struct {
  bool idle = false;
  unsigned polls = 0;
  unsigned ticks = 0;
  unsigned pollingTicks = 0;
  bool polledInThisTick = false;
  bool keyToReport = false;
} activity;

void NoteActivity(bool mayBeOrnament = false) {
  const ScopedTpl lock(TPL_HIGH_LEVEL);
  if (!mayBeOrnament) activity.pollingTicks = 0;
  if (activity.pollingTicks >= kTicksForOrnament) return;
  activity.polls = activity.ticks = 0;
  if (std::exchange(activity.idle, false)) Report("busy\n");
}

// A key is reported only after its reader has had the chance to drain the queue, or the next key could be drained too.
void ReportKey() {
  if (std::exchange(activity.keyToReport, false)) Report("key\n");
}

void NotePoll() {
  const ScopedTpl lock(TPL_HIGH_LEVEL);
  ReportKey();
  activity.polledInThisTick = true;
  if (activity.idle || ++activity.polls < kPollsForIdle || activity.ticks < kTicksForIdle) return;
  activity.idle = true;
  Report("idle\n");
}

void EFIAPI OnTick(EFI_EVENT, void*) {
  if (std::exchange(activity.polledInThisTick, false)) ++activity.pollingTicks;
  if (++activity.ticks > 1) ReportKey();
}

// Keyboard

EFI_SIMPLE_TEXT_INPUT_PROTOCOL realInput;
EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL realInputEx;

EFI_STATUS NoteRead(EFI_STATUS status) {
  if (EFI_ERROR(status)) {
    NotePoll();
  } else {
    NoteActivity();
    activity.keyToReport = true;
  }
  return status;
}

EFI_STATUS EFIAPI Read(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input, EFI_INPUT_KEY* key) {
  return NoteRead(realInput.ReadKeyStroke(input, key));
}

EFI_STATUS EFIAPI ReadEx(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input, EFI_KEY_DATA* key) {
  return NoteRead(realInputEx.ReadKeyStrokeEx(input, key));
}

void EFIAPI OnWaitForKey(EFI_EVENT event, void* realEvent) {
  if (gBS->CheckEvent(realEvent) == EFI_SUCCESS) {
    gBS->SignalEvent(event);
  } else {
    NotePoll();
  }
}

// The platform's own wait events notify at TPL_NOTIFY, and only run when checked from below that level. The platform
// refuses a level between the named ones, so this one notifies at TPL_CALLBACK.
EFI_EVENT Watched(EFI_EVENT wait) { return Event::Create(EVT_NOTIFY_WAIT, TPL_CALLBACK, OnWaitForKey, wait).Release(); }

void WatchKeyboard() {
  auto& inputEx = *ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  realInput = *gST->ConIn;
  realInputEx = inputEx;
  gST->ConIn->ReadKeyStroke = Read;
  gST->ConIn->WaitForKey = Watched(realInput.WaitForKey);
  inputEx.ReadKeyStrokeEx = ReadEx;
  inputEx.WaitForKeyEx = Watched(realInputEx.WaitForKeyEx);
}

// Keyboard reports

// The emulated keyboard queues scan codes and hands one to each report, so a key that has been read may still have its
// release queued. The report in which the last key goes up tells the harness that a stroke has left the queue.
constexpr uint8_t kHidClass = 3, kBootSubclass = 1, kKeyboardProtocol = 1;
constexpr size_t kBootReportSize = 8;  // Modifiers, a reserved byte and six keys.
constexpr size_t kKeyboards = 4;

struct KeyboardReports {
  EFI_ASYNC_USB_TRANSFER_CALLBACK callback = nullptr;
  void* context = nullptr;
  bool held = false;
};
std::array<KeyboardReports, kKeyboards> keyboards;

decltype(EFI_USB_IO_PROTOCOL::UsbAsyncInterruptTransfer) realAsyncTransfer = nullptr;

EFI_STATUS EFIAPI OnKeyboardReport(void* data, size_t size, void* context, uint32_t status) {
  auto& keyboard = *static_cast<KeyboardReports*>(context);
  if (status == 0 && data && size >= kBootReportSize) {
    const auto* report = static_cast<const uint8_t*>(data);
    const bool held = std::any_of(report, report + kBootReportSize, [](uint8_t byte) { return byte != 0; });
    if (std::exchange(keyboard.held, held) && !held) Report("released\n");
  }
  return keyboard.callback(data, size, keyboard.context, status);
}

EFI_STATUS EFIAPI WatchedAsyncTransfer(EFI_USB_IO_PROTOCOL* usb, uint8_t endpoint, bool isNew, size_t interval,
                                       size_t size, EFI_ASYNC_USB_TRANSFER_CALLBACK callback, void* context) {
  if (!isNew || !callback) return realAsyncTransfer(usb, endpoint, isNew, interval, size, callback, context);
  auto slot = std::find_if(keyboards.begin(), keyboards.end(), [&](const KeyboardReports& keyboard) {
    return keyboard.context == context || !keyboard.callback;
  });
  if (slot == keyboards.end()) return realAsyncTransfer(usb, endpoint, isNew, interval, size, callback, context);
  if (slot->context != context) *slot = {.context = context};
  slot->callback = callback;  // A keyboard that starts again after an error keeps what it holds.
  return realAsyncTransfer(usb, endpoint, isNew, interval, size, OnKeyboardReport, &*slot);
}

bool IsBootKeyboard(EFI_USB_IO_PROTOCOL& usb) {
  EFI_USB_INTERFACE_DESCRIPTOR interface {};
  return !EFI_ERROR(usb.UsbGetInterfaceDescriptor(&usb, &interface)) && interface.InterfaceClass == kHidClass &&
         interface.InterfaceSubClass == kBootSubclass && interface.InterfaceProtocol == kKeyboardProtocol;
}

// At TPL_NOTIFY, so that a new interface is watched before its driver is connected and starts to read it.
void EFIAPI OnUsbInterface(EFI_EVENT, void*) {
  for (EFI_HANDLE handle : HandlesWith<EFI_USB_IO_PROTOCOL>()) {
    auto& usb = *ProtocolOn<EFI_USB_IO_PROTOCOL>(handle);
    if (usb.UsbAsyncInterruptTransfer == WatchedAsyncTransfer || !IsBootKeyboard(usb)) continue;
    realAsyncTransfer = usb.UsbAsyncInterruptTransfer;
    usb.UsbAsyncInterruptTransfer = WatchedAsyncTransfer;
  }
}

// Pointer

PointerDeviceProtocol realPointer;

EFI_STATUS EFIAPI GetPosition(PointerDeviceProtocol* pointer, int32_t* x, int32_t* y, int32_t* z) {
  static std::optional<std::array<int32_t, 3>> last;
  const EFI_STATUS status = realPointer.GetPosition(pointer, x, y, z);
  PointerButton button{};
  realPointer.GetButton(pointer, &button);
  if (const std::array state{*x, *y, static_cast<int32_t>(button)}; state != last) {
    last = state;
    NoteActivity();
    Report("pointer %d %d %d\n", *x, *y, button);
  }
  return status;
}

void WatchPointer() {
  auto* pointer = Locate<PointerDeviceProtocol>();
  if (!pointer) return;
  realPointer = *pointer;
  pointer->GetPosition = GetPosition;
}

// Display

struct ScreenSize {
  uint32_t width;
  uint32_t height;
};

EFI_GRAPHICS_OUTPUT_PROTOCOL realDisplay;
uint32_t onlyMode = 0;

EFI_STATUS EFIAPI Blt(EFI_GRAPHICS_OUTPUT_PROTOCOL* display, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                      EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t sourceX, size_t sourceY, size_t x, size_t y,
                      size_t width, size_t height, size_t delta) {
  const EFI_STATUS status = realDisplay.Blt(display, buffer, operation, sourceX, sourceY, x, y, width, height, delta);
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *display->Mode->Info;
  NoteActivity(width * height * kOrnamentsPerScreen <= size_t{mode.HorizontalResolution} * mode.VerticalResolution);
  return status;
}

// Calls the real driver as if it still had all its modes.
template <typename Call>
EFI_STATUS WithAllModes(uint32_t mode, Call call) {
  if (mode != 0) return EFI_UNSUPPORTED;
  realDisplay.Mode->MaxMode = onlyMode + 1;
  const EFI_STATUS status = call();
  realDisplay.Mode->MaxMode = 1;
  realDisplay.Mode->Mode = 0;
  return status;
}

EFI_STATUS EFIAPI QueryOnlyMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* display, uint32_t mode, size_t* size,
                                EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  return WithAllModes(mode, [&] { return realDisplay.QueryMode(display, onlyMode, size, info); });
}

EFI_STATUS EFIAPI SetOnlyMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* display, uint32_t mode) {
  return WithAllModes(mode, [&] { return realDisplay.SetMode(display, onlyMode); });
}

void KeepOnlyMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& display, ScreenSize wanted) {
  for (; onlyMode < display.Mode->MaxMode; ++onlyMode) {
    PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info;
    size_t size = 0;
    display.QueryMode(&display, onlyMode, &size, info.Out());
    if (info->HorizontalResolution != wanted.width || info->VerticalResolution != wanted.height) continue;
    display.QueryMode = QueryOnlyMode;
    display.SetMode = SetOnlyMode;
    SetOnlyMode(&display, 0);
    return;
  }
  Fatal("the display has no mode of the size that the test asks for");
}

void EFIAPI OnDisplay(EFI_EVENT, void*) {
  for (EFI_HANDLE handle : HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
    if (realDisplay.Blt || !IsInstalledOn(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid)) continue;
    auto& display = *ProtocolOn<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle);
    realDisplay = display;
    display.Blt = Blt;
    const ScreenSize wanted = LoadAt<ScreenSize>(ReadTestParameters()).value_or(ScreenSize{});
    if (wanted.width) KeepOnlyMode(display, wanted);
  }
}

// Images

// Our images have the name in their CodeView record, which starts the section before the last (tools/firmware/pe.py).
AsciiView NameOfImage(ByteSpan image) {
  constexpr size_t kDebugDirectoryField = 0xF8, kNameOffset = 44;
  const uint32_t directory = LoadAt<uint32_t>(image, kDebugDirectoryField).value_or(0);
  const bool isOurs = LoadAt<uint32_t>(image, 0x3C) == 0x40 && directory;
  ByteReader name(image);
  name.Seek(directory + kNameOffset);
  return isOurs ? name.TerminatedAscii() : AsciiView();
}

void EFIAPI OnImage(EFI_EVENT, void* registration) {
  void* found = nullptr;
  while (
      !EFI_ERROR(gBS->LocateProtocol(&EFI_LOADED_IMAGE_PROTOCOL::kGuid, *static_cast<void**>(registration), &found))) {
    const auto& image = *static_cast<EFI_LOADED_IMAGE_PROTOCOL*>(found);
    const AsciiView name = NameOfImage(BytesAt(image.ImageBase, image.ImageSize));
    if (!name.empty()) Report("image %a %lx %lx\n", name, image.ImageBase, image.ImageSize);
  }
}

void WatchImages() {
  static void* registration = nullptr;
  static const Event event = Event::Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnImage, &registration);
  gBS->RegisterProtocolNotify(&EFI_LOADED_IMAGE_PROTOCOL::kGuid, event.Get(), &registration);
  event.Signal();
}

// Page zero

void SetPageZero(uint64_t attributes) {
  auto* processor = Locate<EFI_CPU_ARCH_PROTOCOL>();
  processor->SetMemoryAttributes(processor, 0, EFI_PAGE_SIZE, attributes);
}

// Resets

decltype(EFI_RUNTIME_SERVICES::ResetSystem) realReset = nullptr;

// A key that makes the machine reset at once would otherwise never be reported.
void EFIAPI ReportAndReset(EFI_RESET_TYPE type, EFI_STATUS status, size_t size, const void* data) {
  {
    const ScopedTpl lock(TPL_HIGH_LEVEL);
    ReportKey();
  }
  realReset(type, status, size, data);
}

// Loaders may read the legacy data area, and an operating system calls the reset after this image is gone.
void EFIAPI OnReadyToBoot(EFI_EVENT, void*) {
  SetPageZero(0);
  gRT->ResetSystem = realReset;
}

// Connecting devices

decltype(EFI_BOOT_SERVICES::Stall) realStall = nullptr;

// The USB drivers give ports tenths of a second to settle, which emulated ones do not need.
EFI_STATUS EFIAPI ShortStall(size_t microseconds) {
  constexpr size_t kLongest = 2000;
  return realStall(std::min(microseconds, kLongest));
}

void EFIAPI OnDevicesConnected(EFI_EVENT, void*) {
  gBS->Stall = realStall;
  SetPageZero(EFI_MEMORY_RP);  // Not earlier: a display driver writes there while it starts.
}

}  // namespace

EFI_STATUS ImageMain() {
  Report("start\n");
  WatchImages();
  WatchKeyboard();
  WatchPointer();
  realStall = std::exchange(gBS->Stall, ShortStall);
  realReset = std::exchange(gRT->ResetSystem, ReportAndReset);
  static const Event display = Event::OnProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, TPL_CALLBACK, OnDisplay);
  static const Event connected = Event::OnProtocol(kDevicesConnectedGuid, TPL_CALLBACK, OnDevicesConnected);
  static const Event usb = Event::OnProtocol(EFI_USB_IO_PROTOCOL::kGuid, TPL_NOTIFY, OnUsbInterface);
  static const Event booting = Event::OnGroup(EFI_EVENT_GROUP_READY_TO_BOOT, TPL_CALLBACK, OnReadyToBoot);
  static const Event tick = Event::Timer(TPL_NOTIFY, OnTick);
  display.Signal();
  return tick.SetPeriodic(kTickMilliseconds);
}

}  // namespace orvo
