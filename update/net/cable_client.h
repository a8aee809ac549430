// Obtains an IPv4 lease with DHCP (RFC 2131).
#pragma once

#include "update/net/ipv4.h"

namespace orvo::net {

// EFI_TIMEOUT after about ten seconds without a server. The lease gets one route, the default one.
EFI_STATUS Cable_Init(EFI_HANDLE card, Ipv4Lease& lease);

}  // namespace orvo::net
