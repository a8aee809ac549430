// The board information provider: where the pages get the processor's and the memory's data and the sensor readings, as
// numbers or as finished texts. A value whose source the board lacks is zero.
#pragma once

#include <cstdint>
#include <optional>

#include "base/strings.h"
#include "uefi/types.h"

namespace orvo {

struct BoardInfoProvider {
  size_t cpuMonitorItemCount = 5;
  size_t memoryMonitorItemCount = 3;
  size_t voltageMonitorItemCount = 3;
  size_t fanCount = 2;
  size_t dimmSlotCount = 4;
  size_t fanSpeedRowCount = 2;
  size_t storagePortCount = 7;
};
inline constexpr BoardInfoProvider kBoardInfoProvider;

// Colour sequences of the text layout.
inline constexpr char16_t kLabelColourCode[] = u"\x1B[;37;m";
inline constexpr char16_t kValueColourCode[] = u"\x1B[;45;m";
inline constexpr char16_t kWarningColourCode[] = u"\x1B[;42;m";

inline constexpr char16_t kNoReading[] = u"N/A";

enum class BoardValue : int32_t {
  CpuFrequency = 0,      // MHz
  ApuFrequency = 1,      // tenths of a MHz
  CpuRatio = 2,          // thousandths
  CoreVoltage = 3,       // mV
  CpuTemperature = 4,    // degrees Celsius
  BoardTemperature = 5,  // degrees Celsius
  MemoryFrequency = 7,   // MHz
  MemoryVoltage = 8,     // mV
  MemorySize = 10,       // MB
  Rail12V = 11,          // mV
  Rail5V = 12,
  Rail3V3 = 13,
  CpuFan = 14,  // RPM
  ChassisFan = 15,
  FirstSpareFan = 16,
  LastSpareFan = 19,
};

enum class BoardText : int32_t {
  ModelAndVersion = 0,
  CpuName = 1,
  CpuFrequency = 2,
  ApuFrequency = 3,
  CpuRatio = 4,
  CoreVoltage = 5,
  CpuTemperature = 6,
  BoardTemperature = 7,
  MemorySummary = 8,
  MemoryFrequency = 9,
  MemoryVoltage = 10,
  UnusedVoltage = 11,
  MemorySize = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
  CpuFan = 16,
  ChassisFan = 17,
  SpareFan = 21,
};

struct BoardInfoText {
  String text;           // A reading outside its limits begins with kWarningColourCode.
  int64_t fanSpeed = 0;  // For the fans.
};

// Call when setup starts, before any page asks.
void InitBoardInformation();

int64_t GetBoardValue(BoardValue index);
// What the VoltageProtocol under that GUID delivers, in millivolts.
uint64_t ReadRegulator(const EFI_GUID& protocol);
// Nothing for an unknown kind, and for a fan while the cache lacks `Setup` or `ZFan`.
std::optional<BoardInfoText> GetBoardInfoText(BoardText kind);
// The text alone, or kNoReading in its place.
String BoardTextOrNone(BoardText kind);
String GetDimmSlotText(uint8_t slot);

bool IsPageSlideEnabled();

}  // namespace orvo
