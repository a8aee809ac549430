// The value stack and the numeric operators.
#include "engine/expressions/value.h"

#include "engine/forms/ifr.h"

namespace orvo {
namespace {

// Far beyond any real form; they keep a hostile one from using up the memory.
constexpr size_t kMaxStackDepth = 256;
constexpr size_t kMaxTextLength = 8192;

constexpr uint64_t kShiftMask = 63;

std::optional<uint64_t> Calculate(uint8_t code, uint64_t left, uint64_t right) {
  const auto factor = static_cast<uint32_t>(right);
  switch (code) {
    case EFI_IFR_BITWISE_AND_OP: return left & right;
    case EFI_IFR_BITWISE_OR_OP: return left | right;
    case EFI_IFR_SHIFT_LEFT_OP: return left << (right & kShiftMask);
    case EFI_IFR_SHIFT_RIGHT_OP: return left >> (right & kShiftMask);
    case EFI_IFR_ADD_OP: return left + right;
    case EFI_IFR_SUBTRACT_OP: return left - right;
    case EFI_IFR_MULTIPLY_OP: return left * factor;
    default:
      if (factor == 0) return std::nullopt;
      return code == EFI_IFR_DIVIDE_OP ? left / factor : left % factor;
  }
}

void ApplyArithmetic(uint8_t code, ValueStack& stack) {
  const uint64_t right = stack.Pop(&ExpressionValue::IsArithmetic, EFI_INVALID_PARAMETER).number;
  const uint64_t left = stack.Pop(&ExpressionValue::IsArithmetic, EFI_INVALID_PARAMETER).number;
  const std::optional<uint64_t> result = Calculate(code, left, right);
  if (!result) return stack.Fail(EFI_INVALID_PARAMETER);
  stack.Push(ExpressionValue::Uint64(*result));
}

bool OrderSatisfies(uint8_t code, int order) {
  switch (code) {
    case EFI_IFR_EQUAL_OP: return order == 0;
    case EFI_IFR_NOT_EQUAL_OP: return order != 0;
    case EFI_IFR_GREATER_THAN_OP: return order > 0;
    case EFI_IFR_GREATER_EQUAL_OP: return order >= 0;
    case EFI_IFR_LESS_THAN_OP: return order < 0;
    default: return order <= 0;
  }
}

void ApplyComparison(uint8_t code, ValueStack& stack) {
  const ExpressionValue right = stack.Pop();
  const std::optional<int> order = CompareValues(stack.Pop(), right);
  if (!order || !(right.IsNumber() || right.IsBoolean() || right.IsString())) return stack.Fail(EFI_INVALID_PARAMETER);
  stack.Push(ExpressionValue::Boolean(OrderSatisfies(code, *order)));
}

void ApplyLogic(uint8_t code, ValueStack& stack) {
  const bool right = stack.Pop(&ExpressionValue::IsBoolean, EFI_INVALID_PARAMETER).number;
  if (code == EFI_IFR_NOT_OP) return stack.Push(ExpressionValue::Boolean(!right));
  const bool left = stack.Pop(&ExpressionValue::IsBoolean, EFI_INVALID_PARAMETER).number;
  stack.Push(ExpressionValue::Boolean(code == EFI_IFR_AND_OP ? left && right : left || right));
}

}  // namespace

void ValueStack::Push(ExpressionValue value) {
  if (values_.size() == kMaxStackDepth || (value.text && value.text->size() > kMaxTextLength)) {
    return Fail(EFI_OUT_OF_RESOURCES);
  }
  values_.push_back(std::move(value));
}

ExpressionValue ValueStack::Pop() {
  if (values_.empty()) {
    Fail(EFI_ACCESS_DENIED);
    return {};
  }
  ExpressionValue value = std::move(values_.back());
  values_.pop_back();
  return value;
}

ExpressionValue ValueStack::Pop(bool (ExpressionValue::*isWanted)() const, EFI_STATUS otherwise) {
  ExpressionValue value = Pop();
  if (!(value.*isWanted)()) Fail(otherwise);
  return value;
}

std::optional<int> CompareValues(const ExpressionValue& left, const ExpressionValue& right) {
  // Every number is an unsigned 64-bit value by then (UEFI 2.10, section 33.2.5.7.4).
  if (left.IsArithmetic() && right.IsArithmetic()) return (left.number > right.number) - (left.number < right.number);
  if (!left.IsString() || !right.IsString() || left.number == 0 || right.number == 0) return std::nullopt;
  if (left.text && right.text) return left.text->compare(*right.text);
  return left.number == right.number ? std::optional(0) : std::nullopt;
}

bool ApplyNumericOpcode(const ifr::Opcode* op, ValueStack& stack) {
  const uint8_t code = op->OpCode;
  if (code >= EFI_IFR_UINT8_OP && code <= EFI_IFR_UINT64_OP) {
    const uint8_t type = code - EFI_IFR_UINT8_OP;
    stack.Push({type, ifr::ReadNumber(op, sizeof(ifr::Opcode), ifr::TypeWidth(type))});
  } else if (code >= EFI_IFR_AND_OP && code <= EFI_IFR_NOT_OP) {
    ApplyLogic(code, stack);
  } else if (code >= EFI_IFR_EQUAL_OP && code <= EFI_IFR_LESS_EQUAL_OP) {
    ApplyComparison(code, stack);
  } else if (code == EFI_IFR_BITWISE_NOT_OP) {
    stack.Push(ExpressionValue::Uint64(~stack.Pop(&ExpressionValue::IsArithmetic, EFI_INVALID_PARAMETER).number));
  } else if (code >= EFI_IFR_BITWISE_AND_OP && code <= EFI_IFR_MODULO_OP) {
    ApplyArithmetic(code, stack);
  } else {
    return false;
  }
  return true;
}

}  // namespace orvo
