// A driver's window at its smallest: a blue rectangle that gets a yellow dot wherever the left button is down in it.
#pragma once

#include <vector>

#include "uefi/board/embedded_window_host.h"

namespace orvo {

// Implements the window protocol by pointing its function members at static functions, which cast
// the protocol pointer back to this struct and keep their state there. The window's background
// goes into the caller's buffer, while dots are drawn straight to the graphics output. SetGraphics
// therefore has to come before a SetPointer call that finds the left button down.
struct FakeWindowHost : EmbeddedWindowHost {
  static constexpr uint32_t kWidth = 300;
  static constexpr uint32_t kHeight = 120;
  // In little-endian memory this is 80 40 20 00, the blue, green, red, reserved order of a Blt
  // pixel.
  static constexpr uint32_t kPaper = 0x204080;
  static constexpr uint32_t kInk = 0xFFFF00;
  static constexpr uint32_t kDotSize = 10;

  uint32_t left = 600;
  uint32_t top = 200;
  bool started = false;
  EmbeddedInputMode mode = EmbeddedInputMode::None;
  PointerDeviceProtocol* pointer = nullptr;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = nullptr;

  // Initializing the base with braces keeps the members not assigned below from starting out
  // indeterminate.
  FakeWindowHost() : EmbeddedWindowHost{} {
    Start = Store<&FakeWindowHost::started, true>;
    Release = Store<&FakeWindowHost::started, false>;
    Show = Store<&FakeWindowHost::active, true>;
    Hide = Store<&FakeWindowHost::active, false>;
    SetInputMode = OnInputMode;
    GetSize = OnGetSize;
    GetPosition = OnGetPosition;
    SetPosition = OnSetPosition;
    SetPointer = OnPointer;
    SetGraphics = OnGraphics;
    CopyFrame = OnCopyFrame;
  }

  void DrawDot(size_t x, size_t y) {
    std::vector<uint32_t> dot(kDotSize * kDotSize, kInk);
    // The last 0 is the row stride, which tells Blt that the buffer is exactly one dot wide. The
    // given point is the dot's top left corner.
    graphics->Blt(graphics, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(dot.data()), EfiBltBufferToVideo, 0, 0, x,
                  y, kDotSize, kDotSize, 0);
  }

 private:
  static FakeWindowHost& Of(EmbeddedWindowHost* self) { return *static_cast<FakeWindowHost*>(self); }

  // The field is auto because started belongs to this struct and active to its base, so their
  // member pointers differ in type.
  template <auto kField, bool kValue>
  static EFI_STATUS EFIAPI Store(EmbeddedWindowHost* self) {
    Of(self).*kField = kValue;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI OnInputMode(EmbeddedWindowHost* self, EmbeddedInputMode wanted) {
    Of(self).mode = wanted;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI OnGetSize(EmbeddedWindowHost*, uint32_t* width, uint32_t* height) {
    *width = kWidth;
    *height = kHeight;
    return EFI_SUCCESS;
  }
  // Takes y before x, unlike the width and height of OnGetSize; both are uint32_t, so a swap would
  // still compile.
  static EFI_STATUS EFIAPI OnGetPosition(EmbeddedWindowHost* self, uint32_t, uint32_t* y, uint32_t* x) {
    *y = Of(self).top;
    *x = Of(self).left;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI OnSetPosition(EmbeddedWindowHost* self, uint32_t, uint32_t y, uint32_t x) {
    Of(self).top = y;
    Of(self).left = x;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI OnGraphics(EmbeddedWindowHost* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output, bool) {
    Of(self).graphics = output;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI OnCopyFrame(EmbeddedWindowHost*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL** buffer) {
    // The caller owns the buffer, which needs room for 300 * 120 = 36000 pixels.
    std::fill_n(reinterpret_cast<uint32_t*>(*buffer), kWidth * kHeight, kPaper);
    return EFI_SUCCESS;
  }

  // Setup calls this at each poll, which spares the host a timer.
  static EFI_STATUS EFIAPI OnPointer(EmbeddedWindowHost* self, PointerDeviceProtocol* device) {
    Of(self).pointer = device;
    PointerButton button{};
    int32_t x = 0, y = 0, z = 0;
    if (!device || device->GetButton(device, &button) != EFI_SUCCESS || button != PointerButton::Left)
      return EFI_SUCCESS;
    device->GetPosition(device, &x, &y, &z);
    Of(self).DrawDot(x, y);
    return EFI_SUCCESS;
  }
};

}  // namespace orvo
