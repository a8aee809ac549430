// Logging in to the peer with PAP (RFC 1334) or CHAP with MD5 (RFC 1994). No debug text carries the password.
#pragma once

#include "update/net/ppp/ppp_packet.h"

namespace orvo::net {

// Zero-terminated ASCII. The password is wiped with each copy.
struct PppoeAccount {
  static constexpr size_t kMaxLength = 32;

  ~PppoeAccount() { SecureWipe(AsMutableBytes(Login_Password)); }

  char Login_Name[kMaxLength + 1] = {};
  char Login_Password[kMaxLength + 1] = {};
  bool operator==(const PppoeAccount&) const = default;
};

class Login {
 public:
  enum class State { Pending, Accepted, Refused };

  Login(const PppoeAccount& account, PppSender& sender) : account_(account), sender_(sender) {}

  State GetState() const { return state_; }

  void SendPapRequest();
  void PPP_PAP_Interpret(const PppPacket& packet);
  void PPP_CHAP_Interpret(const PppPacket& packet);
  void Tick();

 private:
  void AnswerChallenge(const PppPacket& challenge);
  void Conclude(State state);

  const PppoeAccount account_;
  PppSender& sender_;
  State state_ = State::Pending;
  RetryTimer timer_{kPppRestart};
};

}  // namespace orvo::net
