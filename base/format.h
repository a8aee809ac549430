// The formatter behind every composed text.
//
//   %s       UTF-16 text          %d %i    signed decimal          %g %G  GUID, lower or upper case
//   %S %a    ASCII text           %x %X    hexadecimal             %r     the name of an EFI_STATUS
//   %c       one character        %p       64-bit hexadecimal      %%     a percent sign
//
// Numbers are 32 bits wide, or 64 with the prefix l, and take a '0' flag and a width (digits or '*'). Any other letter
// is printed as it stands. Arguments carry their types, so a format from a translation or another driver can at worst
// print the wrong thing: a missing argument or one of the wrong kind prints as 0 or as nothing.
#pragma once

#include <array>
#include <type_traits>

#include "base/strings.h"
#include "uefi/status.h"

namespace orvo {

struct FormatArgument {
  FormatArgument() = default;
  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T> FormatArgument(T value) : number(static_cast<uint64_t>(value)) {}
  FormatArgument(const void* pointer) : number(reinterpret_cast<uintptr_t>(pointer)) {}
  FormatArgument(const char16_t* text) : wide(ViewOf(text)) {}
  FormatArgument(StringView text) : wide(text) {}
  FormatArgument(const String& text) : wide(text) {}
  FormatArgument(const char* text) : narrow(text ? text : "") {}
  FormatArgument(AsciiView text) : narrow(text) {}
  FormatArgument(const Ascii& text) : narrow(text) {}
  FormatArgument(const EFI_GUID& value) : guid(&value) {}
  FormatArgument(const EFI_GUID* value) : guid(value) {}

  uint64_t number = 0;
  StringView wide;
  AsciiView narrow;
  const EFI_GUID* guid = nullptr;
};

using FormatArguments = std::span<const FormatArgument>;

template <typename... Arguments>
std::array<FormatArgument, sizeof...(Arguments)> MakeFormatArguments(const Arguments&... arguments) {
  return {FormatArgument(arguments)...};
}

inline constexpr size_t kFormatFailed = SIZE_MAX;

// Formats into `destination` without allocating. `limit` counts code units including the terminator, which is always
// written; 0 means no limit. Returns the length of the text, or kFormatFailed for a null destination or format.
size_t FormatWideStringV(char16_t* destination, size_t limit, const char16_t* format, FormatArguments arguments);
size_t FormatAsciiV(std::span<char> destination, AsciiView format, FormatArguments arguments);
String FormatV(StringView format, FormatArguments arguments);

template <typename... Arguments>
size_t FormatWideString(char16_t* destination, size_t limit, const char16_t* format, const Arguments&... arguments) {
  return FormatWideStringV(destination, limit, format, MakeFormatArguments(arguments...));
}

template <typename... Arguments>
size_t FormatWideStringUnbounded(char16_t* destination, const char16_t* format, const Arguments&... arguments) {
  return FormatWideString(destination, 0, format, arguments...);
}

// The usual form: a new string of whatever length the text needs.
template <typename... Arguments>
String Format(StringView format, const Arguments&... arguments) {
  return FormatV(format, MakeFormatArguments(arguments...));
}

// Millivolts as volts with three decimals, then `unit`: "-1.250 V".
String FormatVolts(int64_t millivolts, StringView unit);

// "EFI_NOT_FOUND" and the like, or null for a status without a name.
const char* GetStatusName(EFI_STATUS status);

}  // namespace orvo
