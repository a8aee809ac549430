// The fields, options and cached value of a question.
#include "engine/forms/question.h"

#include "engine/engine.h"
#include "engine/forms/conditions.h"
#include "engine/forms/ifr.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

using ifr::Opcode;

bool Is(const Opcode* op, uint8_t code) { return op && op->OpCode == code; }
bool HasPrompt(const Opcode* op) { return op && (ifr::IsQuestion(op) || Is(op, EFI_IFR_RESET_BUTTON_OP)); }
bool IsNumber(const Opcode* op) { return Is(op, EFI_IFR_NUMERIC_OP) || Is(op, EFI_IFR_ONE_OF_OP); }

enum class Limit { Minimum, Maximum, Step };

uint64_t NumericLimit(const Opcode* op, Limit limit) {
  if (!Is(op, EFI_IFR_NUMERIC_OP)) return 0;
  const size_t width = GetQuestionWidth(op);
  return ifr::ReadNumber(op, sizeof(EFI_IFR_NUMERIC) + static_cast<size_t>(limit) * width, width);
}

std::vector<const Opcode*> VisibleOptions(const SetupControl& control) {
  std::vector<const Opcode*> options;
  if (!control.opcode) return options;
  const Opcode* end = ifr::ScopeEnd(control.opcode);
  for (const Opcode* op = ifr::Next(control.opcode); op < end;) {
    const bool suppressed = Is(op, EFI_IFR_SUPPRESS_IF_OP) &&
                            EvaluateConditionAt(control, op, ifr::Next(op)) == ControlConditionState::Suppressed;
    if (Is(op, EFI_IFR_ONE_OF_OPTION_OP)) options.push_back(op);
    op = suppressed ? ifr::NextSibling(op) : ifr::Next(op);
  }
  return options;
}

}  // namespace

uint16_t GetPromptToken(const Opcode* opcode) {
  return HasPrompt(opcode) ? ifr::Read<EFI_IFR_TEXT>(opcode).Statement.Prompt : 0;
}

uint16_t GetHelpToken(const Opcode* opcode) {
  return HasPrompt(opcode) || Is(opcode, EFI_IFR_TEXT_OP) ? ifr::Read<EFI_IFR_TEXT>(opcode).Statement.Help : 0;
}

uint16_t GetTitleToken(const Opcode* opcode) {
  if (Is(opcode, EFI_IFR_FORM_OP)) return ifr::Read<EFI_IFR_FORM>(opcode).FormTitle;
  if (Is(opcode, EFI_IFR_SUBTITLE_OP)) return ifr::Read<EFI_IFR_SUBTITLE>(opcode).Statement.Prompt;
  return Is(opcode, EFI_IFR_FORM_SET_OP) ? ifr::Read<EFI_IFR_FORM_SET>(opcode).FormSetTitle : 0;
}

uint16_t GetTextTwoToken(const Opcode* opcode) {
  return Is(opcode, EFI_IFR_TEXT_OP) ? ifr::Read<EFI_IFR_TEXT>(opcode).TextTwo : 0;
}

uint64_t GetQuestionMinimum(const Opcode* opcode) {
  if (Is(opcode, EFI_IFR_PASSWORD_OP)) return ifr::Read<EFI_IFR_PASSWORD>(opcode).MinSize;
  if (Is(opcode, EFI_IFR_STRING_OP)) return ifr::Read<EFI_IFR_STRING>(opcode).MinSize;
  return NumericLimit(opcode, Limit::Minimum);
}

uint64_t GetQuestionMaximum(const Opcode* opcode) {
  if (Is(opcode, EFI_IFR_PASSWORD_OP)) return ifr::Read<EFI_IFR_PASSWORD>(opcode).MaxSize;
  if (Is(opcode, EFI_IFR_STRING_OP)) return ifr::Read<EFI_IFR_STRING>(opcode).MaxSize;
  return NumericLimit(opcode, Limit::Maximum);
}

uint64_t GetQuestionStep(const Opcode* opcode) { return NumericLimit(opcode, Limit::Step); }

uint8_t GetQuestionDisplay(const Opcode* opcode) {
  return IsNumber(opcode) ? ifr::Read<EFI_IFR_NUMERIC>(opcode).Flags & EFI_IFR_DISPLAY : 0;
}

uint8_t GetQuestionValueType(const Opcode* opcode) {
  switch (opcode ? opcode->OpCode : 0) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP: return ifr::Read<EFI_IFR_NUMERIC>(opcode).Flags & EFI_IFR_NUMERIC_SIZE;
    case EFI_IFR_CHECKBOX_OP: return EFI_IFR_TYPE_BOOLEAN;
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP: return EFI_IFR_TYPE_STRING;
    case EFI_IFR_DATE_OP: return EFI_IFR_TYPE_DATE;
    case EFI_IFR_TIME_OP: return EFI_IFR_TYPE_TIME;
    case EFI_IFR_ORDERED_LIST_OP: return EFI_IFR_TYPE_BUFFER;
    case EFI_IFR_ACTION_OP: return EFI_IFR_TYPE_OTHER;
    case EFI_IFR_REF_OP: return EFI_IFR_TYPE_REF;
    default: return EFI_IFR_TYPE_UNDEFINED;
  }
}

