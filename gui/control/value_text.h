// Turns the value bytes of a control into text, and typed text into value bytes. Bytes that a value lacks read as 0.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "gui/control/value.h"

namespace orvo {

// Nothing for a type that has no text. Dates are month first.
std::optional<String> ValueToText(ByteSpan value, ValueType type, DisplayBase base = DisplayBase::SignedDecimal);
// An integer becomes eight bytes, whatever its type. Nothing for a malformed text or a type that is not typed in.
std::optional<Bytes> TextToValue(StringView text, ValueType type, DisplayBase base = DisplayBase::SignedDecimal);

// Cuts `bits` to the width of the type and extends it again, with the sign when the type is signed.
int64_t WidenInteger(uint64_t bits, ValueType type);
int64_t ReadInteger(ByteSpan value, ValueType type);

String IntegerToText(int64_t value, ValueType type, DisplayBase base);
String TimeToText(ByteSpan value, ValueType type);
String FormatDecimal(int64_t value);

// Nothing for a character that is no hexadecimal digit, or a number beyond 64 bits. An empty text is 0.
std::optional<uint64_t> ParseHexText(StringView text);
// Leading blanks, a sign, then digits up to the first other character; negative numbers in two's complement. Nothing
// for a number that fits neither a signed nor an unsigned 64-bit integer.
std::optional<uint64_t> ParseDecimalText(StringView text);

// The characters that the number needs, a minus sign included; 0 for the value 0.
uint16_t DigitCount(uint64_t bits, DisplayBase base, ValueType type);

// The bytes of a string value, with its terminator; LoadString reads them back.
Bytes TextBytes(StringView text);

// The bytes of a number or a record, for SetData.
template <typename T>
Bytes ValueBytes(const T& value) {
  return ToBytes(AsBytes(value));
}

}  // namespace orvo
