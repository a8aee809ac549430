// Load options and their order variables (UEFI 2.10, section 3.1.3). The operating system can write all of them.
#pragma once

#include "base/device_path.h"

namespace orvo {

inline constexpr uint32_t kLoadOptionActive = 0x1;
inline constexpr uint32_t kLoadOptionHidden = 0x8;

inline constexpr char16_t kBootOrderName[] = u"BootOrder";
inline constexpr char16_t kDriverOrderName[] = u"DriverOrder";
inline constexpr char16_t kRemovableMediaLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";
inline constexpr EFI_GUID kShellFileGuid = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

struct LoadOption {
  uint32_t attributes = 0;
  String description;
  DevicePath devicePath;
  std::optional<DevicePath> secondPath;  // A legacy option may name the first device of its group here.
  Bytes optionalData;

  // Nothing when the header, the description, the path list or a node of its first path does not fit.
  static std::optional<LoadOption> Parse(ByteSpan variable);
  Bytes Serialize() const;

  bool IsActive() const { return attributes & kLoadOptionActive; }
  bool IsHidden() const { return attributes & kLoadOptionHidden; }
  bool operator==(const LoadOption&) const = default;
};

using OptionOrder = std::vector<uint16_t>;

// Empty when the variable is missing; writing an empty order deletes it.
OptionOrder ReadOrder(const char16_t* name);
EFI_STATUS WriteOrder(const char16_t* name, const OptionOrder& order);

String BootOptionVariableName(uint16_t number);

}  // namespace orvo
