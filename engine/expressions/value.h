// The values of IFR expressions, their stack, and the operators that both evaluators share (UEFI 2.10, 33.2.5.7).
#pragma once

#include <optional>
#include <vector>

#include "base/strings.h"
#include "uefi/hii_ifr.h"
#include "uefi/status.h"

namespace orvo {

// A string carries its text, not only a token: the HII database never frees one, and conditions are evaluated again
// at every refresh.
struct ExpressionValue {
  static constexpr uint16_t kComposedToken = 0xFFFF;

  uint8_t type = EFI_IFR_TYPE_OTHER;
  uint64_t number = 0;         // For a string, its token.
  std::optional<String> text;  // Absent when the token has none.

  static ExpressionValue Boolean(bool value) { return {EFI_IFR_TYPE_BOOLEAN, value}; }
  static ExpressionValue Uint64(uint64_t value) { return {EFI_IFR_TYPE_NUM_SIZE_64, value}; }
  static ExpressionValue Text(StringView text) { return {EFI_IFR_TYPE_STRING, kComposedToken, String(text)}; }
  static ExpressionValue Undefined() { return {EFI_IFR_TYPE_UNDEFINED}; }

  bool IsNumber() const { return type <= EFI_IFR_TYPE_NUM_SIZE_64; }
  bool IsBoolean() const { return type == EFI_IFR_TYPE_BOOLEAN; }
  bool IsString() const { return type == EFI_IFR_TYPE_STRING; }
  bool IsArithmetic() const { return type <= EFI_IFR_TYPE_DATE; }
};

// The first failure is kept and ends the evaluation, so an operator can pop and check its operands without branching.
class ValueStack {
 public:
  void Push(ExpressionValue value);
  ExpressionValue Pop();
  // Fails with `otherwise` when the value is not of the kind wanted.
  ExpressionValue Pop(bool (ExpressionValue::*isWanted)() const, EFI_STATUS otherwise);

  void Fail(EFI_STATUS status) { status_ = EFI_ERROR(status_) ? status_ : status; }
  bool Failed() const { return EFI_ERROR(status_); }
  EFI_STATUS Status() const { return status_; }
  bool Empty() const { return values_.empty(); }

 private:
  std::vector<ExpressionValue> values_;
  EFI_STATUS status_ = EFI_SUCCESS;
};

// Negative, zero or positive; nothing when the two cannot be compared.
std::optional<int> CompareValues(const ExpressionValue& left, const ExpressionValue& right);

// Carries out a numeric constant, or an arithmetic, comparing or logical operator. False for any other opcode.
bool ApplyNumericOpcode(const EFI_IFR_OP_HEADER* op, ValueStack& stack);

}  // namespace orvo
