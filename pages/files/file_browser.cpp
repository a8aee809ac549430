#include "pages/files/file_browser.h"

#include "base/clock.h"
#include "base/containers.h"
#include "base/format.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "gui/files/foreign_sticks.h"
#include "gui/timing/timer_service.h"
#include "gui/view/compositor.h"
#include "gui/widgets/busy_spinner.h"
#include "gui/widgets/option_list.h"
#include "gui/widgets/text_label.h"
#include "pages/dialogs/message_box.h"
#include "pages/files/browser_style.h"
#include "pages/files/save_file.h"
#include "pages/model/binding.h"
#include "pages/style/page_styles.h"
#include "pages/visit/graphical_setup.h"

namespace orvo {
namespace {

using Item = BrowserItem;
using namespace browser_style;

// A folder of thousands of files takes a second to read and to show under emulation. A spinner over the folder list,
// drawn by the reading itself, turns once the reading has taken a moment, and stays while a long list is built.
constexpr uint64_t kMomentMilliseconds = 300;
constexpr uint64_t kBusyStepMilliseconds = 50;
constexpr size_t kRowsBuiltInAMoment = 1000;  // Some 4,000 rows are built a second.

struct BusySign {
  Deadline appears{kMomentMilliseconds};
  uint64_t nextStep = 0;
};

struct Browser {
  BrowserOptions options;
  BrowserDrives drives;
  DirectoryView directory{options.pattern, options.otherPattern};
  std::optional<int> browsedDrive;  // its row in the drive list
  std::optional<BusySign> busy;
  std::vector<EFI_HANDLE> drivesWithoutVolume;  // USB drives looked into already
};

std::optional<Browser> gBrowser;

LayoutNode* NodeOf(Item item) { return FindPageItem(gBrowser->options.page, item); }

CBusySpinner* Spinner() {
  const LayoutNode* node = NodeOf(Item::Busy);
  return node ? node->As<CBusySpinner>() : nullptr;
}

void DrawBusySign() {
  CBusySpinner* spinner = Spinner();
  if (!spinner) return;
  spinner->SetFixedImage(ImageId::ToolBusy);
  spinner->GetNode()->SetVisible(true);
  spinner->Step();
  CScreenCompositor::Instance().Refresh();
}

void HideBusySign() {
  if (CBusySpinner* spinner = Spinner()) spinner->GetNode()->SetVisible(false);
}

void ShowBusySign(DirectoryView::Reading step) {
  using Reading = DirectoryView::Reading;
  std::optional<BusySign>& busy = gBrowser->busy;
  if (step == Reading::Begins) busy.emplace();
  if (step == Reading::Ends) {
    busy.reset();
    HideBusySign();  // Drawn again while a long list is built, and otherwise gone with the next frame.
  }
  if (step != Reading::GoesOn || !busy || !busy->appears.HasPassed() || NowMilliseconds() < busy->nextStep) return;
  busy->nextStep = NowMilliseconds() + kBusyStepMilliseconds;
  DrawBusySign();
}

// The list starts at the drive being browsed, which wears the accent colour in the markup that option lists read.
void FillDriveList() {
  constexpr size_t kMaxMarkedLength = 0xFF;
  LayoutNode* list = NodeOf(Item::DriveList);
  if (!list) return;
  HandlerRecord& record = list->item.record;
  record.lines.clear();
  gBrowser->browsedDrive.reset();
  for (const BrowserDrive& drive : gBrowser->drives) {
    if (!gBrowser->directory.Path().starts_with(drive.root)) {
      record.lines.push_back(drive.line);
      continue;
    }
    record.number = static_cast<uint32_t>(record.lines.size());
    gBrowser->browsedDrive = static_cast<int>(record.number);
    const StringView line = StringView(drive.line).substr(0, kMaxMarkedLength);
    record.lines.push_back(Format(u"[:C,%02X,%08X,00000000]%s", line.size(), palette::kAccent, line));
  }
  list->Raise(Dirty::Options);
}

// A new list starts at its top.
void FillFolderList() {
  LayoutNode* list = NodeOf(Item::FolderList);
  if (!list) return;
  list->item.record.lines = gBrowser->directory.Lines();
  list->Raise(Dirty::Rebuild);
  ShowBrowsedFileName({});
}

void ShowNewDirectory() {
  const bool isLong = gBrowser->directory.Entries().size() > kRowsBuiltInAMoment;
  if (isLong) DrawBusySign();
  FillDriveList();
  FillFolderList();
  ShowFileBrowser();
  HideBusySign();
}

const BrowserDrive* DriveOf(EFI_HANDLE volume) {
  for (const BrowserDrive& drive : gBrowser->drives) {
    if (volume && drive.volume == volume) return &drive;
  }
  return nullptr;
}

const BrowserDrive* BrowsedDrive() {
  const String& path = gBrowser->directory.Path();
  for (const BrowserDrive& drive : gBrowser->drives) {
    if (!path.empty() && path.starts_with(drive.root)) return &drive;
  }
  return nullptr;
}

// Sticks come and go, and the others may be numbered anew: the folder being browsed follows its drive to its new
// name, and is closed when the drive has gone. False when nothing has changed.
bool RescanDrives() {
  DirectoryView& directory = gBrowser->directory;
  const BrowserDrive* browsed = BrowsedDrive();
  const EFI_HANDLE volume = browsed ? browsed->volume : nullptr;
  const String folder = browsed ? directory.Path().substr(browsed->root.size()) : String();
  ScanVolumes();
  BrowserDrives drives = gBrowser->options.listDrives();
  if (drives == gBrowser->drives) return false;
  gBrowser->drives = std::move(drives);
  const BrowserDrive* moved = DriveOf(volume);
  if (!moved) {
    directory.Close();
    // As when the page opened with these drives: browsing starts at the first.
    if (!browsed && !gBrowser->drives.empty()) directory.Open(gBrowser->drives.front().root);
  } else if (moved->root + folder != directory.Path() && !directory.Open(moved->root + folder)) {
    directory.Close();
  }
  FillDriveList();
  FillFolderList();
  return true;
}

// The drive may have gone while it was read: the drives are looked at again.
void ReportFailure(EFI_STATUS failure) {
  ShowMessageBox(gBrowser->options.boxTitle, ReadFailureText(failure, Str::ReadingFailed));
  RescanDrives();
  ShowFileBrowser();
}

void OnDrive(ItemDescriptor&, const ItemEvent& event) {
  if (event.action == ItemAction::Dismissed) gBrowser->options.onLeave();
  if (event.action != ItemAction::Activated || event.value >= gBrowser->drives.size()) return;
  const EFI_HANDLE chosen = gBrowser->drives[event.value].volume;
  RescanDrives();
  const BrowserDrive* drive = DriveOf(chosen);
  if (!drive) return ReportFailure(EFI_NO_MEDIA);
  if (!gBrowser->directory.Open(drive->root)) return ReportFailure(gBrowser->directory.Failure());
  ShowNewDirectory();
}

void OnEntry(ItemDescriptor&, const ItemEvent& event) {
  DirectoryView& directory = gBrowser->directory;
  if (event.action == ItemAction::Dismissed) gBrowser->options.onLeave();
  if (event.action != ItemAction::Activated || event.value >= directory.Entries().size()) return;
  const DirectoryEntry entry = directory.Entries()[event.value];
  if (entry.isDirectory) {
    directory.Enter(entry) ? ShowNewDirectory() : ReportFailure(directory.Failure());
  } else if (const std::optional<String> path = directory.PathOf(entry.name)) {
    gBrowser->options.onFile(*path);
  } else {
    ReportFailure(EFI_BAD_BUFFER_SIZE);
  }
}

// A stick that the platform cannot read is named with its file system once, when it is first seen.
void LookAtNewSticks() {
  std::vector<EFI_HANDLE> drives = UsbDrivesWithoutVolume();
  std::optional<ForeignFileSystem> foreign;
  for (EFI_HANDLE drive : drives) {
    if (!foreign && !Contains(gBrowser->drivesWithoutVolume, drive)) foreign = ProbeFileSystem(drive);
  }
  gBrowser->drivesWithoutVolume = std::move(drives);
  if (!foreign) return;
  ShowMessageBox(gBrowser->options.boxTitle,
                 Format(GetHiiString(Str::StickFileSystemUnusable), FileSystemName(*foreign)));
  ShowFileBrowser();
}

// A stick put in or pulled out shows in the drive list within a second.
void OnPage(ItemDescriptor&, const ItemEvent& event) {
  if (event.action == ItemAction::Dismissed) gBrowser->options.onLeave();
  if (event.action == ItemAction::Key) gBrowser->options.onKey();
  if (event.action != ItemAction::Tick) return;
  // The focus may have been on a list that is now empty.
  if (VolumesChanged() && RescanDrives()) ShowFileBrowser();
  LookAtNewSticks();
}

void OnExit() { gBrowser->options.onLeave(); }

// The markup colours a row only in its plain look, so the pointer over the drive being browsed would hide its mark.
// The list's rows exist once the page is shown.
void KeepDriveMarkUnderPointer() {
  const LayoutNode* node = NodeOf(Item::DriveList);
  auto* list = node ? node->As<COptionList>() : nullptr;
  const std::optional<int> browsed = gBrowser->browsedDrive;
  if (!list || !browsed || *browsed >= list->GetRowCount()) return;
  CListItem* row = list->GetRow(*browsed);
  row->GetStyle().text.hovered = palette::kAccent;
  row->RefreshLook();
}

constexpr RowItem kLabel{.kind = ItemKind::Text};

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::Page, {.kind = ItemKind::ToolPage, .handler = OnPage}},
    {Item::TopBar, Item::Root, WidgetType::ImageView},
    {Item::BrandLogo, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, kLabel},
    {Item::Card, Item::Root, WidgetType::ImageView},
    {Item::CardIcon, Item::Root, WidgetType::ImageView},
    {Item::CardTitle, Item::Root, WidgetType::TextLabel, {.token = Str::BrowserSection}},
    {Item::Model, Item::Root, WidgetType::TextLabel, kLabel},
    {Item::Version, Item::Root, WidgetType::TextLabel, kLabel},
    {Item::Date, Item::Root, WidgetType::TextLabel, kLabel},
    {Item::CardRule, Item::Root, WidgetType::ImageView},
    {Item::Path, Item::Root, WidgetType::TextLabel, kLabel},
    {Item::DriveHeading, Item::Root, WidgetType::TextLabel, {.token = Str::BrowserDrive}},
    {Item::FolderHeading, Item::Root, WidgetType::TextLabel, {.token = Str::BrowserFolder}},
    {Item::DriveList, Item::Root, WidgetType::OptionList, {.kind = ItemKind::BrowserList, .handler = OnDrive}},
    {Item::FolderList, Item::Root, WidgetType::OptionList, {.kind = ItemKind::BrowserList, .handler = OnEntry}},
    {Item::HelpCard, Item::Root, WidgetType::Page},
    {Item::HelpIcon, Item::HelpCard, WidgetType::ImageView},
    {Item::HelpTitle, Item::HelpCard, WidgetType::TextLabel, {.token = Str::BrowserHelp}},
    {Item::HelpText, Item::HelpCard, WidgetType::TextLabel, kLabel},
    {Item::BottomBar, Item::Root, WidgetType::ImageView},
    {Item::Exit, Item::Root, WidgetType::PushButton, {.token = Str::BrowserExit, .handler = OnExit}},
    {Item::Busy, Item::Root, WidgetType::BusySpinner},
};

