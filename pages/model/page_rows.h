// The tables that pages are written as.
//
//   constexpr PageRow kRows[] = {
//       {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
//       {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::BootMenu}},
//       {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = ReturnToMainPage}},
//   };
#pragma once

#include <span>

#include "pages/model/layout_tree.h"

namespace orvo {

struct RowItem {
  ItemKind kind = ItemKind::None;  // Left out: a Button with a handler, a Text with only a token.
  Str token{};
  RowHandler handler{};
  uint32_t number = 0;
  uint16_t maximum = 0;
};

struct PageRow {
  ItemId id;
  ItemId parent;  // The latest row with this id. The first row is the root.
  WidgetType widget = WidgetType::None;
  RowItem item{};
};

// The value type and style follow from the widget and the kind.
std::unique_ptr<LayoutNode> MakeLayoutNode(ItemId id, WidgetType widget, const RowItem& item = {});

inline LayoutNode& AddLayoutNode(LayoutNode& parent, ItemId id, WidgetType widget, const RowItem& item = {}) {
  return AppendLayoutChild(parent, MakeLayoutNode(id, widget, item));
}

std::unique_ptr<LayoutNode> BuildLayoutTree(std::span<const PageRow> rows, PropertySheet sheet);

// Takes the optional rows that a board has switched off, with all below them, out of a tree.
void RemoveRowsById(LayoutNode& root, std::initializer_list<ItemId> ids);

}  // namespace orvo
