// Lets the user pick a USB drive, and saves the screen there as a BMP file named for the date and time.
#include "pages/capture/screen_capture.h"

#include "base/format.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "gui/view/compositor.h"
#include "pages/capture/bmp_file.h"
#include "pages/dialogs/list_dialog.h"
#include "pages/dialogs/message_box.h"
#include "pages/files/save_file.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

enum class Item : uint32_t { Root = 1, Scrim, Band, Title, Rule, Drives, Cancel };

// Shared between the running capture and the dialog's handlers: OnDrive leaves the chosen row
// here, and ChooseUsbDrive picks it up once the modal dialog has ended.
struct CaptureState {
  bool running = false;
  std::optional<size_t> chosenDrive;
  bool operator==(const CaptureState&) const = default;
} gCapture;

void OnDialog(ItemDescriptor&, const ItemEvent& event) {
  if (event.action == ItemAction::Dismissed) DismissDialog();
}

void OnDrive(ItemDescriptor&, const ItemEvent& event) {
  // Only an activated row counts as a choice. A dismissal closes the dialog with chosenDrive still
  // empty.
  if (event.action == ItemAction::Activated) gCapture.chosenDrive = event.value;
  if (event.action == ItemAction::Activated || event.action == ItemAction::Dismissed) DismissDialog();
}

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::CapturePage, .handler = OnDialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::SelectUsbDrive}},
    {Item::Rule, Item::Root, WidgetType::Separator},
    {Item::Drives, Item::Root, WidgetType::OptionList, {.kind = ItemKind::BrowserList, .handler = OnDrive}},
    {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = DismissDialog}},
};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}}, {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},       {Item::Title, {Style(page_style::kTitle)}},
    {Item::Rule, {Style(page_style::kRule)}},       {Item::Drives, {Style(page_style::kList)}},
    {Item::Cancel, {Style(page_style::kButton)}},
};

constexpr ItemId kButtons[] = {Item::Cancel};
constexpr ListDialogParts kParts{Item::Band, Item::Title, {}, Item::Rule, Item::Drives, kButtons};

// Runs the dialog to its end and returns the chosen drive, or null when the user backs out. The
// pointer leads into the caller's volume table, which has to outlive it.
const Volume* ChooseUsbDrive(const VolumeTable& volumes) {
  LayoutNode& root = BuildPage(PageId::Capture, kRows, kSheet);
  std::vector<String>& lines = GetLayoutNode(root, Item::Drives).item.record.lines;
  // The lines follow the USB ordinals, so the row that OnDrive reports can be used directly as an
  // argument to Usb.
  for (size_t ordinal = 0; ordinal < volumes.usbVolumes.size(); ++ordinal)
    lines.push_back(volumes.Usb(ordinal).usbLabel);
  ArrangeListDialog(root, kParts, lines);
  // Cleared before the dialog runs; otherwise cancelling would return the drive of an earlier
  // capture.
  gCapture.chosenDrive.reset();
  RunModalDialog(PageId::Capture, Item::Drives);
  return gCapture.chosenDrive && *gCapture.chosenDrive < volumes.usbVolumes.size() ? &volumes.Usb(*gCapture.chosenDrive)
                                                                                   : nullptr;
}

// The name has two digits each for year, month, day, hour, minute and second, so the year 2031
// becomes 31. Two captures within the same second get the same path.
String PathForNow(const Volume& drive) {
  constexpr int kCentury = 100;
  // Zeroed because the status of GetTime is not looked at: the fields have a value even if the
  // clock can't be read.
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  return Format(u"%s%02d%02d%02d%02d%02d%02d.BMP", drive.name, now.Year % kCentury, now.Month, now.Day, now.Hour,
                now.Minute, now.Second);
}

void SaveScreenCapture(const VolumeTable& volumes, const Volume& drive, ByteSpan picture) {
  const String path = PathForNow(drive);
  if (picture.empty()) {
    ShowMessageBox(Str::CaptureFailed, Str::UsbDriveFull);
    return;
  }
  const SaveResult result = SaveFile(volumes, path, picture);
  if (result == SaveResult::Saved) {
    ShowMessageBox(Str::CaptureSucceeded, Format(u"%s %s", GetHiiString(Str::ImageSavedIn), path));
  } else {
    ShowMessageBox(Str::CaptureFailed, SaveFailureText(result, Str::UsbDriveWriteFailed));
  }
}

// The volume table is the capture's own: the page underneath may be browsing the shared one.
void CaptureToUsbDrive() {
  VolumeTable volumes;
  // Checked before the picture is made and the dialog built, as neither is of use without a USB
  // drive.
  if (!EnumerateVolumes(volumes) || volumes.usbVolumes.empty()) {
    ShowMessageBox(Str::CaptureFailed, NoUsableStickText(Str::CaptureNeedsDrive));
    return;
  }
  // The picture is taken before the dialog opens, or the dialog would be in it.
  const Buffer picture = EncodeBmpFile(CScreenCompositor::Instance().GetScreenBitmap());
  // Null means the user cancelled; the picture is then dropped without a message.
  if (const Volume* drive = ChooseUsbDrive(volumes)) SaveScreenCapture(volumes, *drive, picture);
}

}  // namespace

void CaptureScreen() {
  // The dialogs below handle input while this function is still running, so the capture can be
  // asked for again from inside itself. The second call returns here and leaves the first one's
  // state alone.
  if (std::exchange(gCapture.running, true)) return;
  // A copy, since the capture's own dialogs change gNavigation. It is what the page and the dialog
  // are restored from afterwards.
  const Navigation before = gNavigation;
  const ItemDescriptor* focus = FocusedItem();
  CaptureToUsbDrive();
  // Has to come before ReturnToMainPage, so that the page returned to is the one the user was on.
  SetCurrentPage(before.currentPage, before.currentItem);
  ReturnToMainPage();  // What was shown may be a dialog, which needs its page behind it.
  ShowPage(before.shownPage, focus);
  gCapture.running = false;
}

void ResetScreenCaptureState() { gCapture = {}; }

// Reset for each visit rather than each boot, so neither the running mark nor a choice carries
// over into the next visit.
const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetScreenCaptureState,
                             [] { return AreDefault(gCapture); }};

}  // namespace orvo
