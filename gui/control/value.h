// How a control's value is encoded, and which choices or limits it has.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/strings.h"

namespace orvo {

enum class ValueType : uint32_t {
  None = 0,
  Unsigned8 = 101,
  Unsigned16 = 102,
  Unsigned32 = 103,
  Unsigned64 = 104,
  String = 105,
  Option = 106,  // an index for lists and combo boxes, a text for labels
  Check = 107,
  Date = 108,  // laid out as an EFI_TIME, like the two times
  Time = 109,
  Signed8 = 110,
  Signed16 = 111,
  Signed32 = 112,
  Signed64 = 113,
  Password = 114,
  FixedString = 115,
  HourMinute = 116,
};

constexpr bool IsUnsigned(ValueType type) { return type >= ValueType::Unsigned8 && type <= ValueType::Unsigned64; }
constexpr bool IsSigned(ValueType type) { return type >= ValueType::Signed8 && type <= ValueType::Signed64; }
constexpr bool IsInteger(ValueType type) { return IsUnsigned(type) || IsSigned(type); }

// In bytes; 0 for a type that is no integer.
constexpr size_t IntegerWidth(ValueType type) {
  if (!IsInteger(type)) return 0;
  const ValueType narrowest = IsSigned(type) ? ValueType::Signed8 : ValueType::Unsigned8;
  return size_t{1} << (static_cast<uint32_t>(type) - static_cast<uint32_t>(narrowest));
}

// The display flags of an IFR numeric question.
enum class DisplayBase : uint8_t {
  SignedDecimal = 0x00,
  UnsignedDecimal = 0x10,
  Hexadecimal = 0x20,
};

enum class ValueStyle : uint32_t {
  None = 0,
  RangeByKind = 111,  // asks the binder for a Signed16Range that suits the item
  TextLimits = 201,
  OptionList = 202,
  Signed8Range = 204,
  Signed16Range = 205,
  Signed32Range = 206,
  Signed64Range = 207,
  Unsigned8Range = 208,
  Unsigned16Range = 209,
  Unsigned32Range = 210,
  Unsigned64Range = 211,
};

// The style says which of the fields count.
struct ValueOptions {
  ValueStyle style = ValueStyle::None;

  uint16_t minimumLength = 0;
  uint16_t maximumLength = 0;
  StringView refusedCharacters{};  // kept out of a text as they are typed

  std::vector<String> entries{};  // an entry without a text is empty
  std::optional<String> title{};

  // As stored in the question: WidenInteger gives them their sign.
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  DisplayBase base = DisplayBase::SignedDecimal;
};

}  // namespace orvo
