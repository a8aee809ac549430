// The stack machine for conditions, and the opcodes that refer to questions, rules and strings.
#include "engine/expressions/evaluator.h"

#include <span>

#include "engine/expressions/string_operators.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/goto_targets.h"
#include "engine/forms/ifr.h"
#include "engine/forms/question.h"
#include "engine/forms/question_index.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

using ifr::Opcode;
using Value = ExpressionValue;

constexpr uint16_t kIfrVersion = 0x0231;  // UEFI 2.3.1.

// Rules may refer to each other, also in a circle.
constexpr unsigned kMaxRuleReferences = 32;

bool HoldsExpression(const Opcode* scope) {
  if (!scope) return false;
  switch (scope->OpCode) {
    case EFI_IFR_VALUE_OP:
    case EFI_IFR_READ_OP:
    case EFI_IFR_WRITE_OP:
    case EFI_IFR_RULE_OP: return true;
    default: return ifr::IsVisibilityCondition(scope) || ifr::IsCheck(scope);
  }
}

class Evaluation {
 public:
  Evaluation(const SetupControl& control, unsigned& rulesLeft) : control_(control), rulesLeft_(rulesLeft) {}

  EFI_STATUS Run(std::span<const Opcode* const> expression, Value& result) {
    result = {};
    for (const Opcode* op : expression) {
      if (!ApplyNumericOpcode(op, stack_) && !ApplyStringOpcode(op, stack_)) Apply(op);
      if (stack_.Failed() || ambiguous_) return stack_.Status();
    }
    Value top = stack_.Pop();
    if (!stack_.Empty()) stack_.Fail(EFI_INVALID_PARAMETER);
    if (!stack_.Failed()) result = std::move(top);
    return stack_.Status();
  }

 private:
  void Apply(const Opcode* op) {
    switch (op->OpCode) {
      case EFI_IFR_MAP_OP: return Map(op);
      case EFI_IFR_GET_OP:
      case EFI_IFR_SET_OP: return AccessVarStore(op);
      case EFI_IFR_EQ_ID_VAL_OP:
        return PushBoolean(NumberOf(ifr::Operand16(op)) == ifr::Read<EFI_IFR_EQ_ID_VAL>(op).Value);
      case EFI_IFR_EQ_ID_ID_OP: return CompareQuestions(ifr::Read<EFI_IFR_EQ_ID_ID>(op));
      case EFI_IFR_EQ_ID_VAL_LIST_OP: return CompareWithList(op);
      case EFI_IFR_QUESTION_REF1_OP: return stack_.Push(ValueOf(ifr::Operand16(op), control_.pageNumber));
      case EFI_IFR_QUESTION_REF2_OP: return stack_.Push(ValueOf(PopId(), control_.pageNumber));
      case EFI_IFR_QUESTION_REF3_OP: return PushForeignQuestion(ifr::Read<EFI_IFR_QUESTION_REF3_3>(op));
      case EFI_IFR_THIS_OP: return PushOwnValue();
      case EFI_IFR_RULE_REF_OP: return PushRule(ifr::Operand8(op));
      case EFI_IFR_STRING_REF1_OP: return stack_.Push(StringOf(ifr::Operand16(op)));
      case EFI_IFR_STRING_REF2_OP: return PushStringOrEmpty(StringOf(PopId()));
      case EFI_IFR_CONDITIONAL_OP: return Choose();
      case EFI_IFR_DUP_OP: return Duplicate();
      case EFI_IFR_TRUE_OP:
      case EFI_IFR_FALSE_OP: return PushBoolean(op->OpCode == EFI_IFR_TRUE_OP);
      case EFI_IFR_ZERO_OP:
      case EFI_IFR_ONE_OP: return stack_.Push({EFI_IFR_TYPE_NUM_SIZE_8, op->OpCode == EFI_IFR_ONE_OP});
      case EFI_IFR_ONES_OP: return stack_.Push(Value::Uint64(UINT64_MAX));
      case EFI_IFR_VERSION_OP: return stack_.Push({EFI_IFR_TYPE_NUM_SIZE_16, kIfrVersion});
      default:  // UNDEFINED
        return stack_.Push({});
    }
  }

