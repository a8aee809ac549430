#include "update/tool/flash_tool.h"

#include "base/debug.h"
#include "base/format.h"
#include "base/hob.h"
#include "base/nvram.h"
#include "base/release.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "pages/board/update_capsule.h"
#include "pages/dialogs/message_box.h"
#include "pages/files/browser_style.h"
#include "pages/files/save_file.h"
#include "pages/model/binding.h"
#include "pages/visit/graphical_setup.h"
#include "runtime/cpu.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/enter_update.h"
#include "uefi/board/setup_variable.h"
#include "update/online/online_update.h"
#include "update/tool/flashing.h"
#include "update/tool/update_method.h"

namespace orvo {
namespace {

using Item = FlashToolItem;
using namespace browser_style;

struct ToolState {
  Navigation before;
  // From the first reading: later the flash driver may be that of an image, even of one that was refused.
  std::optional<String> model;
  bool operator==(const ToolState&) const = default;
} gTool;

bool Confirm(Str title, Str question) { return ShowMessageBox(title, question, MessageBoxType::YesNo) == kFirstButton; }

// New firmware changes what a TPM measures, and a disk whose key is sealed to that will ask for its recovery key.
bool IsTpmInUse() {
  const std::optional<SetupSettings> stored = ReadRecord<SetupSettings>();
  const SetupSettings* cached = FindCachedVariable<SetupSettings>();
  return stored && stored->tpmActive == 1 && (cached ? cached->tpmError : stored->tpmError) == 0;
}

void FlashFromFile(const String& path) {
  if (IsTpmInUse() && !Confirm(Str::ImportantNotice, Str::SuspendDriveEncryption)) return;
  if (!Confirm(Str::FlashToolBoxTitle, Str::ReadFileQuestion)) return;
  EFI_STATUS failure = EFI_SUCCESS;
  DebugPrint("update tool: reading %s\n", path);
  const Buffer image = ReadVolumeFile(Volumes(), path, &failure);
  if (!image) {
    ShowMessageBox(Str::FlashToolBoxTitle, ReadFailureText(failure, Str::ReadingFailed));
    return;
  }
  const std::optional<FirmwareIdentity> update = ConfirmUpdate(image);
  if (!update) return;
  ShowBrowsedFileName(Format(u"%s-ORVO-%s.CAP", update->model, update->version));
  WriteUpdate(image);
  ShowBrowsedFileName({});
}

void FlashFromCapsule() {
  const ByteSpan image = FindUpdateCapsuleImage();
  if (!EFI_ERROR(LoadFlashDriver(image)) && !EFI_ERROR(VerifyFlashImage(image))) {
    ShowImageInformation();
    if (!FlashImage(image)) FinishUpdate();
  }
  ShowMessageBox(String(), GetHiiString(Str::CapsuleUpdateFailed));
}

void LeaveFlashTool() {
  if (!Confirm(Str::FlashToolBoxTitle, Str::LeaveFlashToolQuestion)) return;
  if (HandOffBootMode() == BOOT_IN_RECOVERY_MODE) {
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    cpu::Halt();
  }
  EndOnlineUpdate();
  FreeVolumes();
  SetCurrentPage(gTool.before.currentPage, gTool.before.currentItem);
  IsCurrent(PageId::Blank) ? EnterGraphicalSetup() : ReturnToMainPage();
}

FirmwareLabels CurrentFirmware() {
  if (!gTool.model) gTool.model = ReadFirmwareIdentity().value_or(FirmwareIdentity{}).model;
  return LabelFirmware(*gTool.model, Format(u"%04d", BiosVersion()), ToUtf16(BiosDate()));
}

constexpr PageRow kRows[] = {
    {Item::OnlineButton,
     BrowserItem::Root,
     WidgetType::PushButton,
     {.token = Str::InternetOffline, .handler = StartOnlineUpdate}},
    {Item::OnlineRule, BrowserItem::Root, WidgetType::ImageView},
    {Item::StorageIcon, BrowserItem::Root, WidgetType::ImageView},
    {Item::StorageTitle, BrowserItem::Root, WidgetType::TextLabel, {.token = Str::StorageDevices}},
    {Item::ImageCard, BrowserItem::Root, WidgetType::Page},
    {Item::ImageIcon, Item::ImageCard, WidgetType::ImageView},
    {Item::ImageTitle, Item::ImageCard, WidgetType::TextLabel, {.token = Str::ImageFileHeading}},
    {Item::ImageModel, Item::ImageCard, WidgetType::TextLabel, {.token = Str::FirmwareModel}},
    {Item::ImageVersion, Item::ImageCard, WidgetType::TextLabel, {.token = Str::FirmwareVersion}},
    {Item::ImageDate, Item::ImageCard, WidgetType::TextLabel, {.token = Str::FirmwareDate}},
    {Item::ProgressCard, BrowserItem::Root, WidgetType::Page},
    {Item::Status, Item::ProgressCard, WidgetType::TextLabel, {.token = Str::FlashProcessing}},
    {Item::ProgressBar, Item::ProgressCard, WidgetType::ProgressBar, {.kind = ItemKind::Progress}},
};

constexpr PropertySheetRow kSheet[] = {
    {Item::OnlineButton, {Style(style::kButton), At(kLeft - 3, 230), Size(210, 35)}},
    {Item::OnlineRule, {At(kLeft, 271), Size(204, 1), Background(palette::kLine)}},
    {Item::StorageIcon, {Style(kIcon), Image(ImageId::ToolStorage)}},
    {Item::StorageTitle, {Style(kDetail), Width(176)}},
    {Item::ImageCard, {Style(kCard), At(kCardX, 494), Height(83)}},
    {Item::ImageIcon, {Style(kIcon), Image(ImageId::ToolFile)}},
    {Item::ImageTitle, {Style(kHeading)}},
    {Item::ImageModel, {Style(kDetail), At(kTextX, 44), Width(290)}},
    {Item::ImageVersion, {Style(kDetail), At(400 - kCardX, 44), Width(400)}},
    {Item::ImageDate, {Style(kDetail), At(818 - kCardX, 44), Width(160)}},
    {Item::ProgressCard, {Style(kCard), At(kCardX, 585), Height(95)}},
    {Item::Status, {Style(kHeading), At(kTextX, 24)}},
    {Item::ProgressBar, {Style(style::kProgressBar), At(kTextX, 55), Size(866, 20)}},
};

// The image's card takes the foot of the browser's, and the online button the head of its drive column.
void MakeRoom(LayoutNode& root, bool offersOnline) {
  constexpr int kListsTop = 230, kListsBottom = 476, kOnlineHeight = 48, kStorageHeight = 30;
  const int storageTop = kListsTop + (offersOnline ? kOnlineHeight : 0);
  const int drivesTop = storageTop + kStorageHeight;
  const auto adjust = [&](ItemId id, std::initializer_list<Property> properties) {
    if (LayoutNode* node = FindLayoutNodeById(root, id)) AppendProperties(node->properties, properties);
  };
  adjust(BrowserItem::Card, {Height(384)});
  adjust(Item::StorageIcon, {At(kLeft - 4, storageTop + 2)});
  adjust(Item::StorageTitle, {At(kLeft + 26, storageTop + 3)});
  adjust(BrowserItem::DriveList, {Set(PropertyId::Y, drivesTop), Height(kListsBottom - drivesTop)});
  adjust(BrowserItem::FolderList, {Height(kListsBottom - kListsTop)});
}

BrowserDrives AllDrives() {
  BrowserDrives drives;
  for (const Volume& volume : Volumes().volumes) drives.push_back({volume.sizeLabel, volume.name, volume.handle});
  return drives;
}

void BuildFlashToolPage(const BoardItemControl& board) {
  if (EFI_ERROR(ScanVolumes())) FreeVolumes();
  LayoutNode& root = BuildFileBrowser({
      .page = PageId::FlashTool,
      .title = Str::FlashToolTitle,
      .boxTitle = Str::FlashToolBoxTitle,
      .keyHelp = GetHiiString(Str::BrowserKeys),
      .firmware = CurrentFirmware(),
      .listDrives = AllDrives,
      .pattern = u".cap",
      .otherPattern = u".CAP",
      .onFile = FlashFromFile,
      .onLeave = LeaveFlashTool,
  });
  for (const PageRow& row : kRows) {
    LayoutNode& parent = row.parent == BrowserItem::Root ? root : GetLayoutNode(root, row.parent);
    AddLayoutNode(parent, row.id, row.widget, row.item);
  }
  AttachPropertySheet(root, kSheet);
  MakeRoom(root, board.onlineUpdate);
  GetLayoutNode(root, Item::ProgressCard).item.state = ControlState::Hidden;
  if (!board.onlineUpdate) RemoveRowsById(root, {Item::OnlineButton, Item::OnlineRule});
  if (board.hideBrandLogo) RemoveRowsById(root, {BrowserItem::BrandLogo});
}

}  // namespace

void EnterFlashTool() {
  const BoardItemControl board = ReadRecord<BoardItemControl>().value_or(BoardItemControl{});
  WriteVariable(EnterJxUpdate::kName, EnterJxUpdate::kGuid, kStoredPrivately, AsBytes(EnterJxUpdate{}));
  if (!IsCurrent(PageId::FlashTool)) gTool.before = gNavigation;
  BuildFlashToolPage(board);
  SetCurrentPage(PageId::FlashTool);
  ShowFileBrowser();

  const EFI_BOOT_MODE mode = HandOffBootMode();
  DebugPrint("update tool: open in boot mode %x\n", mode);
  if (mode == BOOT_ON_FLASH_UPDATE) {
    FlashFromCapsule();
  } else if (mode != BOOT_IN_RECOVERY_MODE && board.onlineUpdate) {
    ShowUpdateMethodPage();
  }
}

void ShowOnlineState(bool online) {
  LayoutNode* button = FindPageItem(PageId::FlashTool, Item::OnlineButton);
  if (button) SetItemText(*button, GetHiiString(online ? Str::InternetOnline : Str::InternetOffline));
}

void ResetFlashToolState() { gTool = {}; }

const StateReset kStateReset{StateLayer::Update, StateLife::Boot, ResetFlashToolState,
                             [] { return AreDefault(gTool); }};

}  // namespace orvo
