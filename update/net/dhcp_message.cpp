#include "update/net/dhcp_message.h"

namespace orvo::net {
namespace {

constexpr size_t kFixedHeaderSize = 236;  // op to file, RFC 2131 section 2.
constexpr uint8_t kMagicCookie[] = {99, 130, 83, 99};

enum DhcpOption : uint8_t { kPad = 0, kDomainNameServer = 6, kEnd = 255 };

constexpr Ipv4Address kBroadcastAddress{255, 255, 255, 255};

}  // namespace

std::vector<Ipv4Address> ParseDnsServers(ByteSpan message) {
  std::vector<Ipv4Address> servers;
  ByteReader reader(message);
  reader.Skip(kFixedHeaderSize);
  if (!SameBytes(reader.Take(sizeof(kMagicCookie)), kMagicCookie)) return servers;
  // An option may come in several parts, which make one value (RFC 3396).
  ByteWriter value;
  while (reader.Ok() && !reader.AtEnd()) {
    const uint8_t code = reader.U8();
    if (code == kEnd) break;
    if (code == kPad) continue;
    const ByteSpan part = reader.Take(reader.U8());
    if (reader.Ok() && code == kDomainNameServer) value.Append(part);
  }
  for (ByteReader addresses(value.View()); addresses.Remaining() >= sizeof(Ipv4Address);) {
    const auto address = addresses.Read<Ipv4Address>();
    if (address != kNoAddress && address != kBroadcastAddress) servers.push_back(address);
  }
  return servers;
}

}  // namespace orvo::net
