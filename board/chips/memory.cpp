// Two memory modules with two overclocking profiles, and the DRAM controllers that run them.
#include <iterator>

#include "base/protocols.h"
#include "base/strings.h"
#include "board/chips/chips.h"
#include "uefi/board/board_providers.h"
#include "uefi/board/chipset.h"
#include "uefi/board/oem_setup.h"

namespace orvo::chips {
namespace {

struct MemorySpeed {
  const char16_t* name;
  uint32_t megahertz;
  uint32_t millivolts;
  uint32_t casLatency;  // All timings are in clocks.
  uint32_t rasToCas;
  uint32_t activeTime;
  uint32_t refreshCycle;
};

// By OverclockSettings::memoryProfile.
constexpr MemorySpeed kSpeeds[] = {
    {u"Disabled", 2400, 1200, 17, 17, 39, 420},
    {u"DDR4-3200 16-18-18-36 1.35V", 3200, 1350, 16, 18, 36, 560},
    {u"DDR4-2933 15-17-17-35 1.30V", 2933, 1300, 15, 17, 35, 514},
};

constexpr uint32_t kModuleMegabytes = 8192;
constexpr uint8_t kModuleCount = 2;
constexpr uint8_t kSlotsPerChannel = 2;  // The first slot of each channel is filled.

struct Memory {
  MemorySpeed running = kSpeeds[0];
  uint32_t controllerSelect = 0;
  uint32_t phyIndex = 0;
};

Memory gMemory;

const MemorySpeed& SpeedOf(uint8_t profile) { return kSpeeds[profile < std::size(kSpeeds) ? profile : 0]; }

EFI_STATUS EFIAPI GetModule(uint8_t slot, MemoryModuleRecord* record) {
  if (slot % kSlotsPerChannel != 0 || slot / kSlotsPerChannel >= kModuleCount) return EFI_NOT_FOUND;
  CopyToField(record->description, u"Orvo");
  record->megabytes = kModuleMegabytes;
  record->megahertz = gMemory.running.megahertz;
  return EFI_SUCCESS;
}

// The choice is a setting like any other: it lives in setup's edit cache and counts from the next boot on.
OverclockSettings* CachedSettings() {
  const auto* setup = Locate<OemSetupProtocol>();
  void* bytes = nullptr;
  size_t size = 0;
  if (setup) setup->FindCachedVariable(OverclockSettings::kName, &OverclockSettings::kGuid, &bytes, &size);
  return size >= sizeof(OverclockSettings) ? static_cast<OverclockSettings*>(bytes) : nullptr;
}

uint8_t ChosenProfile() {
  const OverclockSettings* settings = CachedSettings();
  return settings ? settings->memoryProfile : 0;
}

MemoryProfileState EFIAPI GetState() { return MemoryProfileState::Both; }

EFI_STATUS EFIAPI Select(uint8_t position) {
  OverclockSettings* settings = CachedSettings();
  if (!settings) return EFI_NOT_READY;
  settings->memoryProfile = position + 1u < std::size(kSpeeds) ? position + 1 : 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadActive(uint8_t* position) {
  const uint8_t profile = ChosenProfile();
  *position = profile == 0 ? MemoryProfileProtocol::kNoProfile : profile - 1;
  return EFI_SUCCESS;
}

const char16_t* EFIAPI GetActiveName() { return SpeedOf(ChosenProfile()).name; }

MemoryModuleProtocol gModules = {GetModule};
MemoryProfileProtocol gProfiles = {GetState, Select, ReadActive, GetActiveName};

// Offsets of the timing registers in a DRAM controller's configuration space.
enum DramTimingRegister : uint32_t {
  kRowAndColumnTimings = 0x200,  // tRAS, tRP, tRCD, tCL
  kActivateTimings = 0x204,      // tRTP, tFAW, tRRD long and short, tRC
  kWriteTimings = 0x20C,         // tWTR long and short, tCWL
  kWriteRecoveryTiming = 0x22C,  // tWR
  kRefreshTimings = 0x2A0,       // tRFC of both channels
};

// Timings that no profile changes, in clocks.
constexpr uint32_t kReadToPrecharge = 9;
constexpr uint32_t kFourActivateWindow = 26;
constexpr uint32_t kRowToRowLong = 6;
constexpr uint32_t kRowToRowShort = 4;
constexpr uint32_t kWriteToReadLong = 9;
constexpr uint32_t kWriteToReadShort = 3;
constexpr uint32_t kWriteRecovery = 18;

constexpr uint32_t Pack(uint32_t byte3, uint32_t byte2, uint32_t byte1, uint32_t byte0) {
  return byte3 << 24 | byte2 << 16 | byte1 << 8 | byte0;
}

constexpr uint32_t PackNibbles(uint32_t high, uint32_t low) { return high << 4 | low; }

// Both controllers are set up alike.
uint32_t ReadDramRegister(uint32_t offset) {
  constexpr uint32_t kFirstDataBusIndex = 0x10000;
  constexpr uint32_t kFirstSecondBusIndex = 0x100000;
  constexpr uint32_t kCommandBus30Ohms = 0x0F;
  constexpr uint32_t kDataBus40Ohms = 0x70;
  constexpr unsigned kChannelBShift = 16;
  const MemorySpeed& speed = gMemory.running;

  switch (offset) {
    case dct::kChipSelectBases[0]: return 1;
    case dct::kPhyIndex: return gMemory.phyIndex | dct::kPhyAccessDone;
    case dct::kPhyData:
      return gMemory.phyIndex % kFirstSecondBusIndex >= kFirstDataBusIndex ? kDataBus40Ohms : kCommandBus30Ohms;
    case kRowAndColumnTimings: return Pack(speed.activeTime, speed.rasToCas, speed.rasToCas, speed.casLatency);
    case kActivateTimings:
      return Pack(kReadToPrecharge, kFourActivateWindow, PackNibbles(kRowToRowLong, kRowToRowShort),
                  speed.activeTime + speed.rasToCas);
    case kWriteTimings: return Pack(0, 0, PackNibbles(kWriteToReadLong, kWriteToReadShort), speed.casLatency - 1);
    case kWriteRecoveryTiming: return kWriteRecovery;
    case kRefreshTimings: return speed.refreshCycle << kChannelBShift | speed.refreshCycle;
    default: return 0;
  }
}

}  // namespace

std::optional<uint32_t> ReadMemoryController(uint64_t address) {
  constexpr uint64_t kConfigurationSize = 0x1000;
  if (address == dct::kSelect) return gMemory.controllerSelect;
  const uint64_t offset = address - dct::kController.Register(0);
  if (offset >= kConfigurationSize) return std::nullopt;
  return ReadDramRegister(static_cast<uint32_t>(offset));
}

void WriteMemoryController(uint64_t address, uint32_t value) {
  if (address == dct::kSelect) gMemory.controllerSelect = value;
  if (address == dct::kController.Register(dct::kPhyIndex)) gMemory.phyIndex = value;
}

uint32_t MemoryMegahertz() { return gMemory.running.megahertz; }
uint32_t MemoryMegabytes() { return kModuleCount * kModuleMegabytes; }
uint32_t MemoryMillivolts() { return gMemory.running.millivolts; }

void InstallMemory(EFI_HANDLE& handle) {
  const OverclockSettings settings = StoredOverclockSettings();
  gMemory = {};
  gMemory.running = SpeedOf(settings.memoryProfile);
  if (settings.memoryMegahertz) gMemory.running.megahertz = settings.memoryMegahertz;
  Install(handle, gModules);
  Install(handle, gProfiles);
}

}  // namespace orvo::chips
