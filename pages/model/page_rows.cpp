// Turns the rows of a page table into layout nodes.
#include "pages/model/page_rows.h"

#include <algorithm>

#include "pages/model/date_fields.h"

namespace orvo {
namespace {

struct ValueForm {
  ValueType type = ValueType::None;
  ValueStyle style = ValueStyle::None;
};

ValueForm EditBoxForm(ItemKind kind) {
  if (kind == ItemKind::NumberField || IsDateField(kind)) return {ValueType::Signed16, ValueStyle::Signed16Range};
  const bool masked = kind == ItemKind::SecretField || kind == ItemKind::PasswordField;
  return {masked ? ValueType::Password : ValueType::String, ValueStyle::TextLimits};
}

ValueForm ValueFormOf(WidgetType widget, ItemKind kind) {
  switch (widget) {
    case WidgetType::TextLabel:
    case WidgetType::PushButton:
    case WidgetType::SelectableListItem:
    case WidgetType::LabeledIcon:
    case WidgetType::ImageButton:
    case WidgetType::ValueItem:
    case WidgetType::TreeNode: return {ValueType::String};
    case WidgetType::OptionList:
    case WidgetType::ComboBox: return {ValueType::Option, ValueStyle::OptionList};
    case WidgetType::ToggleSwitch:
    case WidgetType::CheckBox:
      return {kind == ItemKind::Switch || kind == ItemKind::CheckBox ? ValueType::Check : ValueType::None};
    case WidgetType::EditBox: return EditBoxForm(kind);
    case WidgetType::ProgressBar: return {ValueType::Signed64};
    case WidgetType::LinearScroll: return {ValueType::Unsigned16};
    default: return {};
  }
}

ItemKind KindOf(const RowItem& item) {
  if (item.kind != ItemKind::None) return item.kind;
  if (item.handler) return ItemKind::Button;
  return item.token != Str{} ? ItemKind::Text : ItemKind::None;
}

}  // namespace

std::unique_ptr<LayoutNode> MakeLayoutNode(ItemId id, WidgetType widget, const RowItem& item) {
  auto node = std::make_unique<LayoutNode>();
  const ItemKind kind = KindOf(item);
  const ValueForm form = ValueFormOf(widget, kind);
  node->itemId = id;
  node->widgetType = widget;
  node->valueType = form.type;
  node->valueStyle = form.style;
  node->reportsEvents = kind != ItemKind::None && kind != ItemKind::Text && kind != ItemKind::Decoration;
  node->item.kind = kind;
  node->item.record = {.token = item.token, .handler = item.handler, .number = item.number, .maximum = item.maximum};
  return node;
}

std::unique_ptr<LayoutNode> BuildLayoutTree(std::span<const PageRow> rows, PropertySheet sheet) {
  std::unique_ptr<LayoutNode> root = MakeLayoutNode(rows.front().id, rows.front().widget, rows.front().item);
  std::vector<LayoutNode*> made{root.get()};
  for (const PageRow& row : rows.subspan(1)) {
    const auto parent =
        std::find_if(made.rbegin(), made.rend(), [&](const LayoutNode* node) { return node->itemId == row.parent; });
    if (parent != made.rend()) made.push_back(&AddLayoutNode(**parent, row.id, row.widget, row.item));
  }
  AttachPropertySheet(*root, sheet);
  return root;
}

void RemoveRowsById(LayoutNode& root, std::initializer_list<ItemId> ids) {
  for (const ItemId id : ids) {
    while (LayoutNode* node = FindLayoutNodeById(root, id)) RemoveLayoutChild(*node);
  }
}

}  // namespace orvo
