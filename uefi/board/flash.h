// What a board supplies for firmware updates: the flash driver that each update image carries, and the trusted key.
#pragma once

#include "uefi/status.h"

// The firmware file whose PE32 section is the flash driver.
inline constexpr EFI_GUID kFlashDriverFile = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

// The start of an update image. The header is optional.
struct [[gnu::packed]] UpdateCapsuleHeader {
  static constexpr EFI_GUID kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  EFI_GUID guid;
  uint32_t capsuleHeaderSize;
  uint32_t flags;
  uint32_t totalSize;     // With the signature.
  uint16_t volumeOffset;  // Where the firmware volumes start.
};
static_assert(offsetof(UpdateCapsuleHeader, totalSize) == 0x18 && offsetof(UpdateCapsuleHeader, volumeOffset) == 0x1C);

// The raw section of a file in the board's read-only firmware. An update image ends with a signature by this key over
// all bytes before it: RSASSA-PKCS1-v1_5 with SHA-256 (RFC 8017), as long as the modulus.
struct UpdateKey {
  static constexpr EFI_GUID kFile = "D5A3E1C7-6B04-4F92-8C3D-27E9B1F4A60C"_guid;

  uint8_t modulus[384];  // Both are big-endian.
  uint8_t exponent[4];
};

// Describes the running firmware until Verify has accepted an image, and from then on that image.
struct [[gnu::packed]] FlashInfoRecord {
  uint8_t reserved0[0x19];
  const char* versionMajor;
  const char* versionMinor;
  const void* reserved1;
  const char* date;
  uint32_t reserved2;
  uint32_t* options;
  uint32_t* remainingWork;  // Set by Verify; Flash counts it down.
  const char* model;
  const char* failure;
};
static_assert(offsetof(FlashInfoRecord, versionMinor) == 0x21 && offsetof(FlashInfoRecord, date) == 0x31);
static_assert(offsetof(FlashInfoRecord, options) == 0x3D && offsetof(FlashInfoRecord, failure) == 0x55);

using FlashProgress = void(EFIAPI*)();

struct FlashProtocol {
  static constexpr EFI_GUID kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;

  // What setup always passes.
  static constexpr uint32_t kOptions = 0x00040101;
  static constexpr uint32_t kBlocksPerReport = 16;

  uint64_t reserved;
  FlashInfoRecord* info;
  // Both return 0 on success. `image` is the whole update, authenticated by the caller.
  uint32_t(EFIAPI* Flash)(const void* image, FlashProgress progress, uint32_t blocksPerReport);
  uint32_t(EFIAPI* Verify)(const void* image, FlashProgress progress, uint32_t blocksPerReport);
};
static_assert(offsetof(FlashProtocol, Verify) == 0x18);
