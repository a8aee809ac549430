// Reads the board's providers, and formats their readings.
#include "pages/board/board_info.h"

#include "base/format.h"
#include "base/protocols.h"
#include "base/release.h"
#include "engine/variables/cache.h"
#include "generated/settings.h"
#include "pages/board/storage_ports.h"
#include "pages/fan/fan_profiles.h"
#include "uefi/board/board_providers.h"

namespace orvo {
namespace {

constexpr size_t kLongestText = 80;
constexpr size_t kLongestNameLine = 37;

struct Limits {
  int64_t lowest = INT64_MIN;
  int64_t highest = INT64_MAX;
};

constexpr Limits kCoreVoltageLimits{.highest = 1630};
constexpr Limits kMemoryVoltageLimits{.highest = 2000};
constexpr Limits kCpuTemperatureLimits{.highest = 84};
constexpr Limits kBoardTemperatureLimits{.highest = 59};

// The sensors read tenths of a degree, and the graphics clock tenths of a MHz.
constexpr int64_t kTenthsPerUnit = 10;
constexpr int64_t kThousandthsPerUnit = 1000;
// A fan's low-speed limit counts in steps of this many RPM, from the second step on.
constexpr int64_t kRpmPerLimitStep = 100;

constexpr int64_t kRail3V3Millivolts = 3300;
constexpr int64_t kRail5VMillivolts = 5000;
constexpr int64_t kRail12VMillivolts = 12000;

// A supply rail may be a tenth off.
constexpr Limits RailLimits(int64_t millivolts) { return {millivolts * 9 / 10, millivolts * 11 / 10}; }

int64_t CpuMemoryDatum(uint32_t CpuMemoryDataProtocol::*field) {
  const auto* data = Locate<CpuMemoryDataProtocol>();
  return data ? data->*field : 0;
}

int64_t ReadSensor(BoardSensorProtocol::Reader BoardSensorProtocol::*reader, SensorId id) {
  const auto* sensors = Locate<BoardSensorProtocol>();
  return sensors ? (sensors->*reader)(id) : 0;
}

int64_t Degrees(SensorId id) { return ReadSensor(&BoardSensorProtocol::ReadTemperature, id) / kTenthsPerUnit; }
int64_t Millivolts(SensorId id) { return ReadSensor(&BoardSensorProtocol::ReadVoltage, id); }
int64_t FanSpeed(SensorId id) { return ReadSensor(&BoardSensorProtocol::ReadFanSpeed, id); }

String WarnOutside(Limits limits, int64_t value, const String& text) {
  return value < limits.lowest || value > limits.highest ? kWarningColourCode + text : text;
}

String VoltageText(int64_t millivolts, Limits limits = {}) {
  return WarnOutside(limits, millivolts, FormatVolts(millivolts, u" V"));
}

String TemperatureText(int64_t degrees, Limits limits) {
  return WarnOutside(limits, degrees, Format(u"%d\u00B0C", degrees));
}

String RatioText(int64_t thousandths) {
  String text = Format(u"%d.%03d", thousandths / kThousandthsPerUnit, thousandths % kThousandthsPerUnit);
  text.erase(text.find_last_not_of(u'0') + 1);
  if (text.back() == u'.') text.pop_back();
  return text + u"x";
}

// A long name is broken into two lines.
String CpuNameText() {
  auto* provider = Locate<CpuNameProtocol>();
  const CpuNameRecord* record = nullptr;
  if (!provider || EFI_ERROR(provider->GetRecord(provider, 0, &record)) || !record || !record->name) return u" ";

  String name = ToUtf16(record->name);
  const size_t blank = name.rfind(u' ', kLongestNameLine);
  if (name.size() > kLongestNameLine && blank != String::npos) name[blank] = u'\n';
  return name;
}

BoardInfoText FanText(BoardValue fan, const FanSettings& settings) {
  const int64_t speed = GetBoardValue(fan);
  if (speed == 0) return {String(kLabelColourCode) + kNoReading};

  Limits limits;
  if (settings.lowSpeedLimit != 0) limits.lowest = (settings.lowSpeedLimit + 1) * kRpmPerLimitStep + 1;
  return {WarnOutside(limits, speed, Format(u"%d RPM", speed)), speed};
}

std::optional<String> ComposeText(BoardText kind) {
  using Value = BoardValue;
  switch (kind) {
    case BoardText::ModelAndVersion: return Format(u"%s    BIOS Ver. %04d", settings::kBoardModel, BiosVersion());
    case BoardText::CpuName: return CpuNameText();
    case BoardText::CpuFrequency: return Format(u"%d MHz", GetBoardValue(Value::CpuFrequency));
    case BoardText::ApuFrequency: {
      const int64_t tenths = GetBoardValue(Value::ApuFrequency);
      return Format(u"%d.%d MHz", tenths / kTenthsPerUnit, tenths % kTenthsPerUnit);
    }
    case BoardText::CpuRatio: return RatioText(GetBoardValue(Value::CpuRatio));
    case BoardText::CoreVoltage: return VoltageText(GetBoardValue(Value::CoreVoltage), kCoreVoltageLimits);
    case BoardText::CpuTemperature: return TemperatureText(GetBoardValue(Value::CpuTemperature), kCpuTemperatureLimits);
    case BoardText::BoardTemperature:
      return TemperatureText(GetBoardValue(Value::BoardTemperature), kBoardTemperatureLimits);
    case BoardText::MemorySummary:
      return Format(u"%d MB (DDR4 %dMHz)", GetBoardValue(Value::MemorySize), GetBoardValue(Value::MemoryFrequency));
    case BoardText::MemoryFrequency: return Format(u"%d MHz", GetBoardValue(Value::MemoryFrequency));
    case BoardText::MemoryVoltage: return VoltageText(GetBoardValue(Value::MemoryVoltage), kMemoryVoltageLimits);
    case BoardText::UnusedVoltage: return VoltageText(0);
    case BoardText::MemorySize: return Format(u"%d MB", GetBoardValue(Value::MemorySize));
    case BoardText::Rail3V3: return VoltageText(GetBoardValue(Value::Rail3V3), RailLimits(kRail3V3Millivolts));
    case BoardText::Rail5V: return VoltageText(GetBoardValue(Value::Rail5V), RailLimits(kRail5VMillivolts));
    case BoardText::Rail12V: return VoltageText(GetBoardValue(Value::Rail12V), RailLimits(kRail12VMillivolts));
    default: return std::nullopt;
  }
}

bool IsFan(BoardText kind) {
  return kind == BoardText::CpuFan || kind == BoardText::ChassisFan || kind == BoardText::SpareFan;
}

// The fans' limits are settings. The other readings need none, so that they are shown beside the forms of a driver that
// called SendForm, whose visit caches that driver's variables alone.
std::optional<BoardInfoText> FanInfoText(BoardText kind) {
  const auto* fans = FindCachedVariable<ZFanVariable>();
  if (!fans || !FindCachedVariable<SetupSettings>()) return std::nullopt;
  if (kind == BoardText::CpuFan) return FanText(BoardValue::CpuFan, fans->cpu);
  if (kind == BoardText::ChassisFan) return FanText(BoardValue::ChassisFan, fans->chassis);
  return FanText(BoardValue::LastSpareFan, fans->cpu);
}

}  // namespace

void InitBoardInformation() {
  InitFanData();
  BuildStoragePortTexts();
}

uint64_t ReadRegulator(const EFI_GUID& protocol) {
  const auto* regulator = Locate<VoltageProtocol>(protocol);
  uint64_t millivolts = 0;
  if (regulator) regulator->ReadMillivolts(&millivolts);
  return millivolts;
}

int64_t GetBoardValue(BoardValue index) {
  using enum BoardValue;
  using Data = CpuMemoryDataProtocol;
  switch (index) {
    case CpuFrequency: return CpuMemoryDatum(&Data::cpuMegahertz);
    case ApuFrequency: return CpuMemoryDatum(&Data::apuTenthsOfMegahertz);
    case CpuRatio: return CpuMemoryDatum(&Data::ratioThousandths);
    case MemoryFrequency: return CpuMemoryDatum(&Data::memoryMegahertz);
    case MemorySize: return CpuMemoryDatum(&Data::memoryMegabytes);
    case CpuTemperature: return Degrees(SensorId::CpuTemperature);
    case BoardTemperature: return Degrees(SensorId::BoardTemperature);
    case CoreVoltage: return Millivolts(SensorId::CoreVoltage);
    case MemoryVoltage: return static_cast<int64_t>(ReadRegulator(kDramVoltageProtocolGuid));
    case Rail12V: return Millivolts(SensorId::Rail12V);
    case Rail5V: return Millivolts(SensorId::Rail5V);
    case Rail3V3: return Millivolts(SensorId::Rail3V3);
    case CpuFan: return FanSpeed(SensorId::CpuFan);
    case ChassisFan: return FanSpeed(SensorId::ChassisFan);
    default: return index >= FirstSpareFan && index <= LastSpareFan ? FanSpeed(SensorId::None) : 0;
  }
}

std::optional<BoardInfoText> GetBoardInfoText(BoardText kind) {
  if (IsFan(kind)) return FanInfoText(kind);
  const auto text = ComposeText(kind);
  if (!text) return std::nullopt;
  return BoardInfoText{text->substr(0, kLongestText)};
}

String BoardTextOrNone(BoardText kind) { return GetBoardInfoText(kind).value_or(BoardInfoText{kNoReading}).text; }

String GetDimmSlotText(uint8_t slot) {
  constexpr uint8_t kSlotsPerChannel = 2;
  String text = Format(u"%sDIMM_%c%d: %s", kLabelColourCode, u'A' + slot / kSlotsPerChannel,
                       1 + slot % kSlotsPerChannel, kValueColourCode);
  const auto* modules = Locate<MemoryModuleProtocol>();
  if (!modules) return text;

  MemoryModuleRecord module = {};
  if (EFI_ERROR(modules->GetModule(slot, &module))) return text + kNoReading;
  text += Format(u"%s %dMB %dMHz", FieldText(module.description), module.megabytes, module.megahertz);
  return text.substr(0, kLongestText);
}

bool IsPageSlideEnabled() {
  const auto* setup = FindCachedVariable<SetupSettings>();
  return setup && !setup->pageSlidesOff;
}

}  // namespace orvo
