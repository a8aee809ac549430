// Only activating a line is a choice; both buttons leave without one.
#include "pages/dialogs/options_popup.h"

#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "pages/dialogs/dialog_frame.h"
#include "pages/dialogs/list_dialog.h"
#include "pages/dialogs/message_box.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

using Frame = dialog_frame::Item;
enum class Item : uint32_t { Help = dialog_frame::kFirstOwnItem, Rule, List, Ok, Cancel };

std::optional<size_t> gChoice;

void OnList(ItemDescriptor&, const ItemEvent& event) {
  if (event.action != ItemAction::Activated) return;
  gChoice = event.value;
  DismissDialog();
}

constexpr PageRow kOwnRows[] = {
    {Item::Help, Frame::Root, WidgetType::TextLabel},
    {Item::Rule, Frame::Root, WidgetType::Separator},
    {Item::List, Frame::Root, WidgetType::OptionList, {.kind = ItemKind::List, .handler = OnList}},
    {Item::Ok, Frame::Root, WidgetType::PushButton, {.token = Str::Ok, .handler = DismissDialog}},
    {Item::Cancel, Frame::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = DismissDialog}},
};
constexpr auto kRows = dialog_frame::Framed(dialog_frame::kRows, kOwnRows);

constexpr PropertySheetRow kOwnSheet[] = {
    {Frame::Title, {Style(page_style::kTitle)}}, {Item::Help, {Style(page_style::kBody)}},
    {Item::Rule, {Style(page_style::kRule)}},    {Item::List, {Style(page_style::kList)}},
    {Item::Ok, {Style(page_style::kButton)}},    {Item::Cancel, {Style(page_style::kButton)}},
};
constexpr auto kSheet = dialog_frame::Framed(dialog_frame::kSheet, kOwnSheet);

constexpr ItemId kButtons[] = {Item::Ok, Item::Cancel};
constexpr ListDialogParts kParts{Frame::Band, Frame::Title, Item::Help, Item::Rule, Item::List, kButtons};

bool IsListed(const PostMenuEntry& entry) {
  return entry.kind != PostMenuEntryKind::Special && entry.kind != PostMenuEntryKind::HotKeyOnly;
}

}  // namespace

std::optional<size_t> RunOptionsPopup(String title, String help, std::vector<String> lines) {
  if (lines.empty()) {
    AskQuestion(Str::Error, Str::NoValidFile, MessageResult::NoValidFile);
    return std::nullopt;
  }
  LayoutNode& root = BuildPage(PageId::OptionsPopup, kRows, kSheet);
  GetLayoutNode(root, Frame::Title).item.record.text = std::move(title);
  GetLayoutNode(root, Item::Help).item.record.text = std::move(help);
  ArrangeListDialog(root, kParts, lines);
  GetLayoutNode(root, Item::List).item.record.lines = std::move(lines);
  RunModalDialog(PageId::OptionsPopup, Item::List);
  return std::exchange(gChoice, std::nullopt);
}

EFI_STATUS EFIAPI GraphicalOptionsPopup(EFI_HII_HANDLE strings, uint16_t titleToken, uint16_t helpToken,
                                        PostMenuEntry* entries, uint16_t count, uint16_t* selected) {
  if (!entries || !selected) return EFI_INVALID_PARAMETER;

  std::vector<String> lines;
  std::vector<uint16_t> entryOfLine;
  for (uint16_t index = 0; index < count; ++index) {
    PostMenuEntry& entry = entries[index];
    if (entry.token == PostMenuEntry::kHiddenToken) entry.kind = PostMenuEntryKind::Special;
    if (!IsListed(entry)) continue;
    lines.push_back(GetHiiString(strings, entry.token));
    entryOfLine.push_back(index);
  }

  const std::optional<size_t> line =
      RunOptionsPopup(GetHiiString(strings, titleToken), GetHiiString(strings, helpToken), std::move(lines));
  if (!line) return EFI_UNSUPPORTED;
  *selected = entryOfLine[*line];
  return EFI_SUCCESS;
}

void ResetOptionsPopupState() { gChoice.reset(); }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetOptionsPopupState, [] { return !gChoice; }};

}  // namespace orvo
