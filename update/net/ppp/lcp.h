// The Link Control Protocol (RFC 1661), as a dial-in client.
#pragma once

#include "update/net/ppp/negotiation.h"

namespace orvo::net {

class LCPService final : public Negotiation {
 public:
  explicit LCPService(PppSender& sender);

  // PAP or CHAP, when the peer's last request asked us to log in.
  std::optional<PppProtocol> Authentication() const { return authentication_; }

 private:
  Bytes OwnOptions() const override;
  Verdict CheckRequest(const PppOptions& options) override;
  void Adopt(const PppOption& suggestion) override;
  bool Drop(const PppOption& rejected) override;
  void ReceiveOther(const PppPacket& packet) override;

  void CheckAuthentication(ByteSpan value, Verdict& verdict);
  void SendEchoReply(const PppPacket& request);
  uint32_t OtherMagicNumber() const;

  std::optional<uint16_t> mru_ = kPppoeMru;
  uint32_t magicNumber_;  // 0 once the peer has rejected the option.
  std::optional<PppProtocol> authentication_;
};

}  // namespace orvo::net
