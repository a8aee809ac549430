// The protocols of other board firmware that the board's hook handlers call. All are optional.
#pragma once

#include "uefi/board/post_services.h"
#include "uefi/status.h"

// A driver that needs a reset early in POST leaves its request here.
struct ResetRequestProtocol {
  static constexpr EFI_GUID kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t requested;
  uint8_t resetType;
};

// Lets the board leave out the boot password check.
struct PasswordGateProtocol {
  static constexpr EFI_GUID kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint8_t skipCheck;
  uint8_t board[0x44];
  uint8_t alwaysCheck;
};
static_assert(offsetof(PasswordGateProtocol, alwaysCheck) == 0x45);

struct HotKeyPollProtocol {
  static constexpr EFI_GUID kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void(EFIAPI* OnPoll)(HotKeyPollProtocol* self, size_t reserved);
};

// Has the Windows boot manager in a directory of the board's choice started before any other loader.
struct LoaderRedirectProtocol {
  static constexpr EFI_GUID kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  struct Record {
    uint8_t enabled;
    uint8_t reserved;
    char16_t directory[64];
  };

  void(EFIAPI* OnBeforeSetup)();
  void* reserved;
  bool(EFIAPI* IsDue)();
  void(EFIAPI* GetRecord)(Record* record);
};

struct BootNotifyProtocol {
  static constexpr EFI_GUID kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  void(EFIAPI* OnBeforeBoot)();
  void(EFIAPI* OnAfterBoot)();
};

// Places data below 1 MiB, where operating systems of the BIOS age look for their tables.
struct LegacyRegionCopyProtocol {
  static constexpr EFI_GUID kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* reserved;
  EFI_STATUS(EFIAPI* Copy)(const void* data, size_t alignment, size_t size, uint64_t* address);
};

struct DriveListLink {
  DriveListLink* next;
  DriveListLink* previous;
};

#pragma pack(push, 1)
struct ControllerDrive {
  uint8_t driver0[0x23];
  uint16_t identify[256];
  uint8_t driver1[0x175];
  DriveListLink link;
};

struct AtaCommandBlock {
  uint8_t reserved0[12];
  uint8_t features;
  uint8_t featuresHigh;
  uint16_t count;
  uint8_t reserved1[7];
  uint8_t command;
  uint8_t reserved2[25];
};
#pragma pack(pop)
static_assert(offsetof(ControllerDrive, link) == 0x398 && offsetof(ControllerDrive, identify[76]) == 0x398 - 0x2DD);
static_assert(offsetof(AtaCommandBlock, command) == 23 && sizeof(AtaCommandBlock) == 49);

struct DriveControllerProtocol {
  static constexpr EFI_GUID kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  uint8_t driver0[0x58];
  DriveListLink drives;  // The head of a ring of ControllerDrive::link.
  uint8_t driver1[0x48];
  EFI_STATUS(EFIAPI* ExecuteCommand)(ControllerDrive* drive, AtaCommandBlock* command);
};
static_assert(offsetof(DriveControllerProtocol, ExecuteCommand) == 0xB0);

// Further images for the quiet-boot screen. Each is a BMP or JPEG file in a pool block that the caller frees.
struct OemBadgingProtocol {
  static constexpr EFI_GUID kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  EFI_STATUS(EFIAPI* GetImage)
  (OemBadgingProtocol* self, uint32_t* instance, uint32_t* format, uint8_t** image, size_t* size,
   ImageAlignment* alignment, size_t* x, size_t* y);
};

// The event group that is signalled once the POST screen is up and there is a keyboard.
inline constexpr EFI_GUID kConsoleReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;
