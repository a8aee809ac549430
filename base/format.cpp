#include "base/format.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr size_t kNoLimit = SIZE_MAX;
constexpr uint32_t kMaxWidth = 4096;  // Wider than any line; keeps a hostile width from asking for gigabytes.

template <typename View>
bool Accept(View& format, typename View::value_type unit) {
  if (format.empty() || format.front() != unit) return false;
  format.remove_prefix(1);
  return true;
}

FormatArgument TakeArgument(FormatArguments& arguments) {
  if (arguments.empty()) return {};
  const FormatArgument argument = arguments.front();
  arguments = arguments.subspan(1);
  return argument;
}

// What stands between the '%' and the conversion's letter.
struct NumberStyle {
  char pad = ' ';
  uint32_t width = 0;
  bool isLong = false;
};

template <typename View>
NumberStyle TakeStyle(View& format, FormatArguments& arguments) {
  NumberStyle style;
  if (Accept(format, '0')) style.pad = '0';
  if (Accept(format, '*')) {
    style.width = std::min(static_cast<uint32_t>(TakeArgument(arguments).number), kMaxWidth);
  } else {
    for (; !format.empty() && IsDigit(format.front()); format.remove_prefix(1)) {
      style.width = std::min(style.width * 10 + (format.front() - '0'), kMaxWidth);
    }
  }
  style.isLong = Accept(format, 'l');
  return style;
}

// Writes until `room` units are used; without a destination it only counts.
template <typename Out>
class Formatter {
 public:
  Formatter(Out* destination, size_t room) : destination_(destination), room_(room) {}

  template <typename View>
  size_t Run(View format, FormatArguments arguments) {
    while (!format.empty()) {
      if (!Accept(format, '%')) {
        PutText(format.substr(0, 1));
        format.remove_prefix(1);
      } else if (Accept(format, '%')) {
        Put(u'%');
      } else {
        const NumberStyle style = TakeStyle(format, arguments);
        if (!format.empty() && Convert(format.front(), style, arguments)) format.remove_prefix(1);
      }
    }
    if (destination_) destination_[length_] = 0;
    return length_;
  }

 private:
  // False for a letter that is no conversion.
  bool Convert(char16_t letter, NumberStyle style, FormatArguments& arguments) {
    if (StringView(style.isLong ? u"dixXp" : u"dixXpsSacgGr").find(letter) == StringView::npos) return false;
    const FormatArgument argument = TakeArgument(arguments);
    const uint64_t bits = style.isLong ? argument.number : static_cast<uint32_t>(argument.number);
    switch (letter) {
      case 'd':
      case 'i': PutSigned(style.isLong ? static_cast<int64_t>(bits) : static_cast<int32_t>(bits), style); break;
      case 'x': PutDigits(bits, kLowerHex, style); break;
      case 'X': PutDigits(bits, kUpperHex, style); break;
      case 'p': PutDigits(argument.number, kUpperHex, style); break;
      case 'c': Put(static_cast<char16_t>(bits)); break;
      case 'g': PutGuid(argument.guid, kLowerHex); break;
      case 'G': PutGuid(argument.guid, kUpperHex); break;
      case 'r': PutStatus(argument.number); break;
      default: PutText(argument.wide); PutText(argument.narrow);
    }
    return true;
  }

  void Put(char16_t unit) {
    if (length_ == room_) return;
    if (destination_) destination_[length_] = static_cast<Out>(unit);
    ++length_;
  }

  template <typename Char>
  void PutText(std::basic_string_view<Char> text) {
    for (const Char unit : text) Put(static_cast<std::make_unsigned_t<Char>>(unit));
  }

  void PutDigits(uint64_t magnitude, AsciiView digits, NumberStyle style, bool negative = false) {
    char reversed[sizeof("-18446744073709551615")];
    size_t count = 0;
    do {
      reversed[count++] = digits[magnitude % digits.size()];
      magnitude /= digits.size();
    } while (magnitude != 0);
    if (negative) reversed[count++] = '-';
    for (size_t padded = count; padded < style.width; ++padded) Put(style.pad);
    while (count > 0) Put(reversed[--count]);
  }

  void PutSigned(int64_t value, NumberStyle style) {
    const auto bits = static_cast<uint64_t>(value);
    PutDigits(value < 0 ? 0 - bits : bits, kDecimal, style, value < 0);
  }

  void PutGuid(const EFI_GUID* address, AsciiView digits) {
    if (!address) return;
    EFI_GUID guid;
    __builtin_memcpy(&guid, static_cast<const void*>(address), sizeof(guid));  // It may lie in a packed record.
    PutDigits(guid.Data1, digits, {'0', 8});
    for (const uint16_t field : {guid.Data2, guid.Data3}) {
      Put(u'-');
      PutDigits(field, digits, {'0', 4});
    }
    for (size_t i = 0; i < sizeof(guid.Data4); ++i) {
      if (i == 0 || i == 2) Put(u'-');
      PutDigits(guid.Data4[i], digits, {'0', 2});
    }
  }

