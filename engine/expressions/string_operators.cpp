// String operators and conversions.
#include "engine/expressions/string_operators.h"

#include "base/format.h"
#include "base/protocols.h"
#include "engine/forms/ifr.h"
#include "uefi/unicode_collation.h"

namespace orvo {
namespace {

using Value = ExpressionValue;

String TextOf(const Value& value, ValueStack& stack, EFI_STATUS whenMissing = EFI_NOT_FOUND) {
  if (!value.text) stack.Fail(whenMissing);
  return value.text.value_or(String());
}

String PopText(ValueStack& stack) { return TextOf(stack.Pop(&Value::IsString, EFI_UNSUPPORTED), stack); }
uint64_t PopIndex(ValueStack& stack) { return stack.Pop(&Value::IsNumber, EFI_UNSUPPORTED).number; }

void ChangeCase(ValueStack& stack, bool upper) {
  String text = PopText(stack);
  auto* collation = Locate<EFI_UNICODE_COLLATION_PROTOCOL>();
  if (!collation) return stack.Fail(EFI_NOT_FOUND);
  (upper ? collation->StrUpr : collation->StrLwr)(collation, text.data());
  stack.Push(Value::Text(text));
}

void Match(ValueStack& stack) {
  String text = PopText(stack);
  String pattern = PopText(stack);
  auto* collation = Locate<EFI_UNICODE_COLLATION_PROTOCOL>();
  if (!collation) return stack.Fail(EFI_NOT_FOUND);
  stack.Push(Value::Boolean(collation->MetaiMatch(collation, text.data(), pattern.data())));
}

// Only hexadecimal text with its prefix has a value.
void ToUint(ValueStack& stack) {
  constexpr StringView kPrefix = u"0X";
  constexpr size_t kMaxDigits = 16;

  const Value value = stack.Pop();
  if (value.IsArithmetic()) return stack.Push(Value::Uint64(value.number));
  if (!value.IsString()) return stack.Fail(EFI_UNSUPPORTED);
  String text = TextOf(value, stack);
  UpperCaseAscii(text);
  const size_t prefix = text.find(kPrefix);
  StringView digits = prefix == String::npos ? StringView() : StringView(text).substr(prefix + kPrefix.size());
  digits = digits.substr(0, digits.find_first_not_of(u"0123456789ABCDEF"));
  if (digits.size() > kMaxDigits) return stack.Fail(EFI_BUFFER_TOO_SMALL);
  stack.Push(Value::Uint64(ParseUnsigned(digits, 16).value_or(0)));
}

void ToString(ValueStack& stack, uint8_t format) {
  static constexpr StringView kFormats[] = {u"%ld", u"%ld", u"%lx", u"%lX"};

  Value value = stack.Pop();
  if (value.IsString()) return stack.Push(std::move(value));
  if (value.IsBoolean()) return stack.Push(Value::Text(value.number ? u"True" : u"False"));
  if (!value.IsNumber() || format >= std::size(kFormats)) return stack.Fail(EFI_UNSUPPORTED);
  stack.Push(Value::Text(Format(kFormats[format], value.number)));
}

void ToBoolean(ValueStack& stack) {
  Value value = stack.Pop();
  if (value.IsArithmetic()) return stack.Push(Value::Boolean(value.number != 0));
  if (!value.IsString()) return stack.Push(std::move(value));
  const String text = TextOf(value, stack, EFI_INVALID_PARAMETER);
  stack.Push(text == u"true" || text == u"false" ? Value::Boolean(text == u"true") : Value());
}

void Mid(ValueStack& stack) {
  const uint64_t length = PopIndex(stack);
  const uint64_t index = PopIndex(stack);
  const String text = PopText(stack);
  stack.Push(Value::Text(index < text.size() ? StringView(text).substr(index, length) : StringView()));
}

void Find(ValueStack& stack, uint8_t format) {
  constexpr uint8_t kIgnoreCase = 1;

  if (format > kIgnoreCase) return stack.Fail(EFI_UNSUPPORTED);
  const uint64_t index = PopIndex(stack);
  String wanted = PopText(stack);
  String text = PopText(stack);
  if (format == kIgnoreCase) {
    UpperCaseAscii(wanted);
    UpperCaseAscii(text);
  }
  stack.Push(Value::Uint64(index < text.size() ? text.find(wanted, index) : String::npos));
}

void Token(ValueStack& stack) {
  uint64_t index = PopIndex(stack);
  const String delimiter = PopText(stack);
  const String text = PopText(stack);
  StringView rest = text;
  for (; index > 0 && !rest.empty(); --index) {
    const size_t found = delimiter.empty() ? String::npos : rest.find(delimiter);
    rest = found == String::npos ? StringView() : rest.substr(found + delimiter.size());
  }
  stack.Push(Value::Text(delimiter.empty() ? rest : rest.substr(0, rest.find(delimiter))));
}

// The first character inside any of the ranges, or with the other flag, the first outside all of them.
void Span(ValueStack& stack, uint8_t flags) {
  constexpr uint8_t kFirstMatching = 0;

  uint64_t index = PopIndex(stack);
  const String ranges = PopText(stack);
  const String text = PopText(stack);
  if (index >= text.size()) return stack.Fail(EFI_UNSUPPORTED);
  const auto inRanges = [&](char16_t unit) {
    for (size_t low = 0; low + 1 < ranges.size(); low += 2) {
      if (ranges[low] <= unit && unit <= ranges[low + 1]) return true;
    }
    return false;
  };
  const bool wantedInside = flags == kFirstMatching;
  while (index < text.size() && inRanges(text[index]) != wantedInside) ++index;
  stack.Push(Value::Uint64(index));
}

void Length(ValueStack& stack) {
  const Value value = stack.Pop(&Value::IsString, EFI_INVALID_PARAMETER);
  stack.Push(Value::Uint64(TextOf(value, stack, EFI_INVALID_PARAMETER).size()));
}

void Catenate(ValueStack& stack) {
  const String tail = PopText(stack);
  stack.Push(Value::Text(PopText(stack) + tail));
}

}  // namespace

bool ApplyStringOpcode(const ifr::Opcode* op, ValueStack& stack) {
  // clang-format off
  switch (op->OpCode) {
    case EFI_IFR_TO_LOWER_OP:   ChangeCase(stack, false); break;
    case EFI_IFR_TO_UPPER_OP:   ChangeCase(stack, true); break;
    case EFI_IFR_MATCH_OP:      Match(stack); break;
    case EFI_IFR_TO_UINT_OP:    ToUint(stack); break;
    case EFI_IFR_TO_STRING_OP:  ToString(stack, ifr::Operand8(op)); break;
    case EFI_IFR_TO_BOOLEAN_OP: ToBoolean(stack); break;
    case EFI_IFR_MID_OP:        Mid(stack); break;
    case EFI_IFR_FIND_OP:       Find(stack, ifr::Operand8(op)); break;
    case EFI_IFR_TOKEN_OP:      Token(stack); break;
    case EFI_IFR_SPAN_OP:       Span(stack, ifr::Operand8(op)); break;
    case EFI_IFR_LENGTH_OP:     Length(stack); break;
    case EFI_IFR_CATENATE_OP:   Catenate(stack); break;
    default: return false;
  }
  // clang-format on
  return true;
}

}  // namespace orvo
