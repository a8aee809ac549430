// Reads the scope of a question.
#include "engine/forms/parser/question_details.h"

#include "engine/forms/conditions.h"
#include "engine/forms/date_time.h"
#include "engine/forms/question.h"
#include "engine/strings/hii_strings.h"

namespace orvo {
namespace {

using ifr::Opcode;

constexpr EFI_GUID kCheckboxMark = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

constexpr unsigned kRefreshTicksPerSecond = 5;

// A value that is given as the expression of a VALUE is known now only if the expression is a single number.
Bytes ConstantOfExpression(const Opcode* op) {
  const Opcode* value = ifr::Next(op);
  if (!op->Scope || value->OpCode != EFI_IFR_VALUE_OP) return {};
  const std::vector<const Opcode*> expression = ifr::ExpressionOf(value);
  if (expression.size() != 1) return {};
  const uint8_t code = expression.front()->OpCode;
  if (code < EFI_IFR_UINT8_OP || code > EFI_IFR_UINT64_OP) return {};
  return ToBytes(ifr::Tail(expression.front(), sizeof(Opcode)));
}

// The value at `offset` of an option or a default, as the question stores it. Empty when it has none.
Bytes ReadTypedValue(const SetupControl& question, const Opcode* op, uint8_t type, size_t offset) {
  Bytes value = type == EFI_IFR_TYPE_OTHER ? ConstantOfExpression(op) : ToBytes(ifr::Tail(op, offset));
  if (type != EFI_IFR_TYPE_OTHER && type != EFI_IFR_TYPE_BUFFER) value.resize(ifr::TypeWidth(type));

  const size_t width = DeclaredWidth(question.opcode);
  if (value.empty() || width == 0) return value;
  if (type == EFI_IFR_TYPE_STRING && GetQuestionValueType(question.opcode) == EFI_IFR_TYPE_STRING) {
    return TextAtWidth(GetHiiString(question.hiiHandle, *LoadAt<StringToken>(value)), width);
  }
  value.resize(width);
  return value;
}

// The two defaults always have the same width; the one that is not given is zero.
void SetDefaults(SetupControl& question, const Bytes& value, bool standard, bool manufacturing) {
  if (value.empty()) return;
  question.standardDefault.resize(value.size());
  question.manufacturingDefault.resize(value.size());
  if (standard) question.standardDefault = value;
  if (manufacturing) question.manufacturingDefault = value;
}

void ReadOption(SetupControl& question, const Opcode* op) {
  const auto option = ifr::Read<EFI_IFR_ONE_OF_OPTION>(op);
  const bool standard = option.Flags & EFI_IFR_OPTION_DEFAULT;
  const bool manufacturing = option.Flags & EFI_IFR_OPTION_DEFAULT_MFG;
  if (!standard && !manufacturing) return;
  SetDefaults(question, ReadTypedValue(question, op, option.Type, sizeof(option)), standard, manufacturing);
}

void ReadDefault(SetupControl& question, const Opcode* op) {
  const auto header = ifr::Read<EFI_IFR_DEFAULT>(op);
  const bool scopedReference = op->Scope && header.Type > EFI_IFR_TYPE_BUFFER;
  const Bytes value = scopedReference ? Bytes() : ReadTypedValue(question, op, header.Type, sizeof(header));
  if (value.empty()) {
    question.defaultByExpression |= scopedReference || header.Type == EFI_IFR_TYPE_OTHER;
    return;
  }
  SetDefaults(question, value, header.DefaultId == EFI_HII_DEFAULT_CLASS_STANDARD,
              header.DefaultId == EFI_HII_DEFAULT_CLASS_MANUFACTURING);
  question.storeDefaults.push_back({header.DefaultId, value});
}

void ReadScopeOpcode(SetupControl& question, const Opcode* op) {
  switch (op->OpCode) {
    case EFI_IFR_ONE_OF_OPTION_OP: return ReadOption(question, op);
    case EFI_IFR_DEFAULT_OP: return ReadDefault(question, op);
    case EFI_IFR_LOCKED_OP: question.readOnly = true; return;
    case EFI_IFR_REFRESH_OP:
      question.refresh = std::min<unsigned>(ifr::Operand8(op) * kRefreshTicksPerSecond, UINT8_MAX);
      return;
    case EFI_IFR_REFRESH_ID_OP: question.refreshedByEvent = true; return;
    case EFI_IFR_VARSTORE_DEVICE_OP:
      if (question.devicePathToken == 0) question.devicePathToken = ifr::Operand16(op);
      return;
  }
}

// What the question's own opcode says.
void ReadOwnOpcode(SetupControl& question) {
  const Opcode* op = question.opcode;
  const uint8_t flags = ifr::QuestionHeader(op).Flags;
  question.readOnly |= (flags & EFI_IFR_FLAG_READ_ONLY) != 0;
  question.interactive = flags & EFI_IFR_FLAG_CALLBACK;
  question.resetRequired = flags & EFI_IFR_FLAG_RESET_REQUIRED;

  if (op->OpCode == EFI_IFR_CHECKBOX_OP) {
    const uint8_t defaults = ifr::Read<EFI_IFR_CHECKBOX>(op).Flags;
    const bool standard = defaults & EFI_IFR_CHECKBOX_DEFAULT;
    const bool manufacturing = defaults & EFI_IFR_CHECKBOX_DEFAULT_MFG;
    if (standard || manufacturing) SetDefaults(question, {true}, standard, manufacturing);
  } else if (op->OpCode == EFI_IFR_ACTION_OP) {
    if (GetSuppressCompareValue(question) == kPeriodicActionMark) question.refresh = 1;
  } else if (op->OpCode == EFI_IFR_DATE_OP || op->OpCode == EFI_IFR_TIME_OP) {
    if (GetDateTimeStorage(question) == DateTimeStorage::Clock) question.refresh = kRefreshTicksPerSecond;
  }
}

}  // namespace

void ReadQuestionDetails(SetupControl& question) {
  ReadOwnOpcode(question);
  for (const Opcode* op : ifr::Inside(question.opcode)) ReadScopeOpcode(question, op);
}

size_t DeclaredWidth(const Opcode* question) {
  if (question->OpCode != EFI_IFR_ORDERED_LIST_OP) return GetQuestionWidth(question);
  return GetOrderedListCapacity(question) * ValueTypeOf(ifr::FindInside(question, EFI_IFR_ONE_OF_OPTION_OP)).width;
}

SetupControlType GetCheckboxControlType(const Opcode* checkbox) {
  for (const Opcode* op : ifr::Inside(checkbox)) {
    const bool marked = op->OpCode == EFI_IFR_GUID_OP && ifr::Read<EFI_GUID>(op, sizeof(Opcode)) == kCheckboxMark;
    if (marked) return SetupControlType::MarkedCheckbox;
  }
  return SetupControlType::Checkbox;
}

}  // namespace orvo