constexpr int kBusySize = 32;
constexpr Property kBrowserList[] = {Style(page_style::kList), Fill(palette::kGroundDeep), Border(palette::kLine)};
constexpr Property kColumnHeading[] = {Style(kDetail), Font(13), TextColor(palette::kTextMuted)};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kPage), Set(PropertyId::TimerPeriod, CTimerService::kTicksPerSecond)}},
    {Item::TopBar, {Style(page_style::kTopBar)}},
    {Item::BrandLogo, {Style(page_style::kBrandLogo)}},
    {Item::Title, {At(19, 44), Size(986, 28), Font(18), TextColor(palette::kText)}},
    {Item::Card, {At(kCardX, 102), Size(kCardWidth, 475), Background(palette::kSurface)}},
    {Item::CardIcon, {Style(kIcon), At(kCardX + kIconX, 110)}},
    {Item::CardTitle, {Style(kHeading), At(kLeft, 110)}},
    {Item::Model, {Style(kDetail), At(kLeft, 137), Width(290)}},
    {Item::Version, {Style(kDetail), At(400, 137), Width(400)}},
    {Item::Date, {Style(kDetail), At(818, 137), Width(160)}},
    {Item::CardRule, {At(kLeft, 166), Size(866, 1), Background(palette::kLine)}},
    {Item::Path, {Style(kDetail), At(kLeft, 175), Width(866), TextColor(palette::kText)}},
    {Item::DriveHeading, {Style(kColumnHeading), At(kLeft, 206), Width(200)}},
    {Item::FolderHeading, {Style(kColumnHeading), At(320, 206), Width(200)}},
    {Item::DriveList, {Style(kBrowserList), At(kLeft - 3, 230), Size(210, 335)}},
    // A long name would wrap under the date of its row.
    {Item::FolderList, {Style(kBrowserList), At(317, 230), Size(652, 335), Enable(PropertyId::NoWrap)}},
    {Item::HelpCard, {Style(kCard), At(kCardX, 585), Height(95)}},
    {Item::HelpIcon, {Style(kIcon), Image(ImageId::ToolHelp)}},
    {Item::HelpTitle, {Style(kHeading)}},
    {Item::HelpText, {Style(kDetail), At(kTextX, 34), Size(866, 58), Font(13), Wrapping(TextMode::WrapWords)}},
    {Item::BottomBar, {Style(page_style::kBottomBar)}},
    {Item::Exit, {Style(style::kButton), At(865, 711), Size(120, 35)}},
    {Item::Busy, {At(317 + (652 - kBusySize) / 2, 230 + (335 - kBusySize) / 2), Size(kBusySize, kBusySize)}},
};

}  // namespace

