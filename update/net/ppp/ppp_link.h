// A PPP link through its phases (RFC 1661, section 3): LCP, the login that the peer asks for, then IPCP.
// It knows nothing of the wire: packets come in through Receive and leave through the output.
#pragma once

#include "update/net/ppp/ipcp.h"
#include "update/net/ppp/lcp.h"
#include "update/net/ppp/login.h"

namespace orvo::net {

enum class LinkFailure : uint16_t { None, Discovery, Lcp, Pap, Chap, Ipcp };

class PppLink {
 public:
  PppLink(const PppoeAccount& account, PppSender::Output output)
      : sender_(std::move(output)), login_(account, sender_) {}

  // The lower layer is up: the peer's requests are answered from now on.
  void Listen() { lcp_.Listen(); }
  // Sends our first request; the rest follows from the peer's answers.
  void Open();

  // A protocol field and what follows it.
  void Receive(ByteSpan payload);
  void Tick();

  bool IsOpened() const { return ipcp_.IsOpened(); }
  LinkFailure Failure() const;
  const IPCPService& Addresses() const { return ipcp_; }

 private:
  enum class Phase { Lcp, Login, Ipcp };

  void Dispatch(PppProtocol protocol, const PppPacket& packet);
  void Advance();

  PppSender sender_;
  LCPService lcp_{sender_};
  Login login_;
  IPCPService ipcp_{sender_};
  Phase phase_ = Phase::Lcp;
};

}  // namespace orvo::net