  void PushBoolean(bool value) { stack_.Push(Value::Boolean(value)); }

  // A question id or a string token.
  uint16_t PopId() {
    const uint64_t id = stack_.Pop(&Value::IsNumber, EFI_NOT_FOUND).number;
    if (id > UINT16_MAX) stack_.Fail(EFI_NOT_FOUND);
    return static_cast<uint16_t>(id);
  }

  // A question that does not exist reads as zero; a page whose formset is gone cannot be read.
  const SetupControl* Question(uint16_t questionId, uint16_t pageNumber) {
    const SetupPage* page = GetPageRecord(pageNumber);
    if (!page || !page->hiiHandle) stack_.Fail(EFI_NOT_FOUND);
    return FindQuestion(pageNumber, questionId);
  }

  uint64_t NumberOf(uint16_t questionId) {
    const SetupControl* question = Question(questionId, control_.pageNumber);
    return question ? ReadQuestionNumber(*question) : 0;
  }

  Value ValueOf(uint16_t questionId, uint16_t pageNumber) {
    const SetupControl* question = Question(questionId, pageNumber);
    if (!question) return Value::Uint64(0);
    // A password is a string too (UEFI 2.10), but for setup's own, which are kept encoded.
    const bool isText = question->type == SetupControlType::String ||
                        (question->type == SetupControlType::Password && !IsEncodedPasswordQuestion(*question));
    if (isText) return Value::Text(ReadQuestionText(*question));
    const uint64_t number = ReadQuestionNumber(*question);
    return question->opcode->OpCode == EFI_IFR_CHECKBOX_OP ? Value::Boolean(number != 0) : Value::Uint64(number);
  }

  Value StringOf(uint16_t token) const {
    return {EFI_IFR_TYPE_STRING, token, FindHiiString(control_.hiiHandle, token)};
  }
  void PushStringOrEmpty(Value value) { stack_.Push(value.text ? std::move(value) : Value::Text({})); }

  void CompareQuestions(const EFI_IFR_EQ_ID_ID& op) {
    const std::optional<int> order =
        CompareValues(ValueOf(op.QuestionId1, control_.pageNumber), ValueOf(op.QuestionId2, control_.pageNumber));
    order ? PushBoolean(*order == 0) : stack_.Fail(EFI_INVALID_PARAMETER);
  }

  void CompareWithList(const Opcode* op) {
    const auto list = ifr::Read<EFI_IFR_EQ_ID_VAL_LIST>(op);
    std::vector<uint16_t> values = LoadArray<uint16_t>(ifr::Tail(op, sizeof(list)));
    values.resize(std::min(values.size(), size_t{list.ListLength}));
    const auto value = static_cast<uint16_t>(NumberOf(list.QuestionId));
    PushBoolean(std::find(values.begin(), values.end(), value) != values.end());
  }

  // A check does not apply to a text that has not been entered yet.
  void PushOwnValue() {
    Value value = ValueOf(control_.questionId, control_.pageNumber);
    if (control_.check && value.text && value.text->empty()) return stack_.Fail(EFI_NOT_STARTED);
    stack_.Push(std::move(value));
  }

  void PushForeignQuestion(const EFI_IFR_QUESTION_REF3_3& op) {
    const uint16_t questionId = PopId();
    const EFI_GUID formSet = op.Guid;
    uint16_t pageNumber = control_.pageNumber;
    if (formSet != EFI_GUID{}) {
      pageNumber = FindFormSetPage(formSet).value_or(kNoPage);
    } else if (op.DevicePath != 0) {
      const std::vector<uint16_t> pages = FindTopPagesOfDevice(GetHiiString(control_.hiiHandle, op.DevicePath));
      ambiguous_ = pages.size() > 1;
      if (pages.size() == 1) pageNumber = pages.front();
    }
    stack_.Push(ValueOf(questionId, pageNumber));
  }

  // The RULE itself, whose expression follows it.
  const Opcode* FindRule(uint8_t ruleId) const {
    const SetupPage* page = GetPageRecord(control_.pageNumber);
    if (!page) return nullptr;
    for (const SetupControl* control : page->controls) {
      if (control->type == SetupControlType::Rule && control->questionId == ruleId) return control->opcode;
    }
    return nullptr;
  }

