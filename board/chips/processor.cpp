// The processor: its name and kind, and the clock and voltage that the stored tuning profile gives it.
#include "base/nvram.h"
#include "base/protocols.h"
#include "board/chips/chips.h"
#include "uefi/board/board_providers.h"
#include "uefi/board/overclock_settings.h"

namespace orvo::chips {
namespace {

constexpr uint8_t kUnlockedFamily15h = 1;
constexpr uint32_t kTenthsPerMegahertz = 10;
constexpr uint32_t kReferenceClock = 100 * kTenthsPerMegahertz;  // In tenths of a MHz, as the protocol gives it.
constexpr uint32_t kThousandthsPerRatio = 1'000;

constexpr OperatingPoint kPowerSaving = {31'000, 1'100, 360};
constexpr OperatingPoint kNormal = {36'000, 1'250, 420};
constexpr OperatingPoint kPerformance = {40'250, 1'375, 490};

constexpr CpuNameRecord kName = {.name = "Orvo Vela 4600 Quad-Core Processor"};

OperatingPoint gOperatingPoint = kNormal;
CpuMemoryDataProtocol gData;

EFI_STATUS EFIAPI GetRecord(CpuNameProtocol*, size_t processor, const CpuNameRecord** record) {
  if (processor != 0) return EFI_NOT_FOUND;
  *record = &kName;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadRegister(BoardControllerProtocol*, uint16_t number, uint8_t* value) {
  if (number != BoardControllerProtocol::kProcessorKindRegister) return EFI_UNSUPPORTED;
  *value = kUnlockedFamily15h;
  return EFI_SUCCESS;
}

CpuNameProtocol gName = {GetRecord};
BoardControllerProtocol gController = {.ReadRegister = ReadRegister};

}  // namespace

OverclockSettings StoredOverclockSettings() {
  const Bytes stored = ReadVariable(OverclockSettings::kName, OverclockSettings::kGuid).value_or(Bytes());
  return LoadAt<OverclockSettings>(stored).value_or(OverclockSettings{});
}

const OperatingPoint& ProcessorOperatingPoint() { return gOperatingPoint; }

void InstallProcessor(EFI_HANDLE& handle) {
  const OverclockSettings settings = StoredOverclockSettings();
  gOperatingPoint = kNormal;
  if (settings.powerSaving) gOperatingPoint = kPowerSaving;
  if (settings.performanceTuning) gOperatingPoint = kPerformance;
  if (settings.coreRatio) gOperatingPoint.ratioThousandths = settings.coreRatio * kThousandthsPerRatio;

  const uint32_t ratio = gOperatingPoint.ratioThousandths;
  gData = {ratio * kReferenceClock / (kThousandthsPerRatio * kTenthsPerMegahertz), kReferenceClock, ratio,
           MemoryMegahertz(), MemoryMegabytes()};
  gName = {GetRecord};
  gController = {.ReadRegister = ReadRegister};
  Install(handle, gData);
  Install(handle, gName);
  Install(handle, gController);
}

}  // namespace orvo::chips
