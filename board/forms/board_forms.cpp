// Keeps the texts and counts that the main formset shows up to date, and answers its callbacks.
#include "board/forms/board_forms.h"

#include <optional>
#include <utility>
#include <vector>

#include "base/event.h"
#include "base/format.h"
#include "base/release.h"
#include "board/common/formset_driver.h"
#include "board/common/processor_name.h"
#include "board/forms/package_texts.h"
#include "board/forms/profiles.h"
#include "generated/forms/board.h"
#include "generated/settings.h"
#include "uefi/board/board_providers.h"
#include "uefi/board/default_variables.h"
#include "uefi/board/stages.h"
#include "uefi/driver_health.h"

namespace orvo {
namespace {

using board_forms::Question;
using board_forms::Text;

// The number of rows in the driver-health form.
constexpr char16_t kHealthDriverCountName[] = u"DrvHealthCount";
constexpr EFI_GUID kHealthDriverCountGuid = "1E93C6D4-7A20-4B85-B3F1-08D5E4A7296C"_guid;

constexpr int32_t kTenthsPerDegree = 10;

constexpr Text kModuleTexts[] = {Text::DimmA1Value, Text::DimmA2Value, Text::DimmB1Value, Text::DimmB2Value};

String Temperature(const BoardSensorProtocol& sensors, SensorId id) {
  return Format(u"%d °C", sensors.ReadTemperature(id) / kTenthsPerDegree);
}

String FanSpeed(const BoardSensorProtocol& sensors, SensorId id) {
  const int32_t speed = sensors.ReadFanSpeed(id);
  return speed == 0 ? u"N/A" : Format(u"%d RPM", speed);
}

String Voltage(const BoardSensorProtocol& sensors, SensorId id) { return FormatVolts(sensors.ReadVoltage(id), u" V"); }

struct Reading {
  Question question;
  Text text;
  SensorId sensor;
  String (*read)(const BoardSensorProtocol&, SensorId);
};

constexpr Reading kReadings[] = {
    {Question::CpuTemperature, Text::CpuTemperatureValue, SensorId::CpuTemperature, Temperature},
    {Question::BoardTemperature, Text::BoardTemperatureValue, SensorId::BoardTemperature, Temperature},
    {Question::CpuFanSpeed, Text::CpuFanSpeedValue, SensorId::CpuFan, FanSpeed},
    {Question::ChassisFanSpeed, Text::ChassisFanSpeedValue, SensorId::ChassisFan, FanSpeed},
    {Question::CoreVoltageReading, Text::CoreVoltageReadingValue, SensorId::CoreVoltage, Voltage},
    {Question::Rail3V3, Text::Rail3V3Value, SensorId::Rail3V3, Voltage},
    {Question::Rail5V, Text::Rail5VValue, SensorId::Rail5V, Voltage},
    {Question::Rail12V, Text::Rail12VValue, SensorId::Rail12V, Voltage},
};

class BoardForms : public FormSetDriver {
 public:
  BoardForms() : FormSetDriver(board_forms::kForms) {}

  // Publishes the forms with the board's description built into every language, when the processor's and the
  // memory's providers have started already; else the description is written at the first entry to setup after they
  // have.
  EFI_STATUS Install() {
    bool complete = false;
    const std::vector<PackageText> texts = Describe(complete);
    std::optional<Bytes> described = complete ? WithTexts(board_forms::kForms.packageList, texts) : std::nullopt;
    if (!described) return FormSetDriver::Install();
    described_ = true;
    package_ = std::move(*described);
    return FormSetDriver::Install(package_);
  }

  // Drivers with health to report may still come, so their count is taken at each entry.
  void PrepareForSetup() {
    const uint64_t healthDrivers = HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>().size();
    WriteVariable(kHealthDriverCountName, kHealthDriverCountGuid, kThisBootOnly, AsBytes(healthDrivers));
    if (!described_) {
      const std::vector<PackageText> texts = Describe(described_);
      for (const PackageText& text : texts) SetText(text.token, text.text);
    }
  }

