#include "update/net/ipv4.h"

#include "base/calendar.h"
#include "base/format.h"

namespace orvo::net {

std::optional<Ipv4Address> ParseIpv4Address(StringView text) {
  text = Trim(text);
  text = text.substr(0, text.find_first_of(u" \t\r\n"));
  if (text.ends_with(u'.')) return std::nullopt;
  Ipv4Address address;
  for (uint8_t& octet : address) {
    const std::optional<uint64_t> value = ParseUnsigned(TakeUntil(text, u'.'));
    if (!value || *value > UINT8_MAX) return std::nullopt;
    octet = static_cast<uint8_t>(*value);
  }
  return text.empty() ? std::optional(address) : std::nullopt;
}

String DottedText(const Ipv4Address& address) {
  return Format(u"%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

uint32_t GetRandomFromRtc() {
  const EFI_TIME now = ReadRealTimeClock().value_or(EFI_TIME{});
  return ((255u - now.Hour) << 24 | now.Day << 16 | now.Minute << 8 | now.Second) ^ (now.Year << 7) ^ now.Nanosecond;
}

}  // namespace orvo::net
