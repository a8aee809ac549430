// Times setup's frames from outside, by wrapping the keyboard, the pointer and the display. It logs, in ticks:
//
//   frame TICKS PIXELS   from the last key or pointer change to the last pixel of a frame
//   blt TICKS            one full-screen Blt; F11 asks for it
//
// Only the graphical front end polls the pointer, once in each pass, so a poll after a Blt ends a frame.
#include "base/debug.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "runtime/cpu.h"
#include "uefi/board/pointer_device.h"
#include "uefi/graphics_output.h"
#include "uefi/text_input.h"

namespace orvo {
namespace {

EFI_GRAPHICS_OUTPUT_PROTOCOL* display = nullptr;
decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::Blt) realBlt = nullptr;
decltype(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL::ReadKeyStrokeEx) realRead = nullptr;
decltype(PointerDeviceProtocol::GetPosition) realGetPosition = nullptr;

uint64_t inputTime = 0;
uint64_t lastPixelTime = 0;
size_t pixelsSent = 0;

void TimeFullScreenBlt() {
  const size_t width = display->Mode->Info->HorizontalResolution, height = display->Mode->Info->VerticalResolution;
  const Buffer screen = Buffer::Allocate(width * height * sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL));
  auto* pixels = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(screen.data());
  realBlt(display, pixels, EfiBltVideoToBltBuffer, 0, 0, 0, 0, width, height, 0);
  const uint64_t start = cpu::ReadTsc();
  realBlt(display, pixels, EfiBltBufferToVideo, 0, 0, 0, 0, width, height, 0);
  DebugPrint("blt %ld\n", cpu::ReadTsc() - start);
}

void NoteInput() {
  inputTime = cpu::ReadTsc();
  pixelsSent = 0;
  DebugPrint("input\n");
}

EFI_STATUS EFIAPI Read(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input, EFI_KEY_DATA* key) {
  const EFI_STATUS status = realRead(input, key);
  if (!EFI_ERROR(status)) key->Key.ScanCode == SCAN_F11 ? TimeFullScreenBlt() : NoteInput();
  return status;
}

EFI_STATUS EFIAPI GetPosition(PointerDeviceProtocol* pointer, int32_t* x, int32_t* y, int32_t* z) {
  static std::optional<std::pair<int32_t, int32_t>> last;
  if (pixelsSent != 0) DebugPrint("frame %ld %ld\n", lastPixelTime - inputTime, std::exchange(pixelsSent, 0));
  const EFI_STATUS status = realGetPosition(pointer, x, y, z);
  if (last && *last != std::pair(*x, *y)) NoteInput();
  last = {*x, *y};
  return status;
}

EFI_STATUS EFIAPI Blt(EFI_GRAPHICS_OUTPUT_PROTOCOL* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                      EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t sourceX, size_t sourceY, size_t x, size_t y,
                      size_t width, size_t height, size_t delta) {
  const EFI_STATUS status = realBlt(self, buffer, operation, sourceX, sourceY, x, y, width, height, delta);
  lastPixelTime = cpu::ReadTsc();
  pixelsSent += width * height;
  return status;
}

}  // namespace

EFI_STATUS ImageMain() {
  display = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  realBlt = std::exchange(display->Blt, Blt);
  realRead = std::exchange(ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle)->ReadKeyStrokeEx, Read);
  realGetPosition = std::exchange(Locate<PointerDeviceProtocol>()->GetPosition, GetPosition);
  return EFI_SUCCESS;
}

}  // namespace orvo