 private:
  // What the firmware and the processor's and memory's providers tell, which cannot change within a boot. Complete
  // when every provider was there.
  static std::vector<PackageText> Describe(bool& complete) {
    std::vector<PackageText> texts = {
        {Token(Text::BiosVersionValue), Format(u"%04d", BiosVersion())},
        {Token(Text::BuildDateValue), ToUtf16(BiosDate())},
        {Token(Text::BoardModelValue), settings::kBoardModel},
        {Token(Text::CpuNameValue), ToUtf16(ProcessorName())},
    };
    const auto* data = Locate<CpuMemoryDataProtocol>();
    if (data) {
      texts.push_back({Token(Text::CpuSpeedValue), Format(u"%d MHz", data->cpuMegahertz)});
      texts.push_back(
          {Token(Text::TotalMemoryValue), Format(u"%d MB (DDR4-%d)", data->memoryMegabytes, data->memoryMegahertz)});
    }
    const auto* modules = Locate<MemoryModuleProtocol>();
    for (uint8_t slot = 0; modules && slot < std::size(kModuleTexts); ++slot) {
      MemoryModuleRecord module{};
      if (EFI_ERROR(modules->GetModule(slot, &module))) continue;
      texts.push_back({Token(kModuleTexts[slot]), Format(u"%s, %d MB, %d MHz", FieldText(module.description),
                                                         module.megabytes, module.megahertz)});
    }
    complete = data && modules && Locate<CpuNameProtocol>();
    return texts;
  }

  static EFI_STRING_ID Token(Text text) { return static_cast<EFI_STRING_ID>(text); }

  // Readings change often, so only the language on screen gets them.
  void Update(const Reading& reading) const {
    const auto* sensors = Locate<BoardSensorProtocol>();
    const Bytes language = ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value_or(Bytes());
    if (sensors) SetText(reading.text, reading.read(*sensors, reading.sensor), AsAscii(language));
  }

  EFI_STATUS OnCallback(EFI_BROWSER_ACTION action, EFI_QUESTION_ID id, uint8_t, EFI_IFR_TYPE_VALUE&,
                        EFI_BROWSER_ACTION_REQUEST&) override {
    if (action != EFI_BROWSER_ACTION_CHANGING && action != EFI_BROWSER_ACTION_RETRIEVE) return EFI_UNSUPPORTED;
    const auto question = static_cast<Question>(id);
    if (question == Question::TuningProfiles && action == EFI_BROWSER_ACTION_CHANGING) OpenProfilePage();
    for (const Reading& reading : kReadings) {
      if (reading.question == question) Update(reading);
    }
    return EFI_SUCCESS;
  }

  bool described_ = false;
  Bytes package_;  // Kept for as long as the forms are installed.
};

void EFIAPI OnBeforeSetup(EFI_EVENT, void* forms) { static_cast<BoardForms*>(forms)->PrepareForSetup(); }

// They last for one boot, and so always belong to the firmware that is running, unless a manufacturer stores its own.
void PublishDefaultStore(const char16_t* name, ByteSpan image) {
  if (!ReadVariable(name, kDefaultStoreGuid)) WriteVariable(name, kDefaultStoreGuid, kThisBootOnly, image);
}

}  // namespace

EFI_STATUS InstallBoardForms() {
  // Made at each start, as a driver's data is at each power-on.
  static std::optional<BoardForms> forms;
  forms.emplace();
  PublishDefaultStore(kStandardDefaultsName, board_forms::kStandardDefaults);
  PublishDefaultStore(kManufacturingDefaultsName, board_forms::kManufacturingDefaults);
  const EFI_STATUS status = forms->Install();
  if (!EFI_ERROR(status)) Event::OnProtocol(stage::kBeforeSetup, TPL_CALLBACK, OnBeforeSetup, &*forms).Release();
  return status;
}

}  // namespace orvo
