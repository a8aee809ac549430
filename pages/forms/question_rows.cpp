// Chooses the widgets and looks for a control's row.
#include "pages/forms/question_rows.h"

#include <bit>

#include "engine/forms/question.h"
#include "pages/advanced/form_pages.h"
#include "pages/board/indicators.h"
#include "pages/forms/main_forms.h"
#include "pages/forms/question_values.h"
#include "pages/forms/row_sheet.h"
#include "pages/forms/timed_refresh.h"
#include "pages/model/item_values.h"
#include "pages/model/page_rows.h"

namespace orvo {
namespace {

using Type = SetupControlType;

LayoutNode& AddPart(LayoutNode& parent, RowLook look, WidgetType widget, EngineKind kind, SetupControl& control) {
  LayoutNode& node = AddLayoutNode(parent, look, widget);
  node.item.source = ItemSource::Engine;
  node.item.engineKind = kind;
  node.item.control = &control;
  return node;
}

bool IsOnForm(const SetupControl& control, FormId form) {
  const SetupPage* page = GetPageRecord(control.pageNumber);
  return page && IsMainForm(*page, form);
}

bool IsOnTuningForm(const SetupControl& control) {
  return IsOnForm(control, FormId::Tuning) || IsOnForm(control, FormId::MemoryTimings);
}

RowLook RowLookOf(const SetupControl& control) {
  switch (control.type) {
    case Type::Ref: return RowLook::SubmenuRow;
    case Type::Action:
    case Type::ResetButton:
    case Type::Password: return RowLook::ActionRow;
    case Type::Subtitle: return Trim(GetPromptText(control)).empty() ? RowLook::GapRow : RowLook::TextRow;
    case Type::Text: return RowLook::TextRow;
    case Type::Date:
    case Type::Time: return RowLook::DateTimeRow;
    default: return RowLook::Row;
  }
}

RowLook PromptLookOf(const SetupControl& control) {
  const bool inTable = IsOnForm(control, FormId::MemoryModules);
  switch (control.type) {
    case Type::Ref: return RowLook::Link;
    case Type::Password:
    case Type::ResetButton:
    case Type::Action: return RowLook::ActionButton;
    case Type::Subtitle: return inTable ? RowLook::TableHeading : RowLook::Subtitle;
    case Type::Text: return inTable ? RowLook::TablePrompt : RowLook::TextPrompt;
    default: return RowLook::Prompt;
  }
}

LayoutNode& AddPrompt(LayoutNode& row, SetupControl& control) {
  const RowLook look = PromptLookOf(control);
  const bool isButton = look == RowLook::Link || look == RowLook::ActionButton;
  LayoutNode& prompt =
      AddPart(row, look, isButton ? WidgetType::PushButton : WidgetType::TextLabel, EngineKind::Prompt, control);
  prompt.reportsEvents = true;
  return prompt;
}

void AddIndicator(LayoutNode& row, RowLook look, uint8_t number) {
  LayoutNode& indicator = AddPart(row, look, WidgetType::LabeledIcon, EngineKind::BoardText, *row.item.control);
  indicator.item.record.number = number;
  StartRefreshCountdown(indicator.item);
}

// Returns the number of the last one.
std::optional<uint8_t> AddIndicators(LayoutNode& row, const SetupControl& control) {
  if ((control.type != Type::OneOf && control.type != Type::String) || !IsOnTuningForm(control)) return std::nullopt;
  const std::optional<uint8_t> last = QueryBoardItem(control.promptToken);
  if (!last) return std::nullopt;

  if (*last >= kMostNarrowIndicators) {
    AddIndicator(row, *last == kVoltageIndicator ? RowLook::VoltageIndicator : RowLook::WideIndicator, *last);
  } else {
    for (uint8_t number = 0; number <= *last; ++number) AddIndicator(row, RowLook::Indicator, number);
  }
  return last;
}

struct ValueWidget {
  RowLook look;
  WidgetType widget;
  ValueType type;
  ValueStyle style = ValueStyle::None;
  bool editable = false;
};

// The types and the styles of each signedness follow each other by width.
ValueWidget NumberWidget(const SetupControl& control) {
  const bool isSigned = GetQuestionDisplay(control.opcode) == static_cast<uint8_t>(DisplayBase::SignedDecimal);
  const uint32_t wider = std::countr_zero(GetQuestionWidth(control.opcode));
  const auto type = static_cast<uint32_t>(isSigned ? ValueType::Signed8 : ValueType::Unsigned8);
  const auto style = static_cast<uint32_t>(isSigned ? ValueStyle::Signed8Range : ValueStyle::Unsigned8Range);
  return {RowLook::NumberBox, WidgetType::EditBox, ValueType{type + wider}, ValueStyle{style + wider}, true};
}

std::optional<ValueWidget> SetupValueWidget(const SetupControl& control) {
  switch (control.type) {
    case Type::Text:
      return {{IsOnForm(control, FormId::MemoryModules) ? RowLook::TableValue : RowLook::TextValue,
               WidgetType::TextLabel, ValueType::String}};
    case Type::Date: return {{RowLook::Date, WidgetType::DatePicker, ValueType::Date, ValueStyle::None, true}};
    case Type::Time: return {{RowLook::Time, WidgetType::TimePicker, ValueType::Time, ValueStyle::None, true}};
    case Type::OneOf:
      return {{RowLook::ComboBox, WidgetType::ComboBox, ValueType::Option, ValueStyle::OptionList, true}};
    case Type::Checkbox:
    case Type::MarkedCheckbox:
      return {{RowLook::Toggle, WidgetType::ToggleSwitch, ValueType::Check, ValueStyle::None, true}};
    case Type::Numeric: return NumberWidget(control);
    case Type::String:  // The board keeps voltages and ratios as texts, which plus and minus step like numbers.
      return {{IsOnTuningForm(control) ? RowLook::NumberBox : RowLook::TextBox, WidgetType::EditBox, ValueType::String,
               ValueStyle::TextLimits, true}};
    default: return std::nullopt;
  }
}

void AddValue(LayoutNode& row, SetupControl& control) {
  const std::optional<ValueWidget> choice = SetupValueWidget(control);
  if (!choice) return;
  LayoutNode& value = AddPart(row, choice->look, choice->widget, EngineKind::Value, control);
  value.valueType = choice->type;
  value.valueStyle = choice->style;
  value.reportsEvents = choice->editable;
  StartRefreshCountdown(value.item);
}

bool IsShownAsRow(const SetupControl& control) {
  return control.opcode && control.type != Type::None && control.type != Type::Rule;
}

void RefreshRowPart(LayoutNode& part) {
  const Bytes data = GetItemDisplayValue(part.item);
  if (!data.empty() && data != part.item.displayData) part.Raise(Dirty::Value);
  // Options have conditions of their own.
  if (part.valueStyle == ValueStyle::OptionList) part.Raise(Dirty::Options);
}

}  // namespace

LayoutNode* AddControlRow(LayoutNode& body, SetupControl& control) {
  if (!IsShownAsRow(control)) return nullptr;

  LayoutNode& row = AddPart(body, RowLookOf(control), WidgetType::FreeLayout, EngineKind::FormRow, control);
  row.reportsEvents = true;
  row.item.record.handler = OnFormRowFocus;
  if (control.type == Type::Text && GetPromptText(control) == kSeparatorPrompt) {
    AddPart(row, RowLook::Separator, WidgetType::Separator, EngineKind::None, control);
    AttachPropertySheet(row, FormRowSheet());
    return &row;
  }

  if (control.type == Type::Ref) AddPart(row, RowLook::SubmenuArrow, WidgetType::ImageView, EngineKind::None, control);
  LayoutNode& prompt = AddPrompt(row, control);
  if (control.type == Type::Action) StartRefreshCountdown(prompt.item);
  const std::optional<uint8_t> lastIndicator = AddIndicators(row, control);
  AddValue(row, control);

  AttachPropertySheet(row, FormRowSheet());
  if (lastIndicator) AppendProperties(prompt.properties, {Width(PromptWidthByIndicators(*lastIndicator))});
  return &row;
}

void AddBackRow(LayoutNode& body, const SetupPage& page) {
  LayoutNode& row = AddLayoutNode(body, RowLook::BackRow, WidgetType::FreeLayout);
  AddLayoutNode(row, RowLook::BackArrow, WidgetType::ImageView);
  AddLayoutNode(row, RowLook::BackButton, WidgetType::PushButton,
                {.kind = ItemKind::TitlePath, .handler = CloseCurrentForm, .number = page.pageNumber});
  AttachPropertySheet(row, FormRowSheet());
}

LayoutNode* FindRowPart(LayoutNode& row, EngineKind part) {
  for (const auto& child : row.children) {
    if (child->item.engineKind == part) return child.get();
  }
  return nullptr;
}

void RefreshFormRow(LayoutNode& row, bool withPrompts) {
  if (row.item.engineKind != EngineKind::FormRow) return;
  const ControlState state = GetItemState(row.item);
  if (state != row.item.state) ForEachLayoutNode(row, [](LayoutNode& node) { node.Raise(Dirty::State); });
  if (state == ControlState::Hidden) return;

  for (const auto& part : row.children) {
    const EngineKind kind = part->item.engineKind;
    if (kind == EngineKind::Value || (kind == EngineKind::Prompt && withPrompts)) RefreshRowPart(*part);
  }
}

void RefreshFormRows(LayoutNode& body) {
  for (size_t i = 0; i < body.children.size(); ++i) RefreshFormRow(*body.children[i]);
}

}  // namespace orvo
