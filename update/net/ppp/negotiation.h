// The option negotiation automaton of RFC 1661, section 4, which LCP and IPCP share.
#pragma once

#include "update/net/ppp/ppp_packet.h"

namespace orvo::net {

enum class PppState : uint8_t {
  Initial,
  Starting,
  Closed,
  Stopped,
  Closing,
  Stopping,
  ReqSent,
  AckRcvd,
  AckSent,
  Opened
};

class Negotiation {
 public:
  PppState State() const { return state_; }
  bool IsOpened() const { return state_ == PppState::Opened; }
  bool HasEnded() const { return state_ != PppState::Initial && !IsActive(); }

  // From here on the peer's packets are answered.
  void Listen();
  void SendRequest();
  void Receive(const PppPacket& packet);
  void Tick();

 protected:
  // Our answer to the peer's options; with both empty they are acknowledged.
  struct Verdict {
    ByteWriter naked;
    ByteWriter rejected;
  };

  Negotiation(PppProtocol protocol, PppSender& sender) : protocol_(protocol), sender_(sender) {}
  ~Negotiation() = default;

  virtual Bytes OwnOptions() const = 0;
  virtual Verdict CheckRequest(const PppOptions& options) = 0;
  virtual void Adopt(const PppOption& suggestion) = 0;
  // False when we cannot do without the option.
  virtual bool Drop(const PppOption& rejected) = 0;
  // A code beyond Terminate-Ack.
  virtual void ReceiveOther(const PppPacket& packet);

  bool IsActive() const { return state_ >= PppState::ReqSent; }
  void Answer(const PppPacket& packet, PppCode code, ByteSpan data);
  void GiveUp();

 private:
  void Enter(PppState state);
  void Restart();
  void ReceiveConfigure(const PppPacket& packet);
  void OnRequest(const PppPacket& packet, const PppOptions& options);
  void OnAck();
  void OnRefusal(PppCode code, const PppOptions& options);
  void OnTerminateRequest(const PppPacket& packet);
  void OnTerminateAck();

  const PppProtocol protocol_;
  PppSender& sender_;
  PppState state_ = PppState::Initial;
  std::optional<uint8_t> pendingRequest_;
  RetryTimer timer_{kPppRestart};
};

}  // namespace orvo::net
