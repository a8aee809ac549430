#include "update/net/ppp/ppp_link.h"

#include "base/containers.h"
#include "base/debug.h"

namespace orvo::net {

void PppLink::Open() {
  DebugPrint("!!PPP LCP Configure Request!!\n");
  lcp_.SendRequest();
}

void PppLink::Receive(ByteSpan payload) {
  ByteReader reader(payload);
  const PppProtocol protocol{reader.BigU16()};
  // IP, with a full or a compressed protocol field, is the board's driver's to carry.
  if (!reader.Ok() || protocol == PppProtocol::Ip || PppProtocol{payload[0]} == PppProtocol::Ip) return;

  constexpr PppProtocol kKnown[] = {PppProtocol::Lcp, PppProtocol::Pap, PppProtocol::Chap, PppProtocol::Ipcp};
  if (!Contains(kKnown, protocol)) {
    return sender_.Send(PppProtocol::Lcp, PppCode::ProtocolReject, LoadAt<uint8_t>(reader.Rest(), 1).value_or(0),
                        payload);
  }
  if (const std::optional<PppPacket> packet = ParsePppPacket(reader.Rest())) Dispatch(protocol, *packet);
  Advance();
}

void PppLink::Dispatch(PppProtocol protocol, const PppPacket& packet) {
  if (protocol == PppProtocol::Lcp) {
    DebugPrint("LCPCurrentState = %x\nPPP_LCP_Interpret\n", lcp_.State());
    return lcp_.Receive(packet);
  }
  if (!lcp_.IsOpened()) return;
  if (protocol == PppProtocol::Ipcp) {
    DebugPrint("PPP NCP IP Interpret\n");
    return ipcp_.Receive(packet);
  }
  if (protocol != lcp_.Authentication()) return;
  protocol == PppProtocol::Pap ? login_.PPP_PAP_Interpret(packet) : login_.PPP_CHAP_Interpret(packet);
}

// Each phase is entered once, so that a later challenge or a repeated answer disturbs nothing.
void PppLink::Advance() {
  const std::optional<PppProtocol> authentication = lcp_.Authentication();
  if (phase_ == Phase::Lcp && lcp_.IsOpened()) {
    phase_ = Phase::Login;
    DebugPrint("Set LCPCurrentState to OPENED\n");
    if (authentication == PppProtocol::Chap) DebugPrint("!!PPP CHAP Configure Request!!\n");
    if (authentication == PppProtocol::Pap) {
      DebugPrint("!!PPP PAP Configure Request!!\n");
      login_.SendPapRequest();
    }
  }
  if (phase_ == Phase::Login && lcp_.IsOpened() && (!authentication || login_.GetState() == Login::State::Accepted)) {
    phase_ = Phase::Ipcp;
    DebugPrint("!!PPP IPCP Configure Request!!\n");
    ipcp_.Listen();
    ipcp_.SendRequest();
  }
}

void PppLink::Tick() {
  lcp_.Tick();
  login_.Tick();
  ipcp_.Tick();
}

LinkFailure PppLink::Failure() const {
  if (login_.GetState() == Login::State::Refused)
    return lcp_.Authentication() == PppProtocol::Pap ? LinkFailure::Pap : LinkFailure::Chap;
  if (ipcp_.HasEnded()) return LinkFailure::Ipcp;
  return lcp_.HasEnded() ? LinkFailure::Lcp : LinkFailure::None;
}

}  // namespace orvo::net
