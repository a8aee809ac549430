#include "engine/board/setup_handlers.h"

#include "base/ata_identify.h"
#include "base/debug.h"
#include "base/event.h"
#include "base/hardware.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/devices/processor_signature.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"
#include "uefi/board/board_services.h"
#include "uefi/board/default_variables.h"
#include "uefi/board/setup_variable.h"
#include "uefi/board/stages.h"

namespace orvo {
namespace {

constexpr EFI_GUID kProcessorSettingsGuid = "3A997502-647A-4C82-998E-52EF9486A247"_guid;
constexpr EFI_GUID kSecureBootSetupGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;
constexpr char16_t kSaveCountName[] = u"SetUpdateCountVar";
constexpr EFI_GUID kSaveCountGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;

constexpr uint16_t kExtendedCmosIndexPort = 0x72;
constexpr uint16_t kExtendedCmosDataPort = 0x73;
constexpr uint8_t kCmosFlagsIndex = 0x84;
constexpr uint8_t kCmosResetFlag = 0x02;

// ACS-3: SET FEATURES.
constexpr AtaCommandBlock kDisableSettingsPreservation{.features = 0x90, .count = 6, .command = 0xEF};

struct VisitState {
  Bytes processorSettings;
  CsmLaunch csmLaunchAtEntry = CsmLaunch::Enabled;
  bool csmForced = false;
  Event beforeSave;
  bool operator==(const VisitState&) const = default;
} gVisit;

void CopyProcessorSettings(uint32_t signature) {
  if (!ProcessorSignature::Read().Matches(signature)) return;
  for (const VariableIndex index : AllVariables()) {
    if (GetVariableRecord(index)->guid == kProcessorSettingsGuid) gVisit.processorSettings = GetCachedVariable(index);
  }
}

// Left to itself, the module runs unless secure boot is on, with the option ROM policies that suit most machines.
void ChooseCsmAutomatically(SetupSettings& setup) {
  const bool secureBoot = LoadAt<uint8_t>(FindCachedVariable(u"SecureBootSetup", kSecureBootSetupGuid)) == 1;
  setup.csmLaunch = secureBoot && !gVisit.csmForced ? CsmLaunch::Disabled : CsmLaunch::Enabled;
  setup.bootDeviceFilter = 0;
  setup.networkOptionRom = OptionRomPolicy::Legacy;
  setup.storageOptionRom = OptionRomPolicy::Legacy;
  setup.videoOptionRom = OptionRomPolicy::Uefi;
  setup.otherOptionRom = OptionRomPolicy::Legacy;
}

void EFIAPI ApplyCsmSettings(EFI_EVENT, void*) {
  gVisit.beforeSave.Close();
  SetupSettings* setup = FindCachedVariable<SetupSettings>();
  if (!setup) return;
  if (setup->csmSetting == CsmLaunch::Auto) {
    ChooseCsmAutomatically(*setup);
  } else {
    setup->csmLaunch = setup->csmSetting;
  }

  // The default orders were made without the legacy devices.
  if (gVisit.csmLaunchAtEntry == CsmLaunch::Disabled && setup->csmLaunch == CsmLaunch::Enabled) {
    DeleteVariable(kDefaultBootOrderName, kDefaultBootOrderGuid);
    DeleteVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid);
  }
}

bool PreservesUnlockedState(const ControllerDrive& drive) {
  return AtaIdentifyData(BytesAt(drive.identify, sizeof drive.identify)).PreservesUnlockedState();
}

}  // namespace

void NotifyBoardBeforeSetup() {
  if (auto* board = Locate<LoaderRedirectProtocol>()) board->OnBeforeSetup();
}

void CopySetupVariableFamily17h() { CopyProcessorSettings(processor_signature::kFamily17hModel00h); }
// The board's name for the processors of family 17h, models 10h to 1Fh.
void CopySetupVariableFamily18h() { CopyProcessorSettings(processor_signature::kFamily17hModel10h); }

void PrepareCsmSettings() {
  DeleteVariable(u"VgaNotFoundFlag", SetupSettings::kGuid);
  const std::optional<SetupSettings> setup = ReadRecord<SetupSettings>();
  gVisit.csmLaunchAtEntry = setup ? setup->csmLaunch : CsmLaunch::Enabled;
  gVisit.csmForced = ReadVariableAs<uint8_t>(u"ForceCsmEnable", SetupSettings::kGuid).has_value();
  gVisit.beforeSave = Event::OnProtocol(stage::kBeforeSave, TPL_CALLBACK, ApplyCsmSettings);
}

void CountSave() {
  const uint32_t count = ReadVariableAs<uint32_t>(kSaveCountName, kSaveCountGuid).value_or(0) + 1;
  // The settings are saved by now; a count that falls behind is only worth a line to the developers.
  const EFI_STATUS status = WriteVariable(kSaveCountName, kSaveCountGuid, kStored, AsBytes(count));
  if (EFI_ERROR(status)) DebugPrint("Orvo Setup: writing %s: %r\n", kSaveCountName, status);
}

void ClearCmosResetFlag() {
  hardware::Out8(kExtendedCmosIndexPort, kCmosFlagsIndex);
  hardware::Out8(kExtendedCmosDataPort, hardware::In8(kExtendedCmosDataPort) & ~kCmosResetFlag);
}

void DisableDriveSettingsPreservation() {
  for (EFI_HANDLE handle : HandlesWith<DriveControllerProtocol>()) {
    auto* controller = ProtocolOn<DriveControllerProtocol>(handle);
    for (DriveListLink* link = controller->drives.next; link && link != &controller->drives; link = link->next) {
      auto* drive =
          reinterpret_cast<ControllerDrive*>(reinterpret_cast<uint8_t*>(link) - offsetof(ControllerDrive, link));
      AtaCommandBlock command = kDisableSettingsPreservation;
      if (PreservesUnlockedState(*drive)) controller->ExecuteCommand(drive, &command);
    }
  }
}

void ResetSetupHandlersState() { gVisit = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetSetupHandlersState,
                             [] { return AreDefault(gVisit); }};

}  // namespace orvo
