#include "update/online/online_update.h"

#include <iterator>

#include "base/debug.h"
#include "base/nvram.h"
#include "base/release.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "pages/dialogs/message_box.h"
#include "pages/dialogs/progress_box.h"
#include "pages/files/file_browser.h"
#include "pages/model/navigation.h"
#include "uefi/board/enter_update.h"
#include "uefi/board/network_settings.h"
#include "uefi/board/setup_variable.h"
#include "update/online/online_panels.h"
#include "update/tool/flash_tool.h"
#include "update/tool/flashing.h"

namespace orvo {
namespace {

enum class Outcome {
  LinkFailed,
  NameNotResolved,
  ServerNotReached,
  NotOnServer,
  ServerBusy,
  SecureLinkRefused,
  ServerConnectionFailed,
  DownloadDamaged,
  NoImageListed,
  UpToDate
};

struct OutcomeTexts {
  Str headline;
  Str advice;
  AsciiView logged;
};

constexpr OutcomeTexts kOutcomeTexts[] = {
    {Str::ConnectionFailed, Str::CheckNetworkConnection, "no link"},
    {Str::ConnectionFailed, Str::CheckNetworkConnection, "the server's name was not resolved"},
    {Str::ConnectionFailed, Str::CheckNetworkConnection, "no connection to the server"},
    {Str::ServerFileNotFound, Str::FileNotOnServer, "not on the server"},
    {Str::ServerBusy, Str::ServerCannotServeNow, "the server cannot serve the file now"},
    {Str::DownloadNotPossible, Str::SecureLinkRefused, "the server sends the file over https"},
    {Str::ConnectionFailed, Str::ServerConnectionFailed, "server connection failed"},
    {Str::DownloadDamaged, Str::DownloadUnusable, "damaged download"},
    {Str::ServerFileNotFound, Str::NoImageListed, "no image listed"},
    {Str::Smile, Str::BiosUpToDate, "up to date"},
};
static_assert(std::size(kOutcomeTexts) == static_cast<size_t>(Outcome::UpToDate) + 1);

net::IndexEntry gOfferedImage;

// What the user is told of a fetch that failed after the connection had been made. Only a failure of the connection
// itself, or of a lookup on the way, sends the user to look at the connection.
Outcome OutcomeOfFailure(EFI_STATUS status) {
  switch (status) {
    case EFI_NOT_FOUND: return Outcome::NotOnServer;
    case EFI_NOT_READY: return Outcome::ServerBusy;
    case EFI_SECURITY_VIOLATION: return Outcome::SecureLinkRefused;
    case EFI_CRC_ERROR:
    case EFI_VOLUME_CORRUPTED:
    case EFI_UNSUPPORTED:
    case EFI_PROTOCOL_ERROR:
    case EFI_BAD_BUFFER_SIZE:
    case EFI_OUT_OF_RESOURCES: return Outcome::DownloadDamaged;
    default: return Outcome::ServerConnectionFailed;
  }
}

void ShowConnectionStatus(Outcome outcome) {
  const OutcomeTexts& texts = kOutcomeTexts[static_cast<size_t>(outcome)];
  DebugPrint("Online update: %a\n", texts.logged);
  if (outcome != Outcome::UpToDate) EndOnlineUpdate();
  ShowStatusPanel(texts.headline, texts.advice);
}

void FetchUpdateIndex() {
  net::IndexEntry newest;
  const EFI_STATUS status = FetchNewestImageEntry(newest);
  if (EFI_ERROR(status)) return ShowConnectionStatus(OutcomeOfFailure(status));
  ShowOnlineState(true);
  if (newest.name.empty()) return ShowConnectionStatus(Outcome::NoImageListed);
  if (newest.version <= BiosVersion()) return ShowConnectionStatus(Outcome::UpToDate);
  gOfferedImage = newest;
  ShowDownloadPanel(newest.name);
}

// Which step of the connection failed is for the log; the user is told the same for each.
Outcome OutcomeOfConnection(ConnectionStep failed) {
  switch (failed) {
    case ConnectionStep::Name: return Outcome::NameNotResolved;
    case ConnectionStep::Server:
    case ConnectionStep::Connected: return Outcome::ServerNotReached;
    default: return Outcome::LinkFailed;
  }
}

void ConnectAndFetchIndex(const ConnectionSettings& settings) {
  ConnectionStep reached = ConnectionStep::Link;
  EFI_ERROR(ConnectNetwork(settings, reached)) ? ShowConnectionStatus(OutcomeOfConnection(reached))
                                               : FetchUpdateIndex();
}

void DownloadProgressBox(ProgressBoxAction action, size_t percent = 0) {
  RunProgressBox(action, GetHiiString(Str::DownloadBoxTitle), GetHiiString(Str::DownloadBoxText), percent);
}

void DownloadAndFlash() {
  ShowDownloadUnderWay();
  ReturnToMainPage();  // The progress box takes the panel's place.
  DownloadProgressBox(ProgressBoxAction::Open);
  ByteSpan image;
  const EFI_STATUS status = DownloadImage(
      gOfferedImage, [](size_t percent) { DownloadProgressBox(ProgressBoxAction::Update, percent); }, image);
  DownloadProgressBox(ProgressBoxAction::Close);
  if (EFI_ERROR(status)) return ShowConnectionStatus(OutcomeOfFailure(status));

  RelistBrowsedDirectory();  // The image may now be on the drive that is shown.
  if (ConfirmUpdate(image, GetHiiString(Str::DownloadSucceeded))) WriteUpdate(image);
  ReturnToMainPage();
}

// A variable with the attributes that it must be written back under.
template <typename Record>
struct StoredRecord {
  uint32_t attributes = 0;
  std::optional<Record> value = ReadVariableAs<Record>(Record::kName, Record::kGuid, &attributes);