size_t GetQuestionWidth(const Opcode* opcode) {
  const uint8_t type = GetQuestionValueType(opcode);
  if (type == EFI_IFR_TYPE_STRING) return GetQuestionMaximum(opcode) * sizeof(char16_t);
  return type == EFI_IFR_TYPE_REF ? 0 : ifr::TypeWidth(type);
}

size_t GetOrderedListCapacity(const Opcode* opcode) {
  return Is(opcode, EFI_IFR_ORDERED_LIST_OP) ? ifr::Read<EFI_IFR_ORDERED_LIST>(opcode).MaxContainers : 0;
}

size_t GetQuestionVarOffset(const SetupControl& control) {
  if (control.privateOffset) return *control.privateOffset;
  const SetupVariable* variable = GetVariableRecord(control.variable);
  return variable && variable->nameValue ? 0 : ifr::QuestionHeader(control.opcode).VarStoreInfo;
}

size_t GetControlValueWidth(const SetupControl& control) {
  if (control.type == SetupControlType::Text) return sizeof(EFI_STRING_ID);
  if (control.type == SetupControlType::OrderedList) return GetOrderedListCapacity(control.opcode);
  return GetQuestionWidth(control.opcode);
}

size_t GetStoredWidth(const SetupControl& control) {
  if (control.type != SetupControlType::OrderedList) return GetQuestionWidth(control.opcode);
  return GetOrderedListCapacity(control.opcode) * GetOptionValueType(control).width;
}

QuestionOptions GetQuestionOptions(const SetupControl& control) {
  QuestionOptions result{};
  if (Is(control.opcode, EFI_IFR_CHECKBOX_OP)) {
    result.hiiHandle = gEngine.hiiHandle;
    result.options = {{TokenOf(Str::Disabled), 0}, {TokenOf(Str::Enabled), 1}};
  } else {
    result.hiiHandle = control.hiiHandle;
    result.options = ScanQuestionOptions(control);
  }
  const EFI_IFR_QUESTION_HEADER header = ifr::QuestionHeader(control.opcode);
  result.hasCallback = header.Flags & EFI_IFR_FLAG_CALLBACK;
  if (result.hasCallback) result.questionId = header.QuestionId;
  return result;
}

std::vector<QuestionOption> ScanQuestionOptions(const SetupControl& control) {
  std::vector<QuestionOption> options;
  for (const Opcode* op : VisibleOptions(control)) {
    const auto option = ifr::Read<EFI_IFR_ONE_OF_OPTION>(op);
    options.push_back({option.Option, ifr::ReadNumber(op, sizeof(option), ValueTypeOf(op).width), option.Flags});
  }
  return options;
}

OptionValueType ValueTypeOf(const Opcode* option) {
  uint8_t type = option ? ifr::Read<EFI_IFR_ONE_OF_OPTION>(option).Type : 0;
  if (type > EFI_IFR_TYPE_NUM_SIZE_64) type = EFI_IFR_TYPE_NUM_SIZE_8;
  return {type, ifr::TypeWidth(type)};
}

OptionValueType GetOptionValueType(const SetupControl& control) {
  const std::vector<const Opcode*> options = VisibleOptions(control);
  return ValueTypeOf(options.empty() ? nullptr : options.front());
}

Bytes ReadQuestionBytes(const SetupControl& control, size_t width) {
  Bytes value(width);
  if (width != 0) GetVariableValue(control.variable, GetQuestionVarOffset(control), value);
  return value;
}

uint64_t ReadQuestionNumber(const SetupControl& control) {
  return LoadUnsigned(ReadQuestionBytes(control, std::min(GetQuestionWidth(control.opcode), sizeof(uint64_t))));
}

String ReadQuestionText(const SetupControl& control) {
  return LoadString(ReadQuestionBytes(control, GetQuestionWidth(control.opcode)));
}

EFI_STATUS WriteQuestionBytes(const SetupControl& control, ByteSpan value) {
  return SetVariableValue(control.variable, GetQuestionVarOffset(control), value);
}

Bytes TextAtWidth(StringView text, size_t width) {
  Bytes value(width);
  CopyBytes(value, ElementBytes(text));
  return value;
}

Bytes NumberAtWidth(uint64_t number, size_t width) {
  Bytes value(width);
  StoreUnsigned(value, number);
  return value;
}

std::optional<size_t> FindPageControlByQuestionId(uint16_t pageNumber, uint16_t questionId) {
  const SetupPage* page = GetPageRecord(pageNumber);
  for (size_t position = 0; page && position < page->controls.size(); ++position) {
    if (ifr::QuestionHeader(page->controls[position]->opcode).QuestionId == questionId) return position;
  }
  return std::nullopt;
}

}  // namespace orvo
