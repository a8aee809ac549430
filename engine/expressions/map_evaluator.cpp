// MAP, GET and SET, with the numeric operators between them.
#include "engine/expressions/map_evaluator.h"

#include "engine/forms/ifr.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

using ifr::Opcode;
using Value = ExpressionValue;

std::optional<VariableIndex> FindVariableOfVarStore(uint16_t varStoreId, const SetupControl& control) {
  for (const VariableIndex index : AllVariables()) {
    const SetupVariable& variable = *GetVariableRecord(index);
    if (variable.hiiHandle == control.hiiHandle && variable.varStoreId == varStoreId) return index;
  }
  return std::nullopt;
}

void AccessVarStore(const Opcode* op, const SetupControl& control, ValueStack& stack) {
  const auto access = ifr::Read<EFI_IFR_GET>(op);
  const size_t width = std::min(ifr::TypeWidth(access.VarStoreType), sizeof(uint64_t));
  const std::optional<VariableIndex> variable = FindVariableOfVarStore(access.VarStoreId, control);
  if (!variable) return stack.Fail(EFI_NOT_FOUND);
  if (op->OpCode == EFI_IFR_GET_OP) {
    return stack.Push({access.VarStoreType, GetVariableNumber(*variable, access.VarStoreInfo, width).value_or(0)});
  }
  const Value value = stack.Pop();
  if (!stack.Failed() && value.type != EFI_IFR_TYPE_UNDEFINED) {
    SetVariableNumber(*variable, value.number, access.VarStoreInfo, width);
  }
  stack.Push(value);
}

// Either half of a MAP's pair is a single opcode.
Value EvaluateMapOpcode(const Opcode* op, ValueStack& stack) {
  return ApplyNumericOpcode(op, stack) ? stack.Pop() : Value::Undefined();
}

Value Map(const Opcode* map, ValueStack& stack) {
  const Value value = stack.Pop();
  const Opcode* end = ifr::ScopeEnd(map);
  for (const Opcode* match = ifr::Next(map); match < end;) {
    const Opcode* result = ifr::NextSibling(match);
    if (result == end) break;
    if (CompareValues(EvaluateMapOpcode(match, stack), value) == 0) return EvaluateMapOpcode(result, stack);
    match = ifr::NextSibling(result);
  }
  return Value::Undefined();
}

// The other way round from a condition's CONDITIONAL.
void Choose(ValueStack& stack) {
  const Value whenFalse = stack.Pop();
  const Value whenTrue = stack.Pop();
  stack.Push(static_cast<uint8_t>(stack.Pop().number) != 0 ? whenTrue : whenFalse);
}

bool IsIgnored(uint8_t code) {
  return code == EFI_IFR_AND_OP || code == EFI_IFR_OR_OP || code == EFI_IFR_NOT_OP || code == EFI_IFR_BITWISE_NOT_OP;
}

void Apply(const Opcode* op, const SetupControl& control, ValueStack& stack) {
  switch (op->OpCode) {
    case EFI_IFR_MAP_OP: return stack.Push(Map(op, stack));
    case EFI_IFR_GET_OP:
    case EFI_IFR_SET_OP: return AccessVarStore(op, control, stack);
    case EFI_IFR_CONDITIONAL_OP: return Choose(stack);
    case EFI_IFR_THIS_OP: return stack.Push({EFI_IFR_TYPE_NUM_SIZE_8, ReadQuestionNumber(control)});
    case EFI_IFR_UNDEFINED_OP: return stack.Fail(EFI_ABORTED);
    default:
      if (!IsIgnored(op->OpCode)) ApplyNumericOpcode(op, stack);
  }
}

}  // namespace

ExpressionValue EvaluateMapExpression(const Opcode* first, const SetupControl& control) {
  ValueStack stack;
  const Opcode* end = ifr::NextSibling(first);
  for (const Opcode* op = first; op < end && !stack.Failed();) {
    Apply(op, control, stack);
    op = op->OpCode == EFI_IFR_MAP_OP ? ifr::NextSibling(op) : ifr::Next(op);
  }
  const Value result = stack.Pop();
  return stack.Failed() ? Value::Undefined() : result;
}

}  // namespace orvo
