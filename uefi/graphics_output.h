// The Graphics Output and EDID Active protocols: UEFI 2.10, section 12.9.
#pragma once

#include "uefi/status.h"

struct EFI_GRAPHICS_OUTPUT_BLT_PIXEL {
  uint8_t Blue;
  uint8_t Green;
  uint8_t Red;
  uint8_t Reserved;

  friend constexpr bool operator==(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL&,
                                   const EFI_GRAPHICS_OUTPUT_BLT_PIXEL&) = default;
};

enum EFI_GRAPHICS_OUTPUT_BLT_OPERATION : uint32_t {
  EfiBltVideoFill,
  EfiBltVideoToBltBuffer,
  EfiBltBufferToVideo,
  EfiBltVideoToVideo
};

enum EFI_GRAPHICS_PIXEL_FORMAT : uint32_t {
  PixelRedGreenBlueReserved8BitPerColor,
  PixelBlueGreenRedReserved8BitPerColor,
  PixelBitMask,
  PixelBltOnly
};

struct EFI_GRAPHICS_OUTPUT_MODE_INFORMATION {
  uint32_t Version;
  uint32_t HorizontalResolution;
  uint32_t VerticalResolution;
  EFI_GRAPHICS_PIXEL_FORMAT PixelFormat;
  uint32_t PixelInformation[4];
  uint32_t PixelsPerScanLine;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_MODE_INFORMATION) == 36);

struct EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE {
  uint32_t MaxMode;
  uint32_t Mode;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* Info;
  size_t SizeOfInfo;
  EFI_PHYSICAL_ADDRESS FrameBufferBase;
  size_t FrameBufferSize;
};

struct EFI_GRAPHICS_OUTPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;

  EFI_STATUS(EFIAPI* QueryMode)
  (EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode, size_t* infoSize, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info);
  EFI_STATUS(EFIAPI* SetMode)(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode);
  EFI_STATUS(EFIAPI* Blt)
  (EFI_GRAPHICS_OUTPUT_PROTOCOL*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION,
   size_t sourceX, size_t sourceY, size_t destinationX, size_t destinationY, size_t width, size_t height, size_t delta);
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE* Mode;
};

struct EFI_EDID_ACTIVE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;

  uint32_t SizeOfEdid;
  uint8_t* Edid;
};