  void PushRule(uint8_t ruleId) {
    const Opcode* rule = FindRule(ruleId);
    if (!rule) return stack_.Fail(EFI_NOT_FOUND);
    if (rulesLeft_ == 0) return stack_.Fail(EFI_OUT_OF_RESOURCES);
    --rulesLeft_;
    Value value;
    stack_.Fail(Evaluation(control_, rulesLeft_).Run(ifr::ExpressionOf(rule), value));
    stack_.Push(std::move(value));
  }

  // The condition comes first, then the value when it holds, then the value when it does not.
  void Choose() {
    Value whenFalse = stack_.Pop();
    Value whenTrue = stack_.Pop();
    const bool holds = stack_.Pop(&Value::IsBoolean, EFI_INVALID_PARAMETER).number;
    stack_.Push(std::move(holds ? whenTrue : whenFalse));
  }

  // One half of a MAP's pair: an opcode, with its scope when it opens one.
  Value EvaluateAlone(const Opcode* op) {
    Value value;
    const Opcode* const expression[] = {op};
    if (EFI_ERROR(Evaluation(control_, rulesLeft_).Run(expression, value))) return Value::Undefined();
    return value;
  }

  // Pairs of a value to match and the value it maps to; none that matches gives UNDEFINED.
  void Map(const Opcode* map) {
    const Value value = stack_.Pop();
    const Opcode* end = ifr::ScopeEnd(map);
    for (const Opcode* match = ifr::Next(map); match < end;) {
      const Opcode* result = ifr::NextSibling(match);
      if (result == end) break;
      if (CompareValues(EvaluateAlone(match), value) == 0) return stack_.Push(EvaluateAlone(result));
      match = ifr::NextSibling(result);
    }
    stack_.Push(Value::Undefined());
  }

  std::optional<VariableIndex> VariableOfVarStore(uint16_t varStoreId) const {
    for (const VariableIndex index : AllVariables()) {
      const SetupVariable& variable = *GetVariableRecord(index);
      if (variable.hiiHandle == control_.hiiHandle && variable.varStoreId == varStoreId) return index;
    }
    return std::nullopt;
  }

  // GET pushes a field of a varstore of the formset; SET writes the value on the stack there and leaves it.
  void AccessVarStore(const Opcode* op) {
    const auto access = ifr::Read<EFI_IFR_GET>(op);
    const size_t width = std::min(ifr::TypeWidth(access.VarStoreType), sizeof(uint64_t));
    const std::optional<VariableIndex> variable = VariableOfVarStore(access.VarStoreId);
    if (!variable) return stack_.Fail(EFI_NOT_FOUND);
    if (op->OpCode == EFI_IFR_GET_OP) {
      return stack_.Push({access.VarStoreType, GetVariableNumber(*variable, access.VarStoreInfo, width).value_or(0)});
    }
    const Value value = stack_.Pop(&Value::IsArithmetic, EFI_INVALID_PARAMETER);
    if (!stack_.Failed()) SetVariableNumber(*variable, value.number, access.VarStoreInfo, width);
    stack_.Push(value);
  }

  void Duplicate() {
    const Value value = stack_.Pop();
    stack_.Push(value);
    stack_.Push(value);
  }

  const SetupControl& control_;
  unsigned& rulesLeft_;
  ValueStack stack_;
  bool ambiguous_ = false;  // A device path named several formsets: the evaluation ends without a result.
};

}  // namespace

EFI_STATUS EvaluateExpression(const SetupControl& control, const Opcode* scope, ExpressionValue& result) {
  result = {};
  if (!HoldsExpression(scope)) return EFI_SUCCESS;
  unsigned rulesLeft = kMaxRuleReferences;
  return Evaluation(control, rulesLeft).Run(ifr::ExpressionOf(scope), result);
}

ExpressionValue EvaluateMapExpression(const Opcode* scope, const SetupControl& control) {
  ExpressionValue result;
  if (EFI_ERROR(EvaluateExpression(control, scope, result))) return ExpressionValue::Undefined();
  const bool isValue = result.IsArithmetic() || result.IsString();
  return isValue ? result : ExpressionValue::Undefined();
}

}  // namespace orvo
