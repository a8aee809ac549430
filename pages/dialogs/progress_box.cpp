// Each call draws one frame. The pointer is hidden while the box is open, since it could not follow the mouse.
#include "pages/dialogs/progress_box.h"

#include "base/firmware.h"
#include "base/format.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "gui/control/text_fitting.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/view/root_window.h"
#include "pages/model/binding.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

enum class Item { Root = 1, Scrim, Band, Title, Body, Percent, Bar };

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::Page},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel},
    {Item::Body, Item::Root, WidgetType::TextLabel},
    {Item::Percent, Item::Root, WidgetType::TextLabel},
    {Item::Bar, Item::Root, WidgetType::ProgressBar, {.kind = ItemKind::Progress}},
};

// In layout units. A text longer than its room is cut short with dots, so that it never runs into the next one.
constexpr int kTextLeft = 225;
constexpr int kTitleTop = 254;
constexpr int kBodyTop = 304;
constexpr int kPercentTop = 404;
constexpr int kTextGap = 6;

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},
    {Item::Title, {At(kTextLeft, kTitleTop), Style(page_style::kTitle), Style(page_style::kParagraph)}},
    {Item::Body, {At(kTextLeft, kBodyTop), Style(page_style::kBody)}},
    {Item::Percent, {At(300, kPercentTop), Size(400, 24), Font(14), TextColor(palette::kText)}},
    {Item::Bar, {At(300, 434), Width(424), Style(style::kProgressBar)}},
};

constexpr size_t kComplete = 100;
constexpr size_t kDotPhases = 4;

size_t gDots = 0;

// The text never says 100: an operation that is still running then shows moving dots.
String PercentText(size_t percent) {
  String text = Format(u"%s%d%%", GetHiiString(Str::ProgressPrefix), std::min(percent, kComplete - 1));
  if (percent >= kComplete) text.append(gDots++ % kDotPhases, u'.');
  return text;
}

void ShowPointer(bool shown) {
  CRootWindow::Instance().GetPointerNode()->SetVisible(shown);
  if (const PointerAdapter* pointer = CInputManager::Instance().GetPointerAdapter()) {
    pointer->GetDevice()->SetCursor(pointer->GetDevice(), shown ? PointerCursor::Shown : PointerCursor::Hidden);
  }
}

void Draw(StringView title, StringView text, size_t percent, String percentText) {
  LayoutNode* root = FindPage(PageId::ProgressBox);
  if (!root) root = &BuildPage(PageId::ProgressBox, kRows, kSheet);
  GetLayoutNode(*root, Item::Title).item.record.text =
      FitIntoHeight(title, page_style::kTitleFontSize, page_style::kTextWidth, kBodyTop - kTitleTop - kTextGap);
  GetLayoutNode(*root, Item::Body).item.record.text =
      FitIntoHeight(text, page_style::kBodyFontSize, page_style::kTextWidth, kPercentTop - kBodyTop - kTextGap);
  GetLayoutNode(*root, Item::Percent).item.record.text = std::move(percentText);
  GetLayoutNode(*root, Item::Bar).item.record.number = static_cast<uint32_t>(std::min(percent, kComplete));
  RefreshLayoutValues(*root);
  ShowPage(PageId::ProgressBox);
  CInputManager::Instance().RedrawOnce();
}

// At once: what follows the operation may keep the screen waiting, and the box would stand there frozen meanwhile.
void Erase() {
  ShowPointer(true);
  ReturnToMainPage();
  CInputManager::Instance().RedrawOnce();
}

}  // namespace

void RunProgressBox(ProgressBoxAction action, StringView title, StringView text, size_t percent) {
  switch (action) {
    case ProgressBoxAction::Open: ShowPointer(false); return Draw(title, text, percent, {});
    case ProgressBoxAction::Update: return Draw(title, text, percent, PercentText(percent));
    case ProgressBoxAction::Close: return Erase();
  }
}

EFI_STATUS EFIAPI GraphicalProgressBox(ProgressBoxAction action, const char16_t* title, const char16_t* text,
                                       const char16_t*, size_t percent, void** box, PopupHotKey*) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (action == ProgressBoxAction::Update && !box) return EFI_UNSUPPORTED;
  RunProgressBox(action, ViewOf(title), ViewOf(text), percent);
  return EFI_SUCCESS;
}

void ResetProgressBoxState() { gDots = 0; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetProgressBoxState, [] { return gDots == 0; }};

}  // namespace orvo
