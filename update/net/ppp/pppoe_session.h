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
  // A request every tick, six in all: the first and five repeats.
  static constexpr RetryPolicy kDiscoveryRetry{.firstInterval = 1, .maxInterval = 1, .maxAttempts = 6};

  PppoeSession(EthernetAddress station, AsciiView serviceName, const PppoeAccount& account, Output output);

  void StartDiscovery();
  void Receive_PPPOE_Frame(ByteSpan bytes);
  void Tick();

  // Tells the concentrator, when there is a session.
  void PPPOETerminate();

  PPPOEState State() const { return state_; }
  LinkFailure Failure() const;
  const PPPOEAddress& Address() const { return address_; }
  PppLink& Link() { return link_; }

 private:
  void PPPOE_Send_Frame(EtherType etherType, PppoeCode code, ByteSpan payload);
  void PPPOE_Send_Frame(EtherType etherType, PppoeCode code, uint16_t sessionId, ByteSpan payload);
  void SendPadi();
  void SendPadr();
  void SendPadt(uint16_t sessionId, const std::optional<Bytes>& relaySessionId);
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
  const Output output_;
  PPPOEAddress address_;
  PPPOEState state_ = PPPOEState::Idle;
  bool failed_ = false;
  // Counts our discoveries. Every request of one carries the same value, so that a late answer to an earlier PADI
  // or PADR is still ours, and an answer to an abandoned discovery is not.
  uint32_t hostUniq_ = 0;
  RetryTimer retries_{kDiscoveryRetry};
  std::optional<Bytes> acCookie_;
  std::optional<Bytes> relaySessionId_;  // Of the offer, then of the grant.
  PppLink link_;
};

}  // namespace orvo::net
