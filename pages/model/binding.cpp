// The walks that create, bind and refresh the widgets of a layout tree.
#include "pages/model/binding.h"

#include <utility>

#include "gui/view/root_window.h"
#include "gui/widgets/combo_box.h"
#include "pages/model/event_bridge.h"
#include "pages/model/item_values.h"
#include "pages/model/navigation.h"
#include "pages/model/widget_factory.h"

namespace orvo {
namespace {

CViewNode* HostFor(const LayoutNode& node) {
  if (!node.parent) return CRootWindow::Instance().GetTopNode();
  return node.parent->widget ? node.parent->widget->GetChildHost() : node.parent->view;
}

void BindWidget(LayoutNode& node) {
  node.widget->SetUserData(&node.item);
  if (!node.properties.empty()) node.widget->ApplyProperties(node.properties);
  if (node.reportsEvents) node.widget->SetCallback(OnWidgetEvent);
}

// A page behind a dialog is refreshed too, but must stay out of the dialog's focus list.
void RegisterFocus(LayoutNode& node) {
  if (node.widget && IsOnShownPage(node)) node.widget->UpdateFocusRegistration();
}

void BindWidgetOptions(LayoutNode& node) {
  if (node.valueStyle == ValueStyle::None) return;
  ValueOptions options = BuildValueOptions(node.item);
  if (!node.widget) return;
  // A combo box makes a row for each option, which is the dearest part of refreshing a form.
  if (node.widgetType == WidgetType::ComboBox &&
      options.entries == node.As<CComboBox>()->GetDropDown()->GetOptions().entries) {
    return;
  }
  node.widget->SetValueStyle(node.valueStyle);
  node.widget->SetOptions(std::move(options));
}

void BindWidgetValue(LayoutNode& node) {
  if (node.valueType == ValueType::None) return;
  Bytes data = GetItemDisplayValue(node.item);
  if (!node.widget) return;
  node.widget->SetValueType(node.valueType);
  if (data.empty() || (node.widgetType == WidgetType::TextLabel && data == node.widget->GetData())) return;
  node.item.displayData = data;
  node.widget->SetData(std::move(data));
}

// The parts of a row share its state, which is evaluated once.
void BindWidgetState(LayoutNode& node) {
  const bool partOfRow = node.parent && node.parent->item.engineKind == EngineKind::FormRow;
  node.item.state = partOfRow ? node.parent->item.state : GetItemState(node.item);
  node.widget->SetState(node.item.state);
  RegisterFocus(node);
}

// A list's handler may run between the steps, and remove the widget.
void ApplyDirtyLevel(LayoutNode& node, Dirty level) {
  if (node.widget && level >= Dirty::Options) BindWidgetOptions(node);
  if (node.widget && level >= Dirty::Value) BindWidgetValue(node);
  if (node.widget && level >= Dirty::Options) node.widget->SetInteractive(IsItemInteractive(node.item));
  if (node.widget && level >= Dirty::State) BindWidgetState(node);
}

void Refresh(LayoutNode& node, bool justShown) {
  // A form that is out of sight catches up when it is shown.
  if (node.item.engineKind == EngineKind::FormTab && node.item.state == ControlState::Hidden) return;

  if (node.dirty == Dirty::Rebuild) DetachLayoutWidgets(node);
  if (!node.view) CreateLayoutWidgets(node);
  if (!node.view) return;

  const Dirty level = std::exchange(node.dirty, Dirty::Clean);
  ApplyDirtyLevel(node, level);
  if (level == Dirty::Clean && justShown) RegisterFocus(node);
  for (size_t i = 0; i < node.children.size(); ++i) Refresh(*node.children[i], justShown);
}

bool IsPartOfAPage(const LayoutNode& node) { return node.parent || IsPageRoot(node); }

}  // namespace

void CreateLayoutWidgets(LayoutNode& node) {
  if (!node.view) {
    CViewNode* host = IsPartOfAPage(node) ? HostFor(node) : nullptr;
    if (!host) return;
    CreateWidget(node, *host);
    node.dirty = Dirty::Options;
    if (node.widget) BindWidget(node);
  }
  for (const auto& child : node.children) CreateLayoutWidgets(*child);
}

void RefreshLayoutTree(LayoutNode& node) { Refresh(node, false); }

void RefreshShownPage(LayoutNode& root) { Refresh(root, true); }

void RefreshLayoutValues(LayoutNode& node) {
  ForEachLayoutNode(node, [](LayoutNode& each) {
    if (each.valueStyle != ValueStyle::None) each.Raise(Dirty::Options);
    if (each.valueType != ValueType::None) each.Raise(Dirty::Value);
    if (each.item.source == ItemSource::Engine || each.item.control) each.Raise(Dirty::State);
  });
}

void RefreshNow(LayoutNode& node) {
  RefreshLayoutValues(node);
  if (node.view) RefreshLayoutTree(node);
}

void SetItemText(LayoutNode& node, String text) {
  node.item.record.token = {};
  node.item.record.text = std::move(text);
  RefreshNow(node);
}

void SetItemState(LayoutNode& node, ControlState state) {
  node.item.state = state;
  if (node.widget) BindWidgetState(node);
}

}  // namespace orvo
