// Obtains an IPv4 lease with DHCP (RFC 2131).
#pragma once

#include "update/net/ipv4.h"

namespace orvo::net {

// Requests are repeated as RFC 2131, section 4.1 asks, and a process that ends without a lease starts over, until
// a minute has passed without one: then EFI_TIMEOUT. The lease gets one route, the default one, and the
// name servers that the server named.
EFI_STATUS Cable_Init(EFI_HANDLE card, Ipv4Lease& lease);

}  // namespace orvo::net
