// IPv4 addresses and the configuration of a link.
#pragma once

#include <vector>

#include "base/strings.h"
#include "uefi/network.h"

namespace orvo::net {

using Ipv4Address = EFI_IPv4_ADDRESS;  // In network order.

inline constexpr Ipv4Address kNoAddress{};
inline constexpr Ipv4Address kHostMask{255, 255, 255, 255};

struct Ipv4Route {
  Ipv4Address subnet{};
  Ipv4Address mask{};
  Ipv4Address gateway{};  // A route without one is not used.
};

struct Ipv4Lease {
  Ipv4Address station{};
  Ipv4Address mask{};
  std::vector<Ipv4Route> routes;
  std::vector<Ipv4Address> dnsServers;  // Those that a DHCP server named, in its order.
};

// Four decimal parts of at most 255; white space may stand before them and ends them.
std::optional<Ipv4Address> ParseIpv4Address(StringView text);
String DottedText(const Ipv4Address& address);

// Not a secret: it only has to differ from one attempt, and one machine, to the next.
uint32_t GetRandomFromRtc();

}  // namespace orvo::net
