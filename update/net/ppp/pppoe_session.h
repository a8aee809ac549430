// Finds an access concentrator and carries a PPP link in a session with it (RFC 2516).
// It knows nothing of the network card: whole Ethernet frames come in through Receive and leave through the output.
#pragma once

#include "update/net/ppp/ppp_link.h"
#include "update/net/ppp/pppoe_frame.h"
#include "update/net/retry_timer.h"

namespace orvo::net {

enum class PPPOEState : uint16_t { Idle, PadiSent, PadrSent, Session, PadtReceived };

struct PPPOEAddress {
  EthernetAddress server{};
  EthernetAddress station{};
  uint16_t sessionId = 0;
};

class PppoeSession {
 public:
  using Output = std::function<void(Bytes frame)>;

  static constexpr uint64_t kTickMilliseconds = 500;
  // RFC 2516 section 5 has a host that hears nothing ask again and double its wait. Here each request waits one
  // second, then two, then four: a concentrator may take up to seven seconds to answer, and one that never does is
  // given up after seven seconds for the service asked for, seven more for any service, and seven for the PADR.
  static constexpr RetryPolicy kDiscoveryRetry{.firstInterval = 2, .maxInterval = 8, .maxAttempts = 3};

  // The Host-Uniq values up to `lastHostUniq` are an earlier client's on this station: grants for them are ended.
  PppoeSession(EthernetAddress station, AsciiView serviceName, const PppoeAccount& account, Output output,
               uint32_t lastHostUniq = 0);

  void StartDiscovery();
  void Receive_PPPOE_Frame(ByteSpan bytes);
  void Tick();

  // Tells the concentrator, when there is a session.
  void PPPOETerminate();

  PPPOEState State() const { return state_; }
  uint32_t HostUniq() const { return hostUniq_; }
  LinkFailure Failure() const;
  const PPPOEAddress& Address() const { return address_; }
  PppLink& Link() { return link_; }

 private:
  void PPPOE_Send_Frame(EtherType etherType, PppoeCode code, ByteSpan payload);
  void PPPOE_Send_Frame(EtherType etherType, PppoeCode code, uint16_t sessionId, ByteSpan payload);
  void SendPadi();
  void SendPadr();
  void SendPadt(EthernetAddress concentrator, uint16_t sessionId, const std::optional<Bytes>& relaySessionId);
  void Retry(const char* request, void (PppoeSession::*send)());
  void ResetRetries();
  void Fail();

  void ReceiveDiscovery(const PppoeFrame& frame);
  void ReceivePado(const PppoeFrame& frame, const DiscoveryTags& tags);
  void ReceivePads(const PppoeFrame& frame, const DiscoveryTags& tags);
  void ReceivePadt(const PppoeFrame& frame);
  void ReceiveSessionData(const PppoeFrame& frame);
  bool IsExpected(const PppoeFrame& frame, PPPOEState state) const;
  bool IsGrantToUs(const PppoeFrame& frame, const DiscoveryTags& tags) const;

  const Ascii serviceName_;
  // After the configured service had no offer: an empty Service-Name, which RFC 2516 section 5.1 makes any service.
  bool asksAnyService_ = false;
  Ascii requestedService_;  // In the PADR: the configured one, or the first that the chosen offer names.
  const Output output_;
  PPPOEAddress address_;
  PPPOEState state_ = PPPOEState::Idle;
  bool failed_ = false;
  // Counts our discoveries. Every request of one carries the same value, so that a late answer to an earlier PADI
  // or PADR is still ours, and an answer to an abandoned discovery is not; a grant for that is ended.
  uint32_t hostUniq_ = 0;
  RetryTimer retries_{kDiscoveryRetry};
  std::optional<Bytes> acCookie_;
  std::optional<Bytes> relaySessionId_;  // Of the offer, then of the grant.
  PppLink link_;
};

}  // namespace orvo::net
