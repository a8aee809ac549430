// The strip holds the whole cached order. Entries without a tile keep their places in it when tiles are dragged.
#include "pages/easy/boot_strip.h"

#include <algorithm>

#include "base/state_reset.h"
#include "engine/boot/boot_options.h"
#include "engine/variables/cache.h"
#include "gui/containers/linear_scroll_container.h"
#include "gui/view/screen_metrics.h"
#include "pages/boot/boot_device_type.h"
#include "pages/easy/easy_items.h"
#include "pages/model/binding.h"

namespace orvo {
namespace {

using Order = std::vector<uint16_t>;

std::optional<Order> gEditedOrder;

Order CachedOrder() { return LoadArray<uint16_t>(GetCachedVariable(VariableIndex::BootOrder)); }

EasyItem TileFor(uint16_t option) {
  switch (GetBootDeviceType(option)) {
    case BootDeviceType::Floppy: return EasyItem::FloppyTile;
    case BootDeviceType::Optical: return EasyItem::OpticalTile;
    case BootDeviceType::Usb: return EasyItem::UsbTile;
    default: return EasyItem::DiskTile;
  }
}

}  // namespace

void FillJxBootStrip() {
  LayoutNode& strip = EasyNode(EasyItem::BootStrip);
  RemoveLayoutChildren(strip);
  strip.item.record.order = CachedOrder();
  for (uint16_t number : strip.item.record.order) {
    const BootOptionEntry* option = FindBootOption(number);
    if (!option || option->IsHidden()) continue;
    const RowItem tile{.kind = ItemKind::BootOption, .number = number};
    AttachPropertySheet(AddLayoutNode(strip, TileFor(number), WidgetType::PushButton, tile), EasyPageSheet());
  }
  RefreshNow(strip);
  strip.As<CLinearScrollContainer>()->ResetScroll();
}

void OnJxBootStripEvent() { gEditedOrder = EasyNode(EasyItem::BootStrip).item.record.order; }

void CommitJxBootOrder() {
  const auto edited = std::exchange(gEditedOrder, std::nullopt);
  const Order cached = CachedOrder();
  if (edited && std::is_permutation(edited->begin(), edited->end(), cached.begin(), cached.end())) {
    ReplaceCachedVariable(VariableIndex::BootOrder, ToBytes(ElementBytes(*edited)));
  }
}

void DropJxBootOrderEdits() { gEditedOrder.reset(); }

void SwitchBootPanel() {
  LayoutNode& tuning = EasyNode(EasyItem::TuningCard);
  const bool enlarge = tuning.item.state != ControlState::Hidden;
  const int gain = enlarge ? kBootCardY - kTuningCardY : 0;
  SetItemState(tuning, enlarge ? ControlState::Hidden : ControlState::Normal);

  CViewNode* card = EasyNode(EasyItem::BootCard).view;
  card->SetY(ScaleY(kBootCardY - gain));
  card->SetHeight(ScaleY(kBootCardHeight + gain));
  LayoutNode& strip = EasyNode(EasyItem::BootStrip);
  strip.view->SetHeight(ScaleY(kBootStripHeight + gain));
  strip.As<CLinearScrollContainer>()->ResetScroll();
}

void ResetBootStripState() { gEditedOrder.reset(); }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetBootStripState, [] { return !gEditedOrder; }};

}  // namespace orvo
