/*
 * Offers the enabled boot menu items in a pop-up over the setup pages and starts the chosen one.
 * ShowBootMenu builds the dialog; its list asks for its lines with a Fill event and reports the
 * choice with Activated. Both events go through EnabledItems, which ties a row on screen to a
 * position in the option list. BootFromSetup also serves callers outside the pop-up, so it takes
 * that position and not a row.
 */
#include "pages/boot/boot_menu_page.h"

#include "base/nvram.h"
#include "engine/boot/launch.h"
#include "pages/dialogs/message_box.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"
#include "pages/visit/foreign_screen.h"
#include "uefi/board/board_item_control.h"

namespace orvo {
namespace {

enum class Item { Root = 1, Scrim, Band, Title, Rule, List, Cancel };

// Positions in the full list, not option numbers. With items 0 to 2 and item 1 disabled this gives
// {0, 2}, so the second row stands for item 2.
std::vector<size_t> EnabledItems() {
  std::vector<size_t> items;
  for (size_t item = 0; item < CountBootMenuItems(); ++item) {
    if (!IsBootMenuItemDisabled(item, MenuOrder::List)) items.push_back(item);
  }
  return items;
}

void OnBootMenuListEvent(ItemDescriptor& list, const ItemEvent& event) {
  if (event.action == ItemAction::Fill) {
    list.record.lines.clear();
    for (const size_t item : EnabledItems()) list.record.lines.push_back(*GetBootMenuItemName(item, MenuOrder::List));
  } else if (event.action == ItemAction::Activated) {
    const std::vector<size_t> items = EnabledItems();
    // The row is checked because the items are collected anew here, not kept from the time the
    // list was filled.
    if (event.value < items.size()) BootFromSetup(items[event.value]);
  }
}

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::BootMenuTitle}},
    {Item::Rule, Item::Root, WidgetType::Separator},
    {Item::List, Item::Root, WidgetType::OptionList, {.kind = ItemKind::List, .handler = OnBootMenuListEvent}},
    {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = DismissDialog}},
};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand), Height(410)}},
    {Item::Title, {At(256, 239), Style(page_style::kTitle), Width(512)}},
    {Item::Rule, {At(256, 271), Style(page_style::kRule)}},
    {Item::List, {At(256, 285), Size(512, 300), Style(page_style::kList)}},
    {Item::Cancel, {At(638, 594), Style(page_style::kButton)}},
};

}  // namespace

void ShowBootMenu() {
  // Tested before anything is built, so that the user gets a message instead of an empty list.
  if (EnabledItems().empty()) {
    ShowMessageBox(Str::BootMenuTitle, Str::NoBootableDevices);
    return;
  }
  BuildPage(PageId::BootMenu, kRows, kSheet);
  ShowPage(PageId::BootMenu, Item::List);
}

void OnBootMenuKey() {
  const std::optional<BoardItemControl> board = ReadRecord<BoardItemControl>();
  if (board && board->bootMenuKey && IsShown(PageId::Easy)) ShowBootMenu();
}

void BootFromSetup(size_t item) {
  {
    // Lives in a block of its own so that it is destroyed, and the screen taken back, before
    // ReturnToMainPage draws on it.
    const ForeignScreen screen;
    LaunchBootMenuItem(item, MenuOrder::List);
  }
  ReturnToMainPage();
}

}  // namespace orvo
