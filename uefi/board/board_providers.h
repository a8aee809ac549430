// The protocols through which a board reports its processor, memory, temperatures, voltages and fans. All are optional.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

struct CpuMemoryDataProtocol {
  static constexpr EFI_GUID kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t cpuMegahertz;
  uint32_t apuTenthsOfMegahertz;
  uint32_t ratioThousandths;
  uint32_t memoryMegahertz;
  uint32_t memoryMegabytes;
};

enum class SensorId : uint16_t {
  None = 0,
  CpuTemperature = 0x961,
  BoardTemperature = 0x963,
  CpuFan = 0x965,
  ChassisFan = 0x967,
  CoreVoltage = 0x969,
  Rail3V3 = 0x96B,
  Rail5V = 0x96D,
  Rail12V = 0x96F,
};

struct BoardSensorProtocol {
  static constexpr EFI_GUID kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;
  using Reader = int32_t(EFIAPI*)(SensorId sensor);

  Reader ReadTemperature;  // Tenths of a degree Celsius.
  Reader ReadVoltage;      // Millivolts.
  Reader ReadFanSpeed;     // Revolutions per minute.
};

// Each regulator installs this interface under a GUID of its own.
struct VoltageProtocol {
  EFI_STATUS(EFIAPI* ReadMillivolts)(uint64_t* millivolts);
};

struct VoltageItem {
  uint16_t promptToken;  // Of the row in the board's tuning forms that shows the reading.
  EFI_GUID protocol;
};

inline constexpr EFI_GUID kDramVoltageProtocolGuid = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;

// The prompt tokens of the voltage rows in the board's tuning forms.
enum VoltageRowToken : uint16_t {
  kCoreVoltageRow = 0x72F,
  kSystemOnChipVoltageRow = 0x749,
  kMemoryVoltageRow = 0x792,
  kClockGeneratorVoltageRow = 0x795,
  kChipsetCoreVoltageRow = 0x798,
  kChipsetIoVoltageRow = 0x79B,
  kMemoryTerminationVoltageRow = 0x79F,
  kMemoryWordLineVoltageRow = 0x7A7,
  kPciExpressVoltageRow = 0x7A9,
};

inline constexpr VoltageItem kVoltageItemTable[] = {
    {kCoreVoltageRow, "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid},
    {kSystemOnChipVoltageRow, "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid},
    {kMemoryVoltageRow, kDramVoltageProtocolGuid},
    {kClockGeneratorVoltageRow, "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid},
    {kChipsetCoreVoltageRow, "7A820971-026C-4413-8509-D128274A2B7B"_guid},
    {kChipsetIoVoltageRow, "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid},
    {kChipsetIoVoltageRow, "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid},
    {kMemoryTerminationVoltageRow, "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid},
    {kMemoryWordLineVoltageRow, "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid},
    {kPciExpressVoltageRow, "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid},
};

struct CpuNameRecord {
  uint8_t board0[16];
  const char* name;
};

struct CpuNameProtocol {
  static constexpr EFI_GUID kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  EFI_STATUS(EFIAPI* GetRecord)
  (CpuNameProtocol* self, size_t processor, const CpuNameRecord** record);
};

struct MemoryModuleRecord {
  char16_t description[52];  // Terminated unless it fills the field.
  uint64_t megabytes;
  uint64_t megahertz;
};
static_assert(offsetof(MemoryModuleRecord, megabytes) == 104);

struct MemoryModuleProtocol {
  static constexpr EFI_GUID kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  EFI_STATUS(EFIAPI* GetModule)(uint8_t slot, MemoryModuleRecord* record);
};

// Which overclocking profiles the memory modules carry.
enum class MemoryProfileState : uint8_t { None = 0, FirstOnly = 1, SecondOnly = 2, Both = 3 };

// A profile is named by its position among those that the modules carry. The position after the last one disables them.
struct MemoryProfileProtocol {
  static constexpr EFI_GUID kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;
  static constexpr uint8_t kNoProfile = 0xFF;

  MemoryProfileState(EFIAPI* GetState)();
  EFI_STATUS(EFIAPI* Select)(uint8_t position);
  EFI_STATUS(EFIAPI* ReadActive)(uint8_t* position);
  const char16_t*(EFIAPI* GetActiveName)();
};

struct BoardControllerProtocol {
  static constexpr EFI_GUID kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;
  // The low four bits are the kind of processor; bit 7 marks a model that cannot be overclocked.
  static constexpr uint16_t kProcessorKindRegister = 0x83B0;

  void* boardFunction;
  EFI_STATUS(EFIAPI* ReadRegister)
  (BoardControllerProtocol* self, uint16_t number, uint8_t* value);
};
