// The in-memory lists of the Boot#### and Driver#### options (UEFI 2.10, 3.1).
#pragma once

#include <optional>
#include <vector>

#include "base/load_option.h"
#include "uefi/board/boot_counts.h"

namespace orvo {

struct LegacyDeviceName {
  uint16_t bbsIndex;
  String name;
  bool operator==(const LegacyDeviceName&) const = default;
};

// The description may have been extended by facts about the drive; the variable keeps its own.
struct BootOptionEntry : LoadOption {
  uint16_t number = 0;
  String variableName;
  bool namedAfterDrive = false;

  // Legacy options only: where the option's group lies in LegacyDevOrder, and the devices of that group.
  size_t legacyGroupOffset = 0;
  std::vector<LegacyDeviceName> legacyDevices;

  // The BBS device type when the option stands for a group of legacy devices.
  std::optional<uint16_t> BbsDeviceType() const;
  bool IsLegacy() const { return BbsDeviceType().has_value(); }
  bool operator==(const BootOptionEntry&) const = default;
};

struct OptionList {
  // An option that the user deleted, kept until a save removes its variable or a discard brings it back.
  struct Deleted {
    size_t position;
    BootOptionEntry entry;
    bool operator==(const Deleted&) const = default;
  };

  std::vector<BootOptionEntry> entries;  // In the order in which the variable service enumerated them.
  // A number that no option has. It marks a disabled slot in the cached order variables.
  uint16_t separator = 0xFFFF;
  std::vector<Deleted> deleted;
  bool complete = false;  // Every option has been read. No order may be written from a list that is not.

  BootOptionEntry* Find(uint16_t number);

  // A cached order as one slot for each option: unknown and repeated numbers go, and separators fill what is left.
  OptionOrder Slots(ByteSpan cachedOrder);
  bool operator==(const OptionList&) const = default;
};

OptionList& BootOptions();
OptionList& DriverOptions();

inline BootOptionEntry* FindBootOption(uint16_t number) { return BootOptions().Find(number); }

// Rebuilds both lists and the hot keys from NVRAM, and makes the order variables agree with them. In the single-boot
// flow it loads only the first option of BootOrder and leaves the order variables alone.
EFI_STATUS ScanBootOptions();

// Makes up for what such a scan has left out. Setup needs all the options.
void CompleteOptionScan();

// The name to show: a legacy option goes by the first device of its group.
String GetBootOptionName(const BootOptionEntry& option);

void PublishCount(const CountVariable& variable, size_t count);

// Forgets the boot and driver options, as at power-on.
void ResetBootOptionsState();

}  // namespace orvo