FirmwareLabels LabelFirmware(StringView model, StringView version, StringView date) {
  return {GetHiiString(Str::FirmwareModel) + String(model), GetHiiString(Str::FirmwareVersion) + String(version),
          GetHiiString(Str::FirmwareDate) + String(date)};
}

LayoutNode& BuildFileBrowser(BrowserOptions options) {
  const BrowserOptions& kept = gBrowser.emplace(Browser{std::move(options)}).options;
  gBrowser->directory.SetBusySign(ShowBusySign);
  LayoutNode& root = BuildPage(kept.page, kRows, kSheet);
  const auto record = [&](Item item) -> HandlerRecord& { return GetLayoutNode(root, item).item.record; };
  record(Item::Title).token = kept.title;
  record(Item::HelpText).text = kept.keyHelp;
  record(Item::Model).text = kept.firmware.model;
  record(Item::Version).text = kept.firmware.version;
  record(Item::Date).text = kept.firmware.date;
  record(Item::Path).token = Str::BrowserFilePath;
  GetLayoutNode(root, Item::Busy).item.state = ControlState::Hidden;

  if (IsBrandLogoHidden()) RemoveRowsById(root, {Item::BrandLogo});
  // The lists stay while they are empty, for a stick that is put in later.
  gBrowser->drives = kept.listDrives();
  if (!gBrowser->drives.empty() && gBrowser->directory.Open(gBrowser->drives.front().root)) FillFolderList();
  FillDriveList();
  return root;
}

