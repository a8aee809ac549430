#include "update/tool/flashing.h"

#include "base/debug.h"
#include "base/event.h"
#include "base/hardware.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "generated/settings.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/view/compositor.h"
#include "gui/widgets/progress_bar.h"
#include "pages/dialogs/message_box.h"
#include "pages/model/binding.h"
#include "runtime/cpu.h"
#include "uefi/board/console_control.h"
#include "update/tool/flash_tool.h"

namespace orvo {
namespace {

using Item = FlashToolItem;

struct FlashProgress {
  const uint32_t* remaining = nullptr;
  uint32_t total = 0;
  bool operator==(const FlashProgress&) const = default;
} gProgress;

LayoutNode& NodeOf(ItemId item) { return GetLayoutNode(*FindPage(PageId::FlashTool), item); }

void SetInputLock(const char16_t* password, bool extendedReset) {
  if (auto* console = Locate<ConsoleControlProtocol>()) console->LockStdIn(console, password);
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, extendedReset);
}

// Nothing that the user does meanwhile may start anything, now or when the next box appears.
void DrawWithoutInput() {
  constexpr int kMaxReports = 64;
  PointerAdapter* pointer = CInputManager::Instance().GetPointerAdapter();
  for (int report = 0; pointer && report < kMaxReports && pointer->Poll(); ++report) {
  }
  CScreenCompositor::Instance().Refresh();
}

void SetProgress(uint32_t done) {
  LayoutNode& bar = NodeOf(Item::ProgressBar);
  bar.item.record.number = done;
  if (auto* widget = bar.As<CProgressBar>()) widget->SetMaximum(gProgress.total);
  RefreshNow(bar);
  DrawWithoutInput();
}

void EFIAPI FlashProgressCallback() {
  if (*gProgress.remaining <= gProgress.total) SetProgress(gProgress.total - *gProgress.remaining);
}

// The progress takes the place of the help.
void SetProgressBarVisible(bool visible) {
  SetItemState(NodeOf(Item::ProgressCard), visible ? ControlState::Normal : ControlState::Hidden);
  SetItemState(NodeOf(BrowserItem::HelpCard), visible ? ControlState::Hidden : ControlState::Normal);
}

// The tool page with its bar at the start, in place of whatever box was last open.
void ShowFlashProgressPage() {
  ShowFileBrowser();
  SetProgressBarVisible(true);
  SetProgress(0);
}

void EFIAPI ResetSystemNotify(EFI_EVENT, void*) { gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr); }

}  // namespace

void ShowImageInformation() {
  const std::optional<FirmwareIdentity> image = ReadFirmwareIdentity();
  if (!image) return;
  FirmwareLabels labels = LabelFirmware(image->model, image->version, image->date);
  SetItemText(NodeOf(Item::ImageModel), std::move(labels.model));
  SetItemText(NodeOf(Item::ImageVersion), std::move(labels.version));
  SetItemText(NodeOf(Item::ImageDate), std::move(labels.date));
}

std::optional<FirmwareIdentity> ConfirmUpdate(ByteSpan image, StringView firstLine) {
  const EFI_STATUS status = LoadFlashDriver(image);
  if (EFI_ERROR(status)) {
    ShowMessageBox(Str::FlashToolBoxTitle,
                   status == EFI_SECURITY_VIOLATION ? Str::ForeignSignature : Str::NotAUefiBios);
    return std::nullopt;
  }
  if (EFI_ERROR(VerifyFlashImage(image))) {
    ShowMessageBox(Str::FlashToolBoxTitle, Str::NotAProperBios);
    return std::nullopt;
  }
  ShowImageInformation();
  std::optional<FirmwareIdentity> identity = ReadFirmwareIdentity();
  const FirmwareLabels labels = LabelFirmware(identity->model, identity->version, identity->date);
  const String text = Format(u"%s%s%s\n  %s\n  Ver. %s\n  %s", firstLine, firstLine.empty() ? u"" : u"\n",
                             GetHiiString(Str::BiosInformation), labels.model, identity->version, labels.date);
  return ShowMessageBox(Str::ReallyUpdateQuestion, text, MessageBoxType::YesNo) == kFirstButton ? identity
                                                                                                : std::nullopt;
}

std::optional<String> FlashImage(ByteSpan image) {
  constexpr size_t kLastLookMicroseconds = 500'000;
  const auto* flash = Locate<FlashProtocol>();
  if (!flash) return GetHiiString(Str::UpdatingFailed);

  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  SetInputLock(settings::kConsoleLockPassword, false);
  gProgress = {flash->info->remainingWork, *flash->info->remainingWork};
  ShowFlashProgressPage();

  *flash->info->options = FlashProtocol::kOptions;
  if (flash->Flash(image.data(), FlashProgressCallback, FlashProtocol::kBlocksPerReport) == 0) {
    gBS->Stall(kLastLookMicroseconds);
    DrawWithoutInput();
    return std::nullopt;
  }
  SetProgressBarVisible(false);
  DrawWithoutInput();
  SetInputLock(u"", false);
  const char* const reason = flash->info->failure;
  return Format(u"%a", reason);
}

void FinishUpdate() {
  constexpr uint64_t kResetMilliseconds = 5000;
  constexpr uint16_t kPostCodePort = 0x80;
  constexpr uint8_t kResetFailedCode = 0x55;
  const Event timer = Event::Timer(TPL_NOTIFY, ResetSystemNotify);
  timer.SetOnce(kResetMilliseconds);
  SetInputLock(settings::kConsoleLockPassword, true);
  ShowMessageBox(String(), GetHiiString(Str::UpdateSucceeded));
  ResetSystemNotify(nullptr, nullptr);
  hardware::Out8(kPostCodePort, kResetFailedCode);
  cpu::Halt();
}

void WriteUpdate(ByteSpan image) {
  const std::optional<String> failure = FlashImage(image);
  if (!failure) FinishUpdate();
  ShowMessageBox(Str::BiosUpdateFailed, *failure);
}

void ResetFlashingState() { gProgress = {}; }

const StateReset kStateReset{StateLayer::Update, StateLife::Boot, ResetFlashingState,
                             [] { return AreDefault(gProgress); }};

}  // namespace orvo
