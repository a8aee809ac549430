// The operations on layout trees, and the nodes that wait to be deleted.
#include "pages/model/layout_tree.h"

#include <algorithm>

#include "engine/forms/control_editing.h"
#include "gui/view/view_node.h"

namespace orvo {
namespace {

std::vector<std::unique_ptr<LayoutNode>> gFreedTrees;

template <typename Predicate>
LayoutNode* FindDescendant(LayoutNode& root, const Predicate& matches) {
  for (const auto& child : root.children) {
    if (matches(*child)) return child.get();
    if (LayoutNode* found = FindDescendant(*child, matches)) return found;
  }
  return nullptr;
}

// The copies that the rows being compared own.
struct OwnedControls {
  const SetupControl* a = nullptr;
  const SetupControl* b = nullptr;
};

bool IsSameItem(const ItemDescriptor& a, const ItemDescriptor& b, OwnedControls owned) {
  const bool sameControl = a.control == b.control || (a.control == owned.a && b.control == owned.b);
  return sameControl && a.source == b.source && a.kind == b.kind && a.engineKind == b.engineKind &&
         a.record == b.record && a.page == b.page && a.refreshReload == b.refreshReload;
}

bool IsSameSubtree(const LayoutNode& a, const LayoutNode& b, OwnedControls owned) {
  const SetupControl* copyA = a.item.generatedControl.get();
  const SetupControl* copyB = b.item.generatedControl.get();
  if (copyA || copyB) {
    if (!copyA || !copyB || !IsSameControl(*copyA, *copyB)) return false;
    owned = {copyA, copyB};
  }
  if (a.itemId != b.itemId || a.widgetType != b.widgetType || a.valueType != b.valueType ||
      a.valueStyle != b.valueStyle || a.reportsEvents != b.reportsEvents || a.properties != b.properties ||
      !IsSameItem(a.item, b.item, owned) || a.children.size() != b.children.size()) {
    return false;
  }
  for (size_t i = 0; i < a.children.size(); ++i) {
    if (!IsSameSubtree(*a.children[i], *b.children[i], owned)) return false;
  }
  return true;
}

}  // namespace

LayoutNode& AppendLayoutChild(LayoutNode& parent, std::unique_ptr<LayoutNode> child) {
  child->parent = &parent;
  return *parent.children.emplace_back(std::move(child));
}

void RemoveLayoutChild(LayoutNode& child) {
  if (!child.parent) return;
  auto& siblings = child.parent->children;
  const auto place =
      std::find_if(siblings.begin(), siblings.end(), [&](const auto& node) { return node.get() == &child; });
  std::unique_ptr<LayoutNode> removed = std::move(*place);
  siblings.erase(place);
  FreeLayoutTree(std::move(removed));
}

void RemoveLayoutChildren(LayoutNode& parent) {
  while (!parent.children.empty()) RemoveLayoutChild(*parent.children.back());
}

void FreeLayoutTree(std::unique_ptr<LayoutNode> root) {
  if (!root) return;
  DetachLayoutWidgets(*root);
  root->parent = nullptr;
  gFreedTrees.push_back(std::move(root));
}

void DeleteFreedLayoutTrees() { gFreedTrees.clear(); }

bool HasFreedLayoutTrees() { return !gFreedTrees.empty(); }

void DetachLayoutWidgets(LayoutNode& node) {
  CViewNode* view = node.view;
  ForEachLayoutNode(node, [](LayoutNode& each) {
    each.widget = nullptr;
    each.view = nullptr;
  });
  if (view) view->Remove();
}

LayoutNode* FindLayoutNodeById(LayoutNode& root, ItemId id) {
  return FindDescendant(root, [id](const LayoutNode& node) { return node.itemId == id; });
}

LayoutNode& GetLayoutNode(LayoutNode& root, ItemId id) { return *FindLayoutNodeById(root, id); }

LayoutNode* FindLayoutNodeByItem(const ItemDescriptor* item, LayoutNode& root) {
  if (&root.item == item) return &root;
  return FindDescendant(root, [item](const LayoutNode& node) { return &node.item == item; });
}

bool IsSameLayout(const LayoutNode& a, const LayoutNode& b) { return IsSameSubtree(a, b, {}); }

const LayoutNode& RootOf(const LayoutNode& node) { return node.parent ? RootOf(*node.parent) : node; }

void AttachPropertySheet(LayoutNode& node, PropertySheet sheet) {
  ForEachLayoutNode(node, [sheet](LayoutNode& each) {
    each.Raise(Dirty::Options);
    if (const auto* row = FindSheetRow(sheet, each.itemId.value)) each.properties = BuildPropertyList(row->properties);
  });
}

}  // namespace orvo
