// Temperatures and voltages, which wander a little around their nominal values as real ones do.
#include "base/clock.h"
#include "base/protocols.h"
#include "board/chips/chips.h"
#include "uefi/board/board_providers.h"

namespace orvo::chips {
namespace {

// The monitor's converter counts in steps of 8 mV; a rail moves by one step either way.
constexpr int32_t kConverterStep = 8;
constexpr uint32_t kRipplePeriod = 7'000;

// In tenths of a degree: the board warms and cools slowly, the processor faster, and by more.
constexpr int32_t kBoardTemperature = 320;
constexpr int32_t kBoardWander = 12;
constexpr uint32_t kBoardWanderPeriod = 140'000;
constexpr int32_t kCpuSlowWander = 25;
constexpr uint32_t kCpuSlowWanderPeriod = 61'000;
constexpr int32_t kCpuQuickWander = 12;
constexpr uint32_t kCpuQuickWanderPeriod = 17'000;

int32_t WithRipple(int32_t millivolts) { return millivolts + kConverterStep * Drift(1, kRipplePeriod); }

int32_t EFIAPI ReadTemperature(SensorId sensor) {
  if (sensor == SensorId::CpuTemperature) return CpuTemperature();
  return sensor == SensorId::BoardTemperature ? kBoardTemperature + Drift(kBoardWander, kBoardWanderPeriod) : 0;
}

int32_t EFIAPI ReadVoltage(SensorId sensor) {
  switch (sensor) {
    case SensorId::CoreVoltage: return WithRipple(ProcessorOperatingPoint().coreMillivolts);
    case SensorId::Rail3V3: return WithRipple(3'328);
    case SensorId::Rail5V: return WithRipple(5'040);
    case SensorId::Rail12V: return WithRipple(12'096);
    default: return 0;
  }
}

int32_t EFIAPI ReadFanSpeed(SensorId sensor) {
  if (sensor == SensorId::CpuFan) return FanSpeed(1);
  return sensor == SensorId::ChassisFan ? FanSpeed(2) : 0;
}

constexpr BoardSensorProtocol kSensors = {ReadTemperature, ReadVoltage, ReadFanSpeed};
BoardSensorProtocol gSensors = kSensors;

uint32_t CoreMillivolts() { return ReadVoltage(SensorId::CoreVoltage); }
uint32_t TerminationMillivolts() { return MemoryMillivolts() / 2; }

template <uint32_t kMillivolts>
uint32_t Fixed() {
  return kMillivolts;
}

template <uint32_t (*kSource)()>
EFI_STATUS EFIAPI ReadRegulator(uint64_t* millivolts) {
  *millivolts = kSource();
  return EFI_SUCCESS;
}

struct Regulator {
  uint16_t promptToken;
  VoltageProtocol protocol;
};

Regulator gRegulators[] = {
    {kCoreVoltageRow, {ReadRegulator<CoreMillivolts>}},
    {kSystemOnChipVoltageRow, {ReadRegulator<Fixed<1'050>>}},
    {kMemoryVoltageRow, {ReadRegulator<MemoryMillivolts>}},
    {kClockGeneratorVoltageRow, {ReadRegulator<Fixed<1'800>>}},
    {kChipsetCoreVoltageRow, {ReadRegulator<Fixed<1'050>>}},
    {kChipsetIoVoltageRow, {ReadRegulator<Fixed<2'500>>}},
    {kMemoryTerminationVoltageRow, {ReadRegulator<TerminationMillivolts>}},
    {kMemoryWordLineVoltageRow, {ReadRegulator<Fixed<2'500>>}},
    {kPciExpressVoltageRow, {ReadRegulator<Fixed<900>>}},
};

void InstallRegulator(EFI_HANDLE& handle, Regulator& regulator) {
  for (const VoltageItem& item : kVoltageItemTable) {
    if (item.promptToken == regulator.promptToken && !IsInstalled(item.protocol)) {
      Install(handle, item.protocol, &regulator.protocol);
    }
  }
}

}  // namespace

int32_t Drift(int32_t amplitude, uint32_t periodMilliseconds) {
  const auto phase = static_cast<int32_t>(NowMilliseconds() % periodMilliseconds * 4 * amplitude / periodMilliseconds);
  return phase < 2 * amplitude ? phase - amplitude : 3 * amplitude - phase;
}

int32_t CpuTemperature() {
  return ProcessorOperatingPoint().idleTemperature + Drift(kCpuSlowWander, kCpuSlowWanderPeriod) +
         Drift(kCpuQuickWander, kCpuQuickWanderPeriod);
}

void InstallSensors(EFI_HANDLE& handle) {
  gSensors = kSensors;  // Whoever held the protocol before may have changed its slots.
  Install(handle, gSensors);
  for (Regulator& regulator : gRegulators) InstallRegulator(handle, regulator);
}

}  // namespace orvo::chips
