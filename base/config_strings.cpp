// Builds and takes apart configuration strings.
#include "base/config_strings.h"

#include <algorithm>

#include "base/format.h"

namespace orvo {
namespace {

// The grammar of UEFI 2.10, section 35.2.1, has hexadecimal digits in lower case only.
constexpr StringView kDigits = u"0123456789abcdef";
constexpr size_t kDigitsPerUnit = 4;

void AppendByte(String& text, uint8_t byte) {
  text += kDigits[byte >> 4];
  text += kDigits[byte & 0xF];
}

String InMemoryOrder(ByteSpan bytes) {
  String text;
  for (const uint8_t byte : bytes) AppendByte(text, byte);
  return text;
}

// All the bytes as one number: the last comes first.
String HexNumber(ByteSpan bytes) {
  String text;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) AppendByte(text, *byte);
  return text;
}

String HexUnits(StringView units) {
  String text;
  for (const char16_t unit : units) {
    AppendByte(text, unit >> 8);
    AppendByte(text, unit & 0xFF);
  }
  return text;
}

String VarStoreName(const EFI_GUID& guid, StringView name) {
  return u"GUID=" + InMemoryOrder(AsBytes(guid)) + u"&NAME=" + HexUnits(name) + u"&PATH=";
}

StringView LeadingHexDigits(StringView text) {
  return text.substr(0, std::find_if_not(text.begin(), text.end(), HexDigitValue) - text.begin());
}

// Byte `position` of a hexadecimal number, counted from its low end; zero beyond its digits.
uint8_t ByteOfNumber(StringView digits, size_t position) {
  const auto nibble = [digits](size_t index) {
    return index < digits.size() ? *HexDigitValue(digits[digits.size() - 1 - index]) : 0;
  };
  return position < digits.size() ? nibble(2 * position + 1) << 4 | nibble(2 * position) : 0;
}

void DecodeHexUnits(StringView digits, MutableByteSpan data) {
  for (size_t offset = 0; digits.size() >= kDigitsPerUnit; offset += sizeof(char16_t)) {
    StoreAt(data, offset, static_cast<char16_t>(*ParseUnsigned(digits.substr(0, kDigitsPerUnit), 16)));
    digits.remove_prefix(kDigitsPerUnit);
  }
}

// Calls visit(key, digits) for each element up to a second header.
template <typename Visitor>
void ForEachElement(StringView configuration, Visitor visit) {
  for (bool first = true; !configuration.empty(); first = false) {
    StringView value = TakeUntil(configuration, u'&');
    const StringView key = TakeUntil(value, u'=');
    if (key == u"GUID" && !first) return;
    visit(key, LeadingHexDigits(value));
  }
}

}  // namespace

String BuildConfigHeader(const EFI_GUID& guid, StringView name, ByteSpan devicePath) {
  return VarStoreName(guid, name) + InMemoryOrder(devicePath);
}

bool NamesVarStore(StringView configuration, const EFI_GUID& guid, StringView name) {
  const String wanted = VarStoreName(guid, name);
  return EqualsIgnoringCase(configuration.substr(0, wanted.size()), wanted);
}

String BlockRequest(size_t offset, size_t width) { return Format(u"OFFSET=%x&WIDTH=%x", offset, width); }

String EncodeBlock(ByteSpan data) { return BlockRequest(0, data.size()) + u"&VALUE=" + HexNumber(data); }

bool DecodeBlocks(StringView configuration, MutableByteSpan data, size_t offset) {
  std::optional<uint64_t> blockOffset;
  std::optional<uint64_t> blockWidth;
  bool found = false;
  ForEachElement(configuration, [&](StringView key, StringView digits) {
    if (key == u"OFFSET") blockOffset = ParseUnsigned(digits, 16);
    if (key == u"WIDTH") blockWidth = ParseUnsigned(digits, 16);
    if (key != u"VALUE" || !blockOffset || !blockWidth) return;
    found = true;
    const size_t end = offset + data.size();
    for (size_t at = std::max(offset, *blockOffset); at < end && at - *blockOffset < *blockWidth; ++at) {
      data[at - offset] = ByteOfNumber(digits, at - *blockOffset);
    }
    blockOffset = blockWidth = std::nullopt;
  });
  return found;
}

String EncodeNameValue(StringView name, ByteSpan data) {
  const bool isText = data.size() > sizeof(uint64_t);
  return String(name) + u"=" + (isText ? HexUnits(LoadString(data)) : HexNumber(data));
}

bool DecodeNameValue(StringView configuration, StringView name, MutableByteSpan data) {
  std::optional<StringView> value;
  ForEachElement(configuration, [&](StringView key, StringView digits) {
    if (key == name) value = digits;
  });
  if (!value) return false;

  const bool isText = data.size() > sizeof(uint64_t);
  for (size_t at = 0; at < data.size(); ++at) data[at] = isText ? 0 : ByteOfNumber(*value, at);
  if (isText) DecodeHexUnits(*value, data);
  return true;
}

bool ValidateConfigResults(StringView results) {
  return results.starts_with(u"GUID=") && results.find(u"&PATH=", results.find(u"&NAME=")) != StringView::npos;
}

}  // namespace orvo
