#include "update/net/ppp/negotiation.h"

namespace orvo::net {

using enum PppState;

void Negotiation::Listen() {
  if (state_ == Initial) Enter(ReqSent);
}

void Negotiation::SendRequest() {
  if (!timer_.TakeAttempt()) return Enter(Stopped);
  pendingRequest_ = sender_.Request(protocol_, PppCode::ConfigureRequest, OwnOptions());
}

void Negotiation::Tick() {
  if (timer_.Tick()) Restart();
}

void Negotiation::Receive(const PppPacket& packet) {
  if (state_ < Closing) return;
  switch (packet.code) {
    case PppCode::ConfigureRequest:
    case PppCode::ConfigureAck:
    case PppCode::ConfigureNak:
    case PppCode::ConfigureReject: return ReceiveConfigure(packet);
    case PppCode::TerminateRequest: return OnTerminateRequest(packet);
    case PppCode::TerminateAck: return OnTerminateAck();
    default: return ReceiveOther(packet);
  }
}

void Negotiation::ReceiveOther(const PppPacket& packet) { Answer(packet, PppCode::CodeReject, packet.whole); }

void Negotiation::Answer(const PppPacket& packet, PppCode code, ByteSpan data) {
  sender_.Send(protocol_, code, packet.identifier, data);
}

void Negotiation::GiveUp() {
  if (state_ != Opened) return Enter(Stopped);
  sender_.Request(protocol_, PppCode::TerminateRequest, {});
  Enter(Stopping);
}

void Negotiation::Enter(PppState state) {
  state_ = state;
  if (IsOpened() || HasEnded()) timer_.Stop();
}

// Asks again. What we have acknowledged of the peer's request stands, unless the link was already open.
void Negotiation::Restart() {
  if (state_ != AckSent) Enter(ReqSent);
  SendRequest();
}

void Negotiation::ReceiveConfigure(const PppPacket& packet) {
  const std::optional<PppOptions> options = ParsePppOptions(packet.data);
  if (!options || !IsActive()) return;
  if (packet.code == PppCode::ConfigureRequest) return OnRequest(packet, *options);
  if (packet.identifier != pendingRequest_) return;  // The answer to a request that we have since repeated.
  pendingRequest_.reset();
  packet.code == PppCode::ConfigureAck ? OnAck() : OnRefusal(packet.code, *options);
}

void Negotiation::OnRequest(const PppPacket& packet, const PppOptions& options) {
  if (IsOpened()) Restart();
  Verdict verdict = CheckRequest(options);
  if (verdict.naked.Size() == 0 && verdict.rejected.Size() == 0) {
    Answer(packet, PppCode::ConfigureAck, packet.data);
    return Enter(state_ == AckRcvd ? Opened : AckSent);
  }
  if (verdict.naked.Size() != 0) {
    Answer(packet, PppCode::ConfigureNak, verdict.naked.View());
  } else {
    Answer(packet, PppCode::ConfigureReject, verdict.rejected.View());
  }
  if (state_ == AckSent) Enter(ReqSent);
}

void Negotiation::OnAck() { Enter(state_ == AckSent ? Opened : AckRcvd); }

void Negotiation::OnRefusal(PppCode code, const PppOptions& options) {
  for (const PppOption& option : options) {
    if (code == PppCode::ConfigureNak) {
      Adopt(option);
    } else if (!Drop(option)) {
      return GiveUp();
    }
  }
  Restart();
}

void Negotiation::OnTerminateRequest(const PppPacket& packet) {
  Answer(packet, PppCode::TerminateAck, packet.data);
  if (IsOpened()) return Enter(Stopping);
  Enter(IsActive() ? ReqSent : Starting);
}

void Negotiation::OnTerminateAck() {
  if (IsOpened()) return Restart();
  if (state_ == AckRcvd) return Enter(ReqSent);
  if (!IsActive()) Enter(Stopped);
}

}  // namespace orvo::net