  bool WriteBack() const {
    return !EFI_ERROR(WriteVariable(Record::kName, Record::kGuid, attributes, AsBytes(*value)));
  }
};

}  // namespace

bool CheckNetworkStackEnabled() {
  StoredRecord<NetworkStackVar> stack;
  StoredRecord<SetupSettings> setup;
  const bool legacyRomsOnly = setup.value && setup.value->csmLaunch == CsmLaunch::Enabled &&
                              setup.value->networkOptionRom != OptionRomPolicy::UefiFirst;
  if (stack.value && stack.value->IsEnabled() && !legacyRomsOnly) return true;
  if (ShowMessageBox(Str::EnableNetworkTitle, Str::EnableNetworkQuestion, MessageBoxType::YesNo) != kFirstButton)
    return false;

  if (stack.value && setup.value) {
    stack.value->enabled = 1;
    setup.value->networkOptionRom = OptionRomPolicy::UefiFirst;
    if (stack.WriteBack() && setup.WriteBack() &&
        !EFI_ERROR(
            WriteVariable(EnterJxUpdate::kName, EnterJxUpdate::kGuid, kStoredPrivately, AsBytes(EnterJxUpdate{1})))) {
      gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    }
  }
  ShowMessageBox(Str::EnableNetworkTitle, Str::EnableNetworkFailed);
  return false;
}

void StartOnlineUpdate() {
  if (!CheckNetworkStackEnabled()) return;
  BuildOnlineUpdatePage({ConnectAndFetchIndex, DownloadAndFlash});
  if (IsNetworkConnected()) FetchUpdateIndex();
}

void EndOnlineUpdate() {
  StopNetwork();
  ShowOnlineState(false);
}

void ResetOnlineUpdateState() { gOfferedImage = {}; }

const StateReset kStateReset{StateLayer::Update, StateLife::Visit, ResetOnlineUpdateState,
                             [] { return AreDefault(gOfferedImage); }};

}  // namespace orvo
