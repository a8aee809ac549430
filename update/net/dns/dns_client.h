// Resolves a host name with one query over UDP.
#pragma once

#include "base/bytes.h"
#include "uefi/udp4.h"
#include "update/net/transport.h"

namespace orvo::net {

// The resolver for each of `tries` lookups after time-outs: those that the link named, in their order, then the
// fallback, and round again; each of them at least once.
std::vector<Ipv4Address> ResolverOrder(std::span<const Ipv4Address> named, Ipv4Address fallback, size_t tries);

class DnsClient {
 public:
  DnsClient(Ipv4Address station, Ipv4Address mask, Ipv4Address resolver)
      : session_{station, 0, resolver, kPort}, mask_(mask) {}

  EFI_STATUS Connect(EFI_HANDLE card, std::span<const Ipv4Route> routes);

  // EFI_TIMEOUT when the resolver is silent for ten seconds, though asked again meanwhile; EFI_NOT_FOUND when its
  // reply holds no address.
  EFI_STATUS Resolve(AsciiView host, Ipv4Address& address);

 private:
  static constexpr uint16_t kPort = 53;

  EFI_STATUS Configure();
  EFI_STATUS Exchange(Bytes& query, Bytes& reply);
  EFI_STATUS Transmit(Bytes& query);
  void TakeReply(Bytes& reply);
  void CancelPending();

  EFI_UDP4_SESSION_DATA session_;
  EFI_UDP4_TRANSMIT_DATA transmitData_{};
  Ipv4Address mask_;
  Completion<EFI_UDP4_COMPLETION_TOKEN> sent_;
  Completion<EFI_UDP4_COMPLETION_TOKEN> received_;
  ServiceChild<EFI_UDP4_PROTOCOL> udp_;
};

}  // namespace orvo::net
