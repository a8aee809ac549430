// Reads the texts, values and options of the engine's questions for their widgets.
#include "pages/forms/question_values.h"

#include <algorithm>

#include "base/containers.h"
#include "base/state_reset.h"
#include "engine/forms/conditions.h"
#include "engine/forms/date_time.h"
#include "engine/forms/question.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "gui/control/value_text.h"
#include "pages/board/indicators.h"
#include "pages/model/layout_tree.h"

namespace orvo {
namespace {

String TokenText(const SetupControl& control, uint16_t token) {
  return token == 0 || token == kNoString ? String() : GetHiiString(control.hiiHandle, token);
}

// Reading a string through HII costs a focus move more than drawing it does.
struct KeptHelp {
  EFI_HII_HANDLE hiiHandle;
  uint16_t token;
  Ascii language;
  String text;
};
// More than a form's rows; beyond that the oldest go.
constexpr size_t kMostKeptHelps = 128;
std::vector<KeptHelp> gKeptHelps;

KeptHelp* FindKeptHelp(const SetupControl& control) {
  return FindIf(gKeptHelps, [&](const KeptHelp& kept) {
    return kept.hiiHandle == control.hiiHandle && kept.token == control.helpToken;
  });
}

void ForgetKeptHelp(const SetupControl& control) {
  if (const KeptHelp* kept = FindKeptHelp(control)) gKeptHelps.erase(gKeptHelps.begin() + (kept - gKeptHelps.data()));
}

void ResetKeptHelps() { gKeptHelps = {}; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetKeptHelps, [] { return gKeptHelps.empty(); }};

std::vector<uint64_t> OptionValues(const QuestionOptions& question) {
  std::vector<uint64_t> values;
  for (const QuestionOption& option : question.options) values.push_back(option.value);
  return values;
}

std::optional<size_t> PositionOf(const std::vector<uint64_t>& values, uint64_t value) {
  const auto found = std::find(values.begin(), values.end(), value);
  if (found == values.end()) return std::nullopt;
  return found - values.begin();
}

bool StoreOption(const SetupControl& control, uint64_t value) {
  return !EFI_ERROR(
      SetVariableNumber(control.variable, value, GetQuestionVarOffset(control), GetQuestionWidth(control.opcode)));
}

// A stored value that is not on offer gives way to the default, or else to the smallest option.
size_t FallBackToAnOption(const SetupControl& control, const std::vector<uint64_t>& values) {
  if (control.DefaultWidth() != 0) {
    Bytes standard(GetQuestionWidth(control.opcode));
    GetVariableValue(control.variable, GetQuestionVarOffset(control), standard, true);
    const std::optional<size_t> position = PositionOf(values, LoadUnsigned(standard));
    if (position && StoreOption(control, values[*position])) return *position;
  }
  const auto smallest = std::min_element(values.begin(), values.end());
  StoreOption(control, *smallest);
  return smallest - values.begin();
}

Bytes CurrentOption(const SetupControl& control) {
  const ControlConditionState state = EvaluateControlCondition(control);
  if (state != ControlConditionState::Normal && state != ControlConditionState::GrayedOut) return {};
  const std::vector<uint64_t> values = OptionValues(GetQuestionOptions(control));
  if (values.empty()) return {};

  if (IsOneOf(control.variable, VariableIndex::DeleteBootOption, VariableIndex::DeleteDriverOption)) {
    return ValueBytes(uint64_t{0});
  }
  if (const auto position = PositionOf(values, ReadQuestionNumber(control))) return ValueBytes(uint64_t{*position});
  const bool isOrder = IsOneOf(control.variable, VariableIndex::BootOrder, VariableIndex::DriverOrder);
  return ValueBytes(uint64_t{isOrder ? 0 : FallBackToAnOption(control, values)});
}

Bytes QuestionValue(const SetupControl& control) {
  switch (control.type) {
    case SetupControlType::Text: return TextBytes(TokenText(control, GetTextTwoToken(control.opcode)));
    case SetupControlType::Date:
    case SetupControlType::Time: {
      EFI_TIME time = {};
      return EFI_ERROR(ReadDateTimeQuestion(control, time)) ? Bytes() : ValueBytes(time);
    }
    case SetupControlType::OneOf: return CurrentOption(control);
    case SetupControlType::Checkbox:
    case SetupControlType::MarkedCheckbox:
    case SetupControlType::Numeric: return ReadQuestionBytes(control, GetQuestionWidth(control.opcode));
    case SetupControlType::String: return TextBytes(ReadQuestionText(control));
    default: return {};
  }
}

}  // namespace

String GetPromptText(const SetupControl& control) { return TokenText(control, control.promptToken); }

String GetHelpText(const SetupControl& control) { return TokenText(control, control.helpToken); }

const String& KeptHelpText(const SetupControl& control) {
  KeptHelp* kept = FindKeptHelp(control);
  if (kept && kept->language == CurrentLanguageCode()) return kept->text;
  if (kept) ForgetKeptHelp(control);
  if (gKeptHelps.size() == kMostKeptHelps) gKeptHelps.erase(gKeptHelps.begin());
  gKeptHelps.push_back({control.hiiHandle, control.helpToken, CurrentLanguageCode(), GetHelpText(control)});
  return gKeptHelps.back().text;
}

Bytes GetQuestionDisplayValue(ItemDescriptor& item) {
  switch (item.engineKind) {
    case EngineKind::Prompt:  // A row that was made from a list brings its own text.
      if (item.control) ForgetKeptHelp(*item.control);
      return TextBytes(item.record.text.empty() ? GetPromptText(*item.control) : item.record.text);
    case EngineKind::Value: return QuestionValue(*item.control);
    case EngineKind::BoardText:
      return TextBytes(FormatBoardItemValue(item.control->promptToken, static_cast<uint8_t>(item.record.number)));
    default: return {};
  }
}

ValueOptions BuildQuestionOptions(ItemDescriptor& item) {
  const SetupControl& control = *item.control;
  ValueOptions options;
  if (control.type == SetupControlType::OneOf) {
    const QuestionOptions question = GetQuestionOptions(control);
    item.optionVector = OptionValues(question);
    for (const QuestionOption& option : question.options) {
      options.entries.push_back(GetHiiString(question.hiiHandle, option.token));
    }
  } else if (control.type == SetupControlType::Numeric) {
    options.minimum = GetQuestionMinimum(control.opcode);
    options.maximum = GetQuestionMaximum(control.opcode);
    options.step = GetQuestionStep(control.opcode);
    options.base = static_cast<DisplayBase>(GetQuestionDisplay(control.opcode));
  } else {
    options.minimumLength = static_cast<uint16_t>(GetQuestionMinimum(control.opcode));
    options.maximumLength = static_cast<uint16_t>(GetQuestionMaximum(control.opcode));
  }
  return options;
}

bool IsQuestionInteractive(const ItemDescriptor& item) {
  if (!item.control || item.control->readOnly) return false;
  if (item.engineKind == EngineKind::Prompt) return item.node.widgetType == WidgetType::PushButton;
  return item.engineKind == EngineKind::Value && item.node.reportsEvents;
}

}  // namespace orvo
