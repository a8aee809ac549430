// What the client reads of a DHCP server's reply beyond what the platform's DHCP4 protocol reports (RFC 2131,
// RFC 2132).
#pragma once

#include "base/bytes.h"
#include "update/net/ipv4.h"

namespace orvo::net {

// The name servers of option 6 in their order, from a message that starts at its fixed header. Nothing for a message
// that is cut or has no magic cookie.
std::vector<Ipv4Address> ParseDnsServers(ByteSpan message);

}  // namespace orvo::net
