#include "update/online/online_update.h"

#include "base/nvram.h"
#include "base/release.h"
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

enum class Outcome { ConnectionFailed, FileNotFound, UpToDate };

constexpr size_t kMaxDownloadPathLength = 99;

net::IndexEntry gOfferedImage;

void ShowConnectionStatus(Outcome outcome) {
  if (outcome != Outcome::UpToDate) EndOnlineUpdate();
  switch (outcome) {
    case Outcome::ConnectionFailed: return ShowStatusPanel(Str::ConnectionFailed, Str::CheckNetworkConnection);
    case Outcome::FileNotFound: return ShowStatusPanel(Str::ServerFileNotFound, Str::ServerConnectionFailed);
    case Outcome::UpToDate: return ShowStatusPanel(Str::Smile, Str::BiosUpToDate);
  }
}

void FetchUpdateIndex() {
  const std::optional<net::IndexEntry> newest = FetchNewestImageEntry();
  if (!newest) return ShowConnectionStatus(Outcome::FileNotFound);
  ShowOnlineState(true);
  if (newest->version <= BiosVersion()) return ShowConnectionStatus(Outcome::UpToDate);
  if (newest->name.empty() || newest->romPath.size() + 1 + newest->name.size() > kMaxDownloadPathLength)
    return ShowConnectionStatus(Outcome::FileNotFound);
  gOfferedImage = *newest;
  ShowDownloadPanel(newest->name);
}

void ConnectAndFetchIndex(const ConnectionSettings& settings) {
  EFI_ERROR(ConnectNetwork(settings)) ? ShowConnectionStatus(Outcome::ConnectionFailed) : FetchUpdateIndex();
}

void DownloadProgressBox(ProgressBoxAction action, size_t percent = 0) {
  RunProgressBox(action, GetHiiString(Str::DownloadBoxTitle), GetHiiString(Str::DownloadBoxText), percent);
}

void DownloadAndFlash() {
  ShowDownloadUnderWay();
  ReturnToMainPage();  // The progress box takes the panel's place.
  DownloadProgressBox(ProgressBoxAction::Open);
  const std::optional<ByteSpan> image =
      DownloadImage(gOfferedImage, [](size_t percent) { DownloadProgressBox(ProgressBoxAction::Update, percent); });
  DownloadProgressBox(ProgressBoxAction::Close);
  if (!image) return ShowConnectionStatus(Outcome::FileNotFound);

  RelistBrowsedDirectory();  // The image may now be on the drive that is shown.
  if (ConfirmUpdate(*image, GetHiiString(Str::DownloadSucceeded))) WriteUpdate(*image);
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

}  // namespace orvo
