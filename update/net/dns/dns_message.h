// The one DNS question that we ask, a host's IPv4 address, and its answer (RFC 1035, section 4).
#pragma once

#include "base/bytes.h"
#include "update/net/ipv4.h"

namespace orvo::net {

// Nothing for a name with an empty label or one of more than 31 characters, or a query of more than 128 bytes.
std::optional<Bytes> BuildDnsQuery(uint16_t transactionId, AsciiView host);

// The first address among the answers; nothing for a reply that is malformed or not to this query.
std::optional<Ipv4Address> ParseDnsReply(ByteSpan query, ByteSpan reply);

}  // namespace orvo::net
