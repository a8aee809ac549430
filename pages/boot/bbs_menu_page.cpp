/*
 * Fills the shared boot page frame with a button for each boot menu item and starts the one
 * pressed. ShowBbsMenuPage builds the page, adds the buttons and then shows it. Each button
 * carries its item's position in the list order, which OnDevice hands to BootFromSetup. Closing
 * the page only asks a question, whose answer is handled under MessageResult::LeaveBbsMenu.
 */
#include "pages/boot/bbs_menu_page.h"

#include "engine/boot/boot_menu.h"
#include "engine/exit/exit_prompts.h"
#include "pages/boot/boot_menu_page.h"
#include "pages/boot/boot_page_frame.h"
#include "pages/dialogs/message_box.h"

namespace orvo {
namespace {

using Item = BootPageItem;

void OnBbsMenuClose() { AskQuestion(kSaveAndExitPrompt.title, kSaveAndExitPrompt.text, MessageResult::LeaveBbsMenu); }

void OnDevice(ItemDescriptor& button) { BootFromSetup(button.record.number); }

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::Page, {.kind = ItemKind::BbsMenuPage}},
    {Item::Close, Item::Root, WidgetType::PushButton, {.handler = OnBbsMenuClose}},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::BbsMenuTitle}},
    {Item::Hint, Item::Root, WidgetType::TextLabel, {.token = Str::BbsMenuHint}},
    {Item::Devices, Item::Root, WidgetType::VerticalList},
};

}  // namespace

void ShowBbsMenuPage() {
  LayoutNode& list = BuildBootPage(PageId::BbsMenu, kRows);
  for (uint32_t item = 0; const std::optional<BootMenuTarget> target = FindBootMenuItem(item, MenuOrder::List);
       ++item) {
    // Two numbers are in play: the option number picks the picture, while the button keeps the
    // list position, which is what BootFromSetup expects.
    LayoutNode& button = AddBootDevice(list, target->option->number, {.handler = OnDevice, .number = item});
    button.item.record.text = *GetBootMenuItemName(item, MenuOrder::List);
  }
  ShowBootPage(PageId::BbsMenu);
}

}  // namespace orvo
