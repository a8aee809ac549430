/*
 * Shows the stored boot order as draggable tiles and writes it back when the user agrees on
 * closing. ShowBootOrderPage puts the order into the strip's record and adds the tiles;
 * SaveDraggedBootOrder later reads that same record, so the page must have been built by then.
 * Inactive options are moved to the end before the write, and the cached variable is then
 * refreshed.
 */
#include "pages/boot/boot_order_page.h"

#include "engine/boot/boot_options.h"
#include "engine/exit/exit_prompts.h"
#include "engine/variables/cache.h"
#include "pages/boot/boot_page_frame.h"
#include "pages/dialogs/message_box.h"

namespace orvo {
namespace {

using Item = BootPageItem;

void OnBootOrderClose() {
  AskQuestion(kSaveAndExitPrompt.title, kSaveAndExitPrompt.text, MessageResult::SaveBootOrder);
}

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::Page, {.kind = ItemKind::BootOrderPage}},
    {Item::Close, Item::Root, WidgetType::PushButton, {.handler = OnBootOrderClose}},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::BootPageTitle}},
    {Item::Sections, Item::Root, WidgetType::VerticalList},
    {Item::Section,
     Item::Sections,
     WidgetType::PushButton,
     {.kind = ItemKind::Decoration, .token = Str::BootOrderTitle}},
    {Item::Hint, Item::Root, WidgetType::TextLabel, {.token = Str::BootOrderHint}},
    {Item::Devices, Item::Root, WidgetType::LinearScroll, {.kind = ItemKind::BootOrder}},
};

// The boot flow stops at the first inactive option, so one that was dragged forward must not get ahead of the others.
OptionOrder WithInactiveOptionsLast(const OptionOrder& dragged) {
  // Both groups keep their dragged order: {3, 1, 2} with 3 inactive is stored as {1, 2, 3}. A
  // number without a boot option counts as inactive, so it is kept, not dropped.
  OptionOrder active;
  OptionOrder inactive;
  for (const uint16_t number : dragged) {
    const BootOptionEntry* option = FindBootOption(number);
    (option && option->IsActive() ? active : inactive).push_back(number);
  }
  active.insert(active.end(), inactive.begin(), inactive.end());
  return active;
}

}  // namespace

void ShowBootOrderPage() {
  LayoutNode& strip = BuildBootPage(PageId::BootOrder, kRows);
  strip.item.record.order = ReadOrder(kBootOrderName);
  for (const uint16_t number : strip.item.record.order) {
    // An option that can't be found gets no tile, but its number stays in the record.
    if (FindBootOption(number)) AddBootDevice(strip, number, {.kind = ItemKind::BootOption, .number = number});
  }
  ShowBootPage(PageId::BootOrder);
}

void SaveDraggedBootOrder() {
  const OptionOrder dragged = FindPageItem(PageId::BootOrder, Item::Devices)->item.record.order;
  if (dragged == ReadOrder(kBootOrderName)) return;
  if (EFI_ERROR(WriteOrder(kBootOrderName, WithInactiveOptionsLast(dragged))))
    ReportUnsavedVariables({VariableIndex::BootOrder});
  // Done after a failed write too, so that the edit cache shows what is really stored.
  RefreshCachedVariable(VariableIndex::BootOrder);
}

}  // namespace orvo
