// The values of the pages' own items. Those of the engine's are in pages/forms/question_values.cpp.
#include "pages/model/item_values.h"

#include "base/calendar.h"
#include "engine/boot/boot_options.h"
#include "engine/forms/conditions.h"
#include "engine/strings/hii_strings.h"
#include "gui/control/value_text.h"
#include "pages/forms/main_forms.h"
#include "pages/forms/question_values.h"
#include "pages/model/date_fields.h"
#include "pages/model/layout_tree.h"
#include "text/screen/color_escapes.h"

namespace orvo {
namespace {

String ShownText(const ItemDescriptor& item) {
  const HandlerRecord& record = item.record;
  if (item.kind == ItemKind::Question && item.control) return StripColorEscapes(GetPromptText(*item.control));
  if (item.kind == ItemKind::BootOption) {
    const BootOptionEntry* option = FindBootOption(static_cast<uint16_t>(record.number));
    return option ? GetBootOptionName(*option) : String();
  }
  if (item.kind == ItemKind::FormTitle || item.kind == ItemKind::TitlePath) {
    const SetupPage* page = GetPageRecord(record.number);
    if (!page) return {};
    return item.kind == ItemKind::TitlePath ? MakePageTitlePath(*page)
                                            : GetHiiString(page->hiiHandle, page->titleToken);
  }
  return record.token != Str{} ? GetHiiString(record.token) : record.text;
}

// A box refuses a number outside its range. The fields whose value is put right after it was typed take any number
// with as many digits as theirs.
ValueOptions NumberRange(const ItemDescriptor& item) {
  constexpr uint64_t kTwoDigits = 99;
  constexpr uint64_t kThreeDigits = 999;
  constexpr uint64_t kFourDigits = 9999;
  const uint64_t largest = item.kind == ItemKind::Year ? kFourDigits
                           : IsDateField(item.kind)    ? kTwoDigits
                                                       : kThreeDigits;
  return {.maximum = std::max<uint64_t>(largest, item.record.maximum), .step = 1};
}

}  // namespace

Bytes GetItemDisplayValue(ItemDescriptor& item) {
  if (item.source == ItemSource::Engine) return GetQuestionDisplayValue(item);
  if (IsDateField(item.kind)) return ValueBytes(ReadDateField(item.kind));

  const HandlerRecord& record = item.record;
  switch (item.kind) {
    case ItemKind::List: return ValueBytes(uint16_t{0});
    case ItemKind::BrowserList:
    case ItemKind::SelectionList:
    case ItemKind::Choice:
    case ItemKind::NumberField: return ValueBytes(static_cast<uint16_t>(record.number));
    case ItemKind::Switch:
    case ItemKind::CheckBox: return ValueBytes(static_cast<uint8_t>(record.number));
    case ItemKind::Progress: return ValueBytes(int64_t{record.number});
    case ItemKind::SectionOrder:
    case ItemKind::BootOrder: return ToBytes(ElementBytes(record.order));
    case ItemKind::PasswordField: return TextBytes(u"");
    default: break;
  }
  // A button that is only a picture keeps the size that its properties gave it.
  const String text = ShownText(item);
  return text.empty() && item.node.widgetType == WidgetType::PushButton ? Bytes() : TextBytes(text);
}

ValueOptions BuildValueOptions(ItemDescriptor& item) {
  ValueOptions options;
  if (item.source == ItemSource::Engine) {
    options = BuildQuestionOptions(item);
  } else if (item.node.valueStyle == ValueStyle::OptionList) {
    item.record.handler(item, {ItemAction::Fill});
    options.entries = item.record.lines;
  } else if (item.node.valueStyle == ValueStyle::TextLimits) {
    options.maximumLength = item.record.maximum;
    options.refusedCharacters = item.record.refused;
  } else {
    options = NumberRange(item);
  }
  options.style = item.node.valueStyle;
  return options;
}

ControlState GetItemState(const ItemDescriptor& item) {
  if (!item.control) return item.state;
  switch (EvaluateControlCondition(*item.control)) {
    case ControlConditionState::Suppressed: return ControlState::Hidden;
    case ControlConditionState::GrayedOut: return ControlState::Disabled;
    default:
      return item.source == ItemSource::Engine && item.control->readOnly ? ControlState::Disabled
                                                                         : ControlState::Normal;
  }
}

bool IsItemInteractive(const ItemDescriptor& item) {
  if (item.source == ItemSource::Engine) return IsQuestionInteractive(item);
  if (item.kind == ItemKind::Decoration || item.kind == ItemKind::PointerButton) return false;

  switch (item.node.widgetType) {
    case WidgetType::PushButton:
    case WidgetType::ToggleSwitch:
    case WidgetType::OptionList:
    case WidgetType::EditBox:
    case WidgetType::ComboBox:
    case WidgetType::SelectableListItem:
    case WidgetType::ClockDisplay:
    case WidgetType::CheckBox:
    case WidgetType::ValueItem:
    case WidgetType::TreeNode: return true;
    default: return false;
  }
}

}  // namespace orvo
