// The stored form of the setup data, as tools/orvo/setup_data.py writes it. Everything is little-endian.
//
// A list is a 32-bit count, that many 32-bit offsets, then the records. The offsets count from the start of the list,
// except for those of the page list, which count from the start of the blob.
#pragma once

#include <optional>

#include "engine/setup_data/setup_data.h"

namespace orvo {

// The sub-type of the freeform section, in the driver's own firmware file, that holds the blob.
inline constexpr EFI_GUID kSetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

struct SetupDataHeader {
  uint8_t signature[20];
  EFI_GUID rootFormSetGuid;
  uint32_t reserved;
  uint32_t screenConfigOffset;
  uint32_t pageListOffset;
  uint32_t controlDataOffset;
  uint32_t variableListOffset;
  uint32_t formSetSizeTableOffset;  // The table ends where the next one begins.
  uint32_t specialVariableTableOffset;
  uint32_t formSetListOffset;
};
static_assert(offsetof(SetupDataHeader, screenConfigOffset) == 40 && sizeof(SetupDataHeader) == 68);

struct StoredVariable {
  static constexpr uint32_t kNeverWritten = 0x2;
  static constexpr uint32_t kCacheOnly = 0x4;
  static constexpr uint32_t kEfiVarStore = 0x1000;
  static constexpr uint32_t kNameValue = 0x2000;

  EFI_GUID guid;
  char16_t name[40];
  uint32_t attributes;
  uint32_t varStoreId;
  uint32_t flags;
  uint16_t nameToken;
  uint64_t hiiHandle;
  uint16_t size;
};
static_assert(offsetof(StoredVariable, hiiHandle) == 112 && sizeof(StoredVariable) == 128);

// Followed by `controlCount` 32-bit offsets into the control data.
struct StoredPage {
  static constexpr uint32_t kNotATab = 0x1;
  static constexpr uint32_t kModal = 0x10;
  static constexpr uint32_t kDynamic = 0x20;
  static constexpr uint32_t kStandardFormMap = 0x40;

  uint64_t hiiHandle;
  uint16_t formSetIndex;
  uint16_t formId;
  uint16_t reserved1;
  uint16_t titleToken;
  uint16_t pageNumber;
  uint16_t parentPage;
  uint32_t flags;
  uint32_t reserved2;
  uint32_t controlCount;
};
static_assert(sizeof(StoredPage) == 32);

// Followed by the manufacturing default, the standard default, and `storeDefaultCount` times a 16-bit default store id
// with a value. Each value has `defaultWidth` bytes.
struct StoredControl {
  static constexpr uint16_t kTypeMask = 0x0FFF;
  static constexpr uint8_t kVisible = 0x1;
  static constexpr uint8_t kAccessMask = 0x6;
  static constexpr uint8_t kResetRequired = 0x8;
  static constexpr uint8_t kReadOnly = 0x10;
  static constexpr uint8_t kInteractive = 0x20;
  static constexpr uint8_t kDefaultByExpression = 0x40;
  static constexpr uint16_t kRefreshedByEvent = 0x1;
  static constexpr uint16_t kHasReadWriteMap = 0x2;

  uint64_t hiiHandle;
  uint32_t variable;
  uint16_t questionId;
  uint16_t devicePathToken;
  uint8_t storeDefaultCount;
  uint16_t targetQuestionId;
  uint16_t type;
  uint16_t pageNumber;
  uint16_t destinationPage;
  uint16_t reserved1;
  uint8_t flags;
  uint8_t refresh;
  uint16_t moreFlags;
  uint16_t helpToken;
  uint16_t reserved2;
  uint16_t ordinal;
  uint16_t subNumber;
  int64_t opcodeOffset;
  int64_t conditionOffset;
  uint16_t defaultWidth;
  uint16_t defaultWidthAgain;
  uint16_t promptToken;
};
static_assert(offsetof(StoredControl, flags) == 28 && offsetof(StoredControl, defaultWidth) == 56);
static_assert(sizeof(StoredControl) == 64 && sizeof(FormSetGuidRecord) == 20);

struct StoredFormSetSize {
  uint32_t packageLength;
  uint32_t reserved;
};

struct StoredSpecialVariable {
  static constexpr uint8_t kHasKind = 0x1;
  static constexpr uint8_t kLaunchesFvFile = 0x2;
  static constexpr uint8_t kLaunchesPaths = 0x4;
  static constexpr uint8_t kNotifiesDriver = 0x8;

  EFI_GUID guid;
  char16_t paths[40];  // Separated by '|'.
  uint8_t flags;
  SpecialVariableKind kind;
};
static_assert(offsetof(StoredSpecialVariable, flags) == 96 && sizeof(StoredSpecialVariable) == 104);

// Nothing when a record lies outside the blob or names a variable or formset that is not there.
std::optional<StaticSetupData> DecodeSetupData(ByteSpan blob);

// The variables as a stored list, which is how board code is shown them.
Bytes EncodeVariableList(std::span<const SetupVariable> variables);

}  // namespace orvo
