// The protocol of a driver that shows a small window of its own inside setup, such as an on-screen keyboard. Setup
// hands it a graphics output to draw into and a pointer device to read. Positions are screen pixels.
#pragma once

#include "uefi/board/pointer_device.h"
#include "uefi/graphics_output.h"
#include "uefi/status.h"
#include "uefi/types.h"

// What the user is about to type.
enum class EmbeddedInputMode : uint8_t {
  None = 0,
  Digits = 1,
  Text = 3,
};

struct EmbeddedWindowHost {
  static constexpr EFI_GUID kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  // Called once the graphics output and the pointer are set.
  EFI_STATUS(EFIAPI* Start)(EmbeddedWindowHost* self);
  void* unused1[2];
  EFI_STATUS(EFIAPI* Show)(EmbeddedWindowHost* self);
  EFI_STATUS(EFIAPI* Hide)(EmbeddedWindowHost* self);
  void* unused5[2];
  EFI_STATUS(EFIAPI* SetInputMode)(EmbeddedWindowHost* self, EmbeddedInputMode mode);
  EFI_STATUS(EFIAPI* GetSize)(EmbeddedWindowHost* self, uint32_t* width, uint32_t* height);
  EFI_STATUS(EFIAPI* SetPosition)(EmbeddedWindowHost* self, uint32_t reserved, uint32_t top, uint32_t left);
  EFI_STATUS(EFIAPI* GetPosition)(EmbeddedWindowHost* self, uint32_t reserved, uint32_t* top, uint32_t* left);
  // Null while the pointer is not over the window.
  EFI_STATUS(EFIAPI* SetPointer)(EmbeddedWindowHost* self, orvo::PointerDeviceProtocol* pointer);
  bool active;  // the window is shown
  EFI_STATUS(EFIAPI* Release)(EmbeddedWindowHost* self);
  EFI_STATUS(EFIAPI* SetGraphics)(EmbeddedWindowHost* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics, bool enable);
  void* unused15;
  // Copies the window into the caller's buffer of width x height pixels.
  EFI_STATUS(EFIAPI* CopyFrame)(EmbeddedWindowHost* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL** buffer);
};
static_assert(offsetof(EmbeddedWindowHost, Show) == 0x18 && offsetof(EmbeddedWindowHost, SetPosition) == 0x48);
static_assert(offsetof(EmbeddedWindowHost, active) == 0x60 && offsetof(EmbeddedWindowHost, CopyFrame) == 0x80);