  void PutStatus(EFI_STATUS status) {
    if (const char* name = GetStatusName(status)) return PutText(AsciiView(name));
    PutText(AsciiView("Status Code("));
    PutDigits(static_cast<uint32_t>(status), kUpperHex, {});
    Put(u')');
  }

  static constexpr AsciiView kDecimal = "0123456789";
  static constexpr AsciiView kLowerHex = "0123456789abcdef";
  static constexpr AsciiView kUpperHex = "0123456789ABCDEF";

  Out* destination_;
  size_t room_;
  size_t length_ = 0;
};

constexpr EFI_STATUS kOemBit = 1ULL << 61;
constexpr EFI_STATUS kDatabaseBit = 1ULL << 62;

// Each list is indexed by the status without its class bits.
constexpr const char* kWarningNames[] = {nullptr, "EFI_WARN_UNKNOWN_GLYPH", "EFI_WARN_DELETE_FAILURE",
                                         "EFI_WARN_WRITE_FAILURE", "EFI_WARN_BUFFER_TOO_SMALL"};
constexpr const char* kOemWarningNames[] = {"EFI_WARN_INTERRUPT_SOURCE_PENDING", "EFI_WARN_INTERRUPT_SOURCE_QUIESCED"};
constexpr const char* kDatabaseErrorNames[] = {nullptr, "EFI_DBE_EOF", "EFI_DBE_BOF"};
constexpr const char* kOemErrorNames[] = {"EFI_INTERRUPT_PENDING", "EFI_REQUEST_UNLOAD_IMAGE", "EFI_NOT_AVAILABLE_YET"};
constexpr const char* kErrorNames[] = {nullptr,
                                       "EFI_LOAD_ERROR",
                                       "EFI_INVALID_PARAMETER",
                                       "EFI_UNSUPPORTED",
                                       "EFI_BAD_BUFFER_SIZE",
                                       "EFI_BUFFER_TOO_SMALL",
                                       "EFI_NOT_READY",
                                       "EFI_DEVICE_ERROR",
                                       "EFI_WRITE_PROTECTED",
                                       "EFI_OUT_OF_RESOURCES",
                                       "EFI_VOLUME_CORRUPTED",
                                       "EFI_VOLUME_FULL",
                                       "EFI_NO_MEDIA",
                                       "EFI_MEDIA_CHANGED",
                                       "EFI_NOT_FOUND",
                                       "EFI_ACCESS_DENIED",
                                       "EFI_NO_RESPONSE",
                                       "EFI_NO_MAPPING",
                                       "EFI_TIMEOUT",
                                       "EFI_NOT_STARTED",
                                       "EFI_ALREADY_STARTED",
                                       "EFI_ABORTED",
                                       "EFI_ICMP_ERROR",
                                       "EFI_TFTP_ERROR",
                                       "EFI_PROTOCOL_ERROR",
                                       "EFI_INCOMPATIBLE_VERSION",
                                       "EFI_SECURITY_VIOLATION",
                                       "EFI_CRC_ERROR",
                                       "EFI_END_OF_MEDIA",
                                       "EFI_UNDEFINED_29",
                                       "EFI_UNDEFINED_30"};

std::span<const char* const> NamesOfClass(EFI_STATUS status) {
  if (!EFI_ERROR(status)) {
    if (status & kOemBit) return kOemWarningNames;
    return kWarningNames;
  }
  if (status & kOemBit) return kOemErrorNames;
  if (status & kDatabaseBit) return kDatabaseErrorNames;
  return kErrorNames;
}

}  // namespace

size_t FormatWideStringV(char16_t* destination, size_t limit, const char16_t* format, FormatArguments arguments) {
  if (!destination || !format) return kFormatFailed;
  return Formatter(destination, limit == 0 ? kNoLimit : limit - 1).Run(StringView(format), arguments);
}

size_t FormatAsciiV(std::span<char> destination, AsciiView format, FormatArguments arguments) {
  if (destination.empty()) return kFormatFailed;
  return Formatter(destination.data(), destination.size() - 1).Run(format, arguments);
}

String FormatV(StringView format, FormatArguments arguments) {
  String text(Formatter<char16_t>(nullptr, kNoLimit).Run(format, arguments), u'\0');
  Formatter(text.data(), text.size()).Run(format, arguments);
  return text;
}

String FormatVolts(int64_t millivolts, StringView unit) {
  constexpr uint64_t kMillivoltsPerVolt = 1000;
  const uint64_t magnitude = millivolts < 0 ? 0 - static_cast<uint64_t>(millivolts) : static_cast<uint64_t>(millivolts);
  return Format(u"%s%ld.%03ld%s", millivolts < 0 ? u"-" : u"", magnitude / kMillivoltsPerVolt,
                magnitude % kMillivoltsPerVolt, unit);
}

const char* GetStatusName(EFI_STATUS status) {
  if (status == EFI_SUCCESS) return "EFI_SUCCESS";
  const std::span<const char* const> names = NamesOfClass(status);
  const uint64_t code = status & ~(EFI_ERROR_BIT | kDatabaseBit | kOemBit);
  return code < names.size() ? names[code] : nullptr;
}

}  // namespace orvo
