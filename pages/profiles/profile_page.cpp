// A file browser of profiles: choosing one loads it, F2 saves the settings as one, Ctrl+F2 as a readable listing.
#include "pages/profiles/profile_page.h"

#include "base/format.h"
#include "base/release.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "generated/settings.h"
#include "gui/input/input_manager.h"
#include "pages/changes/setting_lines.h"
#include "pages/dialogs/message_box.h"
#include "pages/dialogs/string_input.h"
#include "pages/files/file_browser.h"
#include "pages/files/save_file.h"

namespace orvo {
namespace {

constexpr size_t kMaxNameLength = 20;

ProfileCallback gProfileCallback = nullptr;

String DescribeLoad(ProfileResult result) {
  const auto because = [](Str reason) { return GetHiiString(Str::ProfileLoadFailed) + u" \n" + GetHiiString(reason); };
  switch (result) {
    case ProfileResult::Ok: return GetHiiString(Str::ProfileLoaded);
    case ProfileResult::Damaged: return because(Str::ProfileDamaged);
    case ProfileResult::WrongPlatform: return because(Str::ProfileWrongPlatform);
    case ProfileResult::WrongProcessor: return because(Str::ProfileWrongProcessor);
    default: return GetHiiString(Str::ProfileLoadFailed);
  }
}

void LoadProfile(const String& path) {
  if (ShowMessageBox(Str::ProfileBoxTitle, Str::LoadProfileQuestion, MessageBoxType::YesNo) != kFirstButton) return;
  EFI_STATUS failure = EFI_SUCCESS;
  const Buffer profile = ReadVolumeFile(Volumes(), path, &failure);
  size_t size = profile.size();
  void* bytes = profile.data();
  ShowMessageBox(Str::ProfileBoxTitle, profile ? DescribeLoad(gProfileCallback(ProfileMode::Load, &size, &bytes))
                                               : GetHiiString(ReadFailureText(failure, Str::ProfileReadFailed)));
}

// Nothing when the user gives no name.
std::optional<String> AskForName(Str prompt) {
  // The characters that the drive would refuse are named beforehand, and never taken.
  const String rule = Format(GetHiiString(Str::FileNameRefusedCharacters), kCharactersFatRefuses);
  std::optional<String> name = AskForText(GetHiiString(Str::ProfileBoxTitle), GetHiiString(prompt) + u"\n" + rule, {},
                                          kMaxNameLength, kCharactersFatRefuses);
  return name && !name->empty() ? name : std::nullopt;
}

void Save(const String& name, ByteSpan contents) {
  const std::optional<String> path = BrowsedDirectory().PathOf(name);
  if (!path && !BrowsedDirectory().Path().empty()) {
    ShowMessageBox(Str::ProfileShortTitle, Str::PathTooLong);
    return;
  }
  const SaveResult result = path && !contents.empty() ? SaveFile(Volumes(), *path, contents) : SaveResult::NotWritten;
  switch (result) {
    case SaveResult::Saved:
      RelistBrowsedDirectory();
      ShowMessageBox(Str::ProfileSaved, Format(GetHiiString(Str::ProfileSavedAs), *path));
      return;
    case SaveResult::NotWritten: ShowMessageBox(Str::ProfileBoxTitle, Str::ProfileSaveFailed); return;
    default: ShowMessageBox(Str::ProfileShortTitle, SaveFailureText(result, Str::ProfileSaveFailed)); return;
  }
}

void SaveProfile() {
  const std::optional<String> name = AskForName(Str::SaveProfilePrompt);
  if (!name) return;
  size_t size = 0;
  void* bytes = nullptr;
  gProfileCallback(ProfileMode::Save, &size, &bytes);
  Save(*name + u".CMO", bytes ? BytesAt(bytes, size) : ByteSpan());
}

void SaveListing() {
  const std::optional<String> name = AskForName(Str::SaveListingPrompt);
  const String listing = name ? BuildSettingsListing() : String();
  if (!listing.empty()) Save(*name + u"_setting.txt", ElementBytes(listing));
}

void OcProfilePageKey() {
  const KeyEvent key = CInputManager::Instance().LastKey();
  if (key.scanCode != SCAN_F2) return;
  key.shiftState&(EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED) ? SaveListing() : SaveProfile();
}

void LeaveOcProfile() {
  if (ShowMessageBox(Str::LeaveProfileQuestion, String(), MessageBoxType::YesNo) == kFirstButton) DismissDialog();
}

BrowserDrives UsbDrives() {
  BrowserDrives drives;
  for (const size_t number : Volumes().usbVolumes) {
    const Volume& volume = Volumes().volumes[number];
    drives.push_back({volume.NameAndLabel(), volume.name, volume.handle});
  }
  return drives;
}

void BuildOcProfilePage() {
  BuildFileBrowser({
      .page = PageId::OcProfile,
      .title = Str::ProfilePageTitle,
      .boxTitle = Str::ProfileBoxTitle,
      .keyHelp = GetHiiString(Str::ProfileSaveKeys) + u"\r\n" + GetHiiString(Str::BrowserKeys),
      .firmware = LabelFirmware(settings::kBoardModel, Format(u"%04d", BiosVersion()), ToUtf16(BiosDate())),
      .listDrives = UsbDrives,
      .pattern = u".cmo",
      .otherPattern = u".CMO",
      .onFile = LoadProfile,
      .onLeave = LeaveOcProfile,
      .onKey = OcProfilePageKey,
  });
}

}  // namespace

EFI_STATUS LaunchProfilePage(ProfileCallback callback) {
  if (!callback) return EFI_INVALID_PARAMETER;
  if (EFI_ERROR(ScanVolumes()) || Volumes().usbVolumes.empty()) {
    FreeVolumes();
    ShowMessageBox(Str::ProfileLaunchFailed, NoUsableStickText(Str::ProfileNeedsDrive));
    return EFI_LOAD_ERROR;
  }
  gProfileCallback = callback;
  BuildOcProfilePage();

  const Navigation before = gNavigation;
  RunModalDialog(PageId::OcProfile, FileBrowserFocus());
  FreeVolumes();
  RefreshAllPages();  // A profile may have changed any setting.
  SetCurrentPage(before.currentPage, before.currentItem);
  ReturnToMainPage();
  return EFI_SUCCESS;
}

void ResetProfilePageState() { gProfileCallback = nullptr; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetProfilePageState,
                             [] { return gProfileCallback == nullptr; }};

}  // namespace orvo
