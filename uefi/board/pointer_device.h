// The board's pointer: one position on the screen and one button state, whatever devices are plugged in.
#pragma once

#include "uefi/types.h"

namespace orvo {

enum class PointerButton : uint32_t {
  None = 0,
  Right = 1,
  Third = 4,
  Left = 6,
  WheelUp = 7,
  WheelDown = 10,
};

// For a driver that draws a cursor of its own.
enum class PointerCursor : uint32_t {
  Hidden = 0,
  Shown = 2,
};

struct PointerDeviceProtocol {
  static constexpr EFI_GUID kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

  // The only argument that setup passes to Initialize.
  static constexpr uint32_t kGraphicsMode = 3;

  uint8_t visible;
  // Takes the next report of the devices. Position and button do not change between two calls.
  EFI_STATUS(EFIAPI* Update)(PointerDeviceProtocol* self);
  EFI_STATUS(EFIAPI* SetRange)(PointerDeviceProtocol* self, int32_t left, int32_t top, int32_t width, int32_t height);
  EFI_STATUS(EFIAPI* Start)(PointerDeviceProtocol* self);
  EFI_STATUS(EFIAPI* Stop)(PointerDeviceProtocol* self);
  void* reserved5;
  EFI_STATUS(EFIAPI* GetPosition)(PointerDeviceProtocol* self, int32_t* x, int32_t* y, int32_t* z);
  void* reserved7;
  EFI_STATUS(EFIAPI* Initialize)(PointerDeviceProtocol* self, uint32_t mode);
  EFI_STATUS(EFIAPI* GetButton)(PointerDeviceProtocol* self, PointerButton* button);
  void* reserved10[2];
  EFI_STATUS(EFIAPI* Release)(PointerDeviceProtocol* self);
  void* reserved13[3];
  EFI_STATUS(EFIAPI* SetCursor)(PointerDeviceProtocol* self, PointerCursor cursor);
  void* reserved17[2];
  // Whether a drag is in progress.
  bool(EFIAPI* IsBusy)(PointerDeviceProtocol* self);
};
static_assert(offsetof(PointerDeviceProtocol, GetPosition) == 6 * sizeof(void*));
static_assert(offsetof(PointerDeviceProtocol, Release) == 12 * sizeof(void*));
static_assert(offsetof(PointerDeviceProtocol, IsBusy) == 19 * sizeof(void*));

}  // namespace orvo
