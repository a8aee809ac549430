// HII packages and the identifiers that they use: UEFI 2.10, section 33.3.
#pragma once

#include "uefi/status.h"

using EFI_STRING_ID = uint16_t;
using EFI_IMAGE_ID = uint16_t;
using EFI_FORM_ID = uint16_t;
using EFI_QUESTION_ID = uint16_t;
using EFI_VARSTORE_ID = uint16_t;

inline constexpr uint8_t EFI_HII_PACKAGE_TYPE_ALL = 0x00;
inline constexpr uint8_t EFI_HII_PACKAGE_FORMS = 0x02;
inline constexpr uint8_t EFI_HII_PACKAGE_STRINGS = 0x04;
inline constexpr uint8_t EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
inline constexpr uint8_t EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
inline constexpr uint8_t EFI_HII_PACKAGE_END = 0xDF;

struct [[gnu::packed]] EFI_HII_PACKAGE_LIST_HEADER {
  // The protocol under which the image loader publishes an image's "HII" resource.
  static constexpr EFI_GUID kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  EFI_GUID PackageListGuid;
  uint32_t PackageLength;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

struct [[gnu::packed]] EFI_HII_PACKAGE_HEADER {
  uint32_t Length : 24;
  uint32_t Type : 8;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);
