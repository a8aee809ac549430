// The operations on layout trees, and the nodes that wait to be deleted.
#include "pages/model/layout_tree.h"

#include <algorithm>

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

const LayoutNode& RootOf(const LayoutNode& node) { return node.parent ? RootOf(*node.parent) : node; }

void AttachPropertySheet(LayoutNode& node, PropertySheet sheet) {
  ForEachLayoutNode(node, [sheet](LayoutNode& each) {
    each.Raise(Dirty::Options);
    if (const auto* row = FindSheetRow(sheet, each.itemId.value)) each.properties = BuildPropertyList(row->properties);
  });
}

}  // namespace orvo
