#include "engine/security/drive_security.h"

#include <algorithm>

#include "base/event.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/engine.h"
#include "engine/forms/question.h"
#include "engine/front_end.h"
#include "engine/security/drive_list.h"
#include "engine/security/drive_unlock_prompt.h"
#include "engine/setup_data/records.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/ide_sec_dev.h"

namespace orvo {
namespace {

struct DriveSecurity {
  Event onDrivesReady;
  EFI_HANDLE settledHandle = nullptr;
  size_t selected = 0;
  bool frozen = false;
  bool operator==(const DriveSecurity&) const = default;
} gSecurity;

void WriteIdeSecDev(const IdeSecDev& state) {
  WriteVariable(IdeSecDev::kName, IdeSecDev::kGuid, kThisBootOnly, AsBytes(state));
}

bool AwaitsPrompt(const HddDriveRecord& drive) { return drive.locked && !drive.handled; }

void UnlockDrivesAtPost(std::span<HddDriveRecord> drives) {
  if (gSecurity.frozen || !gPasswordScreen || std::none_of(drives.begin(), drives.end(), AwaitsPrompt)) return;
  gPasswordScreen->OverPostScreen([drives] {
    for (HddDriveRecord& drive : drives) {
      if (!AwaitsPrompt(drive)) continue;
      drive.handled = true;
      PromptHddUnlock(*gPasswordScreen, drive);
    }
  });
}

void AnnounceSettled() {
  for (EFI_HANDLE controller : HandlesWith(kHddSecurityReadyMarker)) {
    if (!IsInstalledOn(controller, kHddPasswordsCheckedMarker))
      Install(controller, kHddPasswordsCheckedMarker, nullptr);
  }
  if (gSecurity.settledHandle) {
    gBS->ReinstallProtocolInterface(gSecurity.settledHandle, &kHddSecuritySettledMarker, nullptr, nullptr);
  } else {
    Install(gSecurity.settledHandle, kHddSecuritySettledMarker, nullptr);
  }
}

void EFIAPI OnHddSecurityNotify(EFI_EVENT, void*) {
  const std::span<HddDriveRecord> drives = EnumerateHddSecurityDrives();
  UnlockDrivesAtPost(drives);
  WriteIdeSecDev({.driveCount = static_cast<uint16_t>(drives.size())});
  RefreshCachedVariable(VariableIndex::DriveSecurity);
  for (const HddDriveRecord& drive : drives) gBS->ConnectController(drive.handle, nullptr, nullptr, true);
  AnnounceSettled();
}

// What a failed call would have told keeps its previous value.
void ReadHddSecurityState(IdeSecDev& state, const HddDriveRecord& drive) {
  const auto has = [](uint32_t bits, uint32_t bit) -> uint16_t { return (bits & bit) != 0; };
  if (const std::optional<uint16_t> status = GetHddStatus(drive)) {
    state.supported = has(*status, HddSecurityProtocol::kSupported);
    state.enabled = has(*status, HddSecurityProtocol::kEnabled);
    state.locked = has(*status, HddSecurityProtocol::kLocked);
    state.frozen = has(*status, HddSecurityProtocol::kFrozen);
  }
  if (const std::optional<uint32_t> flags = GetHddPasswordFlags(drive)) {
    state.userPasswordSet = has(*flags, HddSecurityProtocol::kUserPasswordSet);
    state.masterPasswordSet = has(*flags, HddSecurityProtocol::kMasterPasswordSet);
  }
  const std::optional<BoardItemControl> items = ReadRecord<BoardItemControl>();
  state.masterPasswordOffered = state.locked || drive.handled || !state.userPasswordSet;
  state.masterPasswordShown = items && items->offerMasterPassword == 1 && state.masterPasswordSet;
}

std::optional<IdeSecDev> CachedState() { return LoadAt<IdeSecDev>(GetCachedVariable(VariableIndex::DriveSecurity)); }

HddPasswordKind KindOf(const SetupControl& question) {
  return GetQuestionVarOffset(question) == offsetof(IdeSecDev, userPassword) ? HddPasswordKind::User
                                                                             : HddPasswordKind::Master;
}

}  // namespace

bool RegisterHddSecurityNotify() {
  gSecurity.onDrivesReady = Event::OnProtocol(kHddSecurityReadyMarker, TPL_CALLBACK, OnHddSecurityNotify);
  gSecurity.onDrivesReady.Signal();
  return false;
}

void SelectHddDrive(size_t index) {
  gSecurity.selected = index;
  RefreshHddSecurityVariable();
}

uint16_t UpdateIdeSecDevVariable(size_t index) {
  const HddDriveRecord* drive = GetHddDriveRecord(index);
  if (!drive) return 0;
  gSecurity.selected = index;
  IdeSecDev state = ReadRecord<IdeSecDev>().value_or(IdeSecDev{});
  ReadHddSecurityState(state, *drive);
  WriteIdeSecDev(state);
  return drive->nameToken;
}

void RefreshHddSecurityVariable() {
  std::optional<IdeSecDev> state = CachedState();
  const HddDriveRecord* drive = GetHddDriveRecord(gSecurity.selected);
  if (!state || !drive) return;
  ReadHddSecurityState(*state, *drive);
  SetVariableValue(VariableIndex::DriveSecurity, 0, AsBytes(*state));
  gFrontEnd.textBrowser.redraw();
}

EFI_STATUS VerifyHddPassword(const SetupControl& question, std::optional<StringView> text) {
  const std::optional<IdeSecDev> state = CachedState();
  if (!state) return EFI_NOT_FOUND;
  const HddPasswordKind kind = KindOf(question);
  if (!state->enabled || (kind == HddPasswordKind::Master && !state->masterPasswordSet)) return EFI_UNSUPPORTED;
  if (!text) return EFI_SUCCESS;
  HddDriveRecord* drive = GetHddDriveRecord(gSecurity.selected);
  return drive && !EFI_ERROR(UnlockHddDrive(*text, *drive, kind)) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS SetHddPassword(const SetupControl& question, StringView text) {
  if (question.variable != VariableIndex::DriveSecurity) return EFI_UNSUPPORTED;
  if (HddDriveRecord* drive = GetHddDriveRecord(gSecurity.selected)) {
    return SetHddPasswordForDrive(text, *drive, KindOf(question));
  }
  ShowEngineMessageBox({}, GetHiiString(Str::DrivePasswordUnsupported));
  return EFI_NOT_FOUND;
}

void FreezeDrives() {
  ForgetHddPasswords();
  if (gSecurity.frozen) return;
  const std::vector<EFI_HANDLE> handles = HandlesWith<HddSecurityProtocol>();
  const size_t frozen = std::count_if(handles.begin(), handles.end(), [](EFI_HANDLE handle) {
    auto* security = ProtocolOn<HddSecurityProtocol>(handle);
    return security && !EFI_ERROR(security->Freeze(security));
  });
  gSecurity.frozen = frozen > 0 && frozen == handles.size();
}

void ResetDriveSecurityState() { gSecurity = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetDriveSecurityState,
                             [] { return AreDefault(gSecurity); }};

}  // namespace orvo
