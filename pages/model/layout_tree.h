// A page is first a tree of plain nodes, each with its item and its properties. Widgets are made from the tree when the
// page is shown, and follow the nodes' dirty levels from then on.
#pragma once

#include <memory>
#include <vector>

#include "gui/control/widget_type.h"
#include "pages/model/item.h"

namespace orvo {

// Names a node, and the row of a property sheet that gives it its look. Each page has an enum of its own; 0 is none.
struct ItemId {
  uint32_t value = 0;

  constexpr ItemId() = default;
  template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
  constexpr ItemId(Enum id) : value(static_cast<uint32_t>(id)) {}

  constexpr bool operator==(const ItemId&) const = default;
};

// What the next refresh hands to the widget. Each level includes those below it.
enum class Dirty : uint8_t { Clean = 0, State = 1, Value = 2, Options = 4, Rebuild = 8 };

struct LayoutNode {
  LayoutNode() = default;
  LayoutNode(const LayoutNode&) = delete;
  LayoutNode& operator=(const LayoutNode&) = delete;

  void Raise(Dirty level) { dirty = std::max(dirty, level); }

  // Null while the node has no widget.
  template <typename Widget>
  Widget* As() const {
    return static_cast<Widget*>(widget);
  }

  ItemId itemId;
  WidgetType widgetType = WidgetType::None;
  ValueType valueType = ValueType::None;
  ValueStyle valueStyle = ValueStyle::None;
  bool reportsEvents = false;
  Dirty dirty = Dirty::Options;
  ItemDescriptor item{{}, *this};
  PropertyList properties;

  // Both belong to the view tree. A bare node has a view and no widget.
  CControl* widget = nullptr;
  CViewNode* view = nullptr;

  LayoutNode* parent = nullptr;
  std::vector<std::unique_ptr<LayoutNode>> children;
};

LayoutNode& AppendLayoutChild(LayoutNode& parent, std::unique_ptr<LayoutNode> child);

// These take the widgets off the screen at once. The nodes last until the main loop's next pass, so a handler may
// remove its own item.
void RemoveLayoutChild(LayoutNode& child);
void RemoveLayoutChildren(LayoutNode& parent);
void FreeLayoutTree(std::unique_ptr<LayoutNode> root);
void DeleteFreedLayoutTrees();
bool HasFreedLayoutTrees();

// Removes the subtree's widgets; its nodes stay.
void DetachLayoutWidgets(LayoutNode& node);

// Depth first, among the descendants only.
LayoutNode* FindLayoutNodeById(LayoutNode& root, ItemId id);
// The same for a node that the page is known to have.
LayoutNode& GetLayoutNode(LayoutNode& root, ItemId id);
// The root included. `item` is only compared, so it may be one that is gone.
LayoutNode* FindLayoutNodeByItem(const ItemDescriptor* item, LayoutNode& root);

const LayoutNode& RootOf(const LayoutNode& node);

// Parents first. The visitor may call drivers and dialogs, and so cause nodes to come and go.
template <typename Visitor>
void ForEachLayoutNode(LayoutNode& node, const Visitor& visit) {
  visit(node);
  for (size_t i = 0; i < node.children.size(); ++i) ForEachLayoutNode(*node.children[i], visit);
}

// Whether widgets made from the two subtrees come out alike. What a refresh reads again is left out: values, options,
// states. A control is the same when it is the same record, or when both are copies that their rows own and the
// copies say the same.
bool IsSameLayout(const LayoutNode& a, const LayoutNode& b);

// Gives each node of the subtree that has a row in the sheet that row's properties.
void AttachPropertySheet(LayoutNode& node, PropertySheet sheet);

}  // namespace orvo
