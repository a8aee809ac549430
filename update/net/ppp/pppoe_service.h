// Runs a PPPoE session on a network card, and publishes it for the board's driver that carries IP over it.
#pragma once

#include "update/net/ppp/ethernet_port.h"
#include "update/net/ppp/pppoe_session.h"

namespace orvo::net {

// The session moves on in notifications at TPL_CALLBACK; the operations here poll, and look at it at that level.
class PPPOEService {
 public:
  ~PPPOEService() { Stop(); }

  // `lastHostUniq` is the last Host-Uniq value of the client that this one replaces.
  EFI_STATUS Init(EFI_HANDLE card, const PppoeAccount& account, uint32_t lastHostUniq);

  // EFI_UNSUPPORTED when no concentrator grants a session: after 14 seconds when none answers, 21 at most.
  EFI_STATUS Discovery();

  // EFI_INVALID_PARAMETER for a refused login, EFI_UNSUPPORTED when the link does not come up.
  EFI_STATUS Session(Ipv4Address& local, Ipv4Address& dnsServer);

  // Ends the session, but goes on hearing discovery: a grant that comes later is for a session nobody uses, which is
  // ended too.
  void Stop();

  uint32_t LastHostUniq() const { return session_ ? session_->HostUniq() : 0; }

 private:
  EFI_STATUS OpenPorts(EFI_HANDLE card);
  void Send(Bytes frame);
  EFI_STATUS Publish() const;

  // False when the session failed or the time ran out first.
  template <typename Condition>
  bool AwaitSession(Condition reached);

  std::optional<PppoeSession> session_;
  ServiceChild<EFI_IP4_PROTOCOL> ip_;
  // Discovery goes on being heard during the session, or the concentrator's PADT would never arrive.
  EthernetPort discoveryPort_;
  EthernetPort sessionPort_;
  Event timer_;
};

}  // namespace orvo::net