BrowserItem FileBrowserFocus() {
  if (gBrowser->drives.empty()) return Item::Exit;
  return gBrowser->directory.Entries().empty() ? Item::DriveList : Item::FolderList;
}

void ShowFileBrowser() {
  ShowPage(gBrowser->options.page, FileBrowserFocus());
  KeepDriveMarkUnderPointer();
}

const DirectoryView& BrowsedDirectory() { return gBrowser->directory; }

void RelistBrowsedDirectory() {
  if (gBrowser->directory.Open(gBrowser->directory.Path())) ShowNewDirectory();
}

// A path too long for its line keeps its volume and its end, the folder being browsed: "fs0:\...der\file".
void ShowBrowsedFileName(StringView name) {
  constexpr StringView kDots = u"...";
  LayoutNode& node = *NodeOf(Item::Path);
  const String prefix = GetHiiString(Str::BrowserFilePath);
  const String path = gBrowser->directory.Path() + String(name);
  SetItemText(node, prefix + path);
  const CTextLabel* label = node.As<CTextLabel>();
  if (!label) return;
  const int width = label->GetNode()->GetWidth();
  const size_t kept = path.find(u'\\') + 1;  // "fs0:\"
  StringView end = StringView(path).substr(std::min(kept, path.size()));
  for (int shown = label->GetTextObject()->MeasureWidth(); shown > width && !end.empty();) {
    // A guess from the proportions, which always drops at least one character.
    end.remove_prefix(std::max<size_t>(1, end.size() - end.size() * width / shown));
    SetItemText(node, prefix + path.substr(0, kept) + String(kDots) + String(end));
    shown = label->GetTextObject()->MeasureWidth();
  }
}

void ResetFileBrowserState() { gBrowser.reset(); }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetFileBrowserState, [] { return !gBrowser; }};

}  // namespace orvo
