// The Disk Info protocol (PI 1.8, volume 5).
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;
  // The Interface of a USB drive, whose Inquiry gives its standard inquiry data.
  static constexpr EFI_GUID kUsbInterface = "CB871572-C11A-47B5-B492-675EAFA77727"_guid;

  EFI_GUID Interface;
  EFI_STATUS(EFIAPI* Inquiry)(EFI_DISK_INFO_PROTOCOL* This, void* InquiryData, uint32_t* InquiryDataSize);
  EFI_STATUS(EFIAPI* Identify)(EFI_DISK_INFO_PROTOCOL* This, void* IdentifyData, uint32_t* IdentifyDataSize);
  EFI_STATUS(EFIAPI* SenseData)
  (EFI_DISK_INFO_PROTOCOL* This, void* SenseData, uint32_t* SenseDataSize, uint8_t* SenseDataNumber);
  EFI_STATUS(EFIAPI* WhichIde)(EFI_DISK_INFO_PROTOCOL* This, uint32_t* IdeChannel, uint32_t* IdeDevice);
};
