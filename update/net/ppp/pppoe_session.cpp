#include "update/net/ppp/pppoe_session.h"

#include <algorithm>

#include "base/containers.h"
#include "base/debug.h"
#include "base/format.h"

namespace orvo::net {
namespace {

constexpr size_t kLoggedPayloadSize = 30;

// Logs the message when the condition, a reason to drop a frame, holds.
template <typename... Arguments>
bool Refuse(bool condition, AsciiView message, const Arguments&... arguments) {
  if (condition) DebugPrint(message, arguments...);
  return condition;
}

// Only discovery payloads are shown: a session's may hold the password, or a rejected copy of it.
void LogFrame(const char* direction, const PppoeFrame& frame) {
  DebugPrint("%a: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n", direction,
             frame.etherType, kPppoeVersionType, frame.code, frame.sessionId, frame.payload.size());
  if (frame.etherType != EtherType::Discovery) return;
  String dump;
  for (const uint8_t byte : frame.payload.first(std::min(frame.payload.size(), kLoggedPayloadSize)))
    dump += Format(u"%02x ", byte);
  DebugPrint("%s\n", dump);
}

}  // namespace

PppoeSession::PppoeSession(EthernetAddress station, AsciiView serviceName, const PppoeAccount& account, Output output,
                           uint32_t lastHostUniq)
    : serviceName_(serviceName),
      output_(std::move(output)),
      address_{.station = station},
      hostUniq_(lastHostUniq),
      link_(account, [this](PppProtocol protocol, ByteSpan packet) {
        ByteWriter payload;
        payload.BigU16(static_cast<uint16_t>(protocol)).Append(packet);
        PPPOE_Send_Frame(EtherType::Session, PppoeCode::SessionData, payload.View());
        SecureWipe(payload.View());
      }) {}

LinkFailure PppoeSession::Failure() const {
  const LinkFailure failure = link_.Failure();
  return failure == LinkFailure::None && failed_ ? LinkFailure::Discovery : failure;
}

void PppoeSession::StartDiscovery() {
  state_ = PPPOEState::PadiSent;
  asksAnyService_ = serviceName_.empty();
  ++hostUniq_;
  acCookie_.reset();
  relaySessionId_.reset();
  ResetRetries();
  SendPadi();
}

void PppoeSession::ResetRetries() {
  retries_.Stop();
  retries_.TakeAttempt();
}

void PppoeSession::PPPOE_Send_Frame(EtherType etherType, PppoeCode code, ByteSpan payload) {
  PPPOE_Send_Frame(etherType, code, address_.sessionId, payload);
}

void PppoeSession::PPPOE_Send_Frame(EtherType etherType, PppoeCode code, uint16_t sessionId, ByteSpan payload) {
  const PppoeFrame frame{
      code == PppoeCode::Padi ? kBroadcast : address_.server, address_.station, etherType, code, sessionId, payload};
  LogFrame("PPPOE_Send_Frame", frame);
  output_(BuildPppoeFrame(frame));
}

void PppoeSession::SendPadi() {
  DebugPrint("PPPOE PADI\n");
  ByteWriter tags;
  AppendTag(tags, PppoeTag::ServiceName, asksAnyService_ ? ByteSpan() : ElementBytes(serviceName_));
  AppendTag(tags, PppoeTag::HostUniq, AsBytes(hostUniq_));
  PPPOE_Send_Frame(EtherType::Discovery, PppoeCode::Padi, tags.View());
}

void PppoeSession::SendPadr() {
  DebugPrint("PPPOE PADR\n");
  ByteWriter tags;
  // RFC 2516 wants it even when it is empty.
  AppendTag(tags, PppoeTag::ServiceName, ElementBytes(requestedService_));
  AppendTag(tags, PppoeTag::HostUniq, AsBytes(hostUniq_));
  if (acCookie_) AppendTag(tags, PppoeTag::AcCookie, *acCookie_);
  if (relaySessionId_) AppendTag(tags, PppoeTag::RelaySessionId, *relaySessionId_);
  PPPOE_Send_Frame(EtherType::Discovery, PppoeCode::Padr, tags.View());
}

void PppoeSession::SendPadt(EthernetAddress concentrator, uint16_t sessionId,
                            const std::optional<Bytes>& relaySessionId) {
  DebugPrint("PPPOE PADT\n");
  ByteWriter tags;
  if (relaySessionId) AppendTag(tags, PppoeTag::RelaySessionId, *relaySessionId);
  const PppoeFrame frame{concentrator, address_.station, EtherType::Discovery, PppoeCode::Padt, sessionId, tags.View()};
  LogFrame("PPPOE_Send_Frame", frame);
  output_(BuildPppoeFrame(frame));
}

void PppoeSession::Tick() {
  if (state_ == PPPOEState::PadiSent) return Retry("PADI", &PppoeSession::SendPadi);
  if (state_ == PPPOEState::PadrSent) return Retry("PADR", &PppoeSession::SendPadr);
  if (state_ == PPPOEState::Session) link_.Tick();
}

void PppoeSession::Retry(const char* request, void (PppoeSession::*send)()) {
  if (!retries_.Tick()) return;
  if (!retries_.TakeAttempt()) {
    if (Refuse(state_ != PPPOEState::PadiSent || asksAnyService_, "PPPOE Debug Message:%a retries exceeded\n", request))
      return Fail();
    DebugPrint("PPPOE no offer for the service %a, asking for any service\n", serviceName_);
    asksAnyService_ = true;
    ResetRetries();
  }
  DebugPrint("PPPOE Debug Message:sending %a\n", request);
  (this->*send)();
}

void PppoeSession::Fail() {
  failed_ = true;
  PPPOETerminate();
}

void PppoeSession::PPPOETerminate() {
  DebugPrint("PPPOETerminate\n");
  if (Refuse(state_ == PPPOEState::Idle, "PPPOE Current State is IDLE\n")) return;
  if (state_ == PPPOEState::Session) SendPadt(address_.server, address_.sessionId, relaySessionId_);
  state_ = PPPOEState::Idle;
  DebugPrint("PPPOEState set to IDLE\n");
}

void PppoeSession::Receive_PPPOE_Frame(ByteSpan bytes) {
  const std::optional<PppoeFrame> frame = ParsePppoeFrame(bytes);
  if (!frame) return;
  LogFrame("Receive_PPPOE_Frame", *frame);
  frame->etherType == EtherType::Discovery ? ReceiveDiscovery(*frame) : ReceiveSessionData(*frame);
}

void PppoeSession::ReceiveDiscovery(const PppoeFrame& frame) {
  const std::optional<DiscoveryTags> tags = ParseDiscoveryTags(frame.payload);
  if (!tags) return;
  switch (frame.code) {
    case PppoeCode::Pado: return ReceivePado(frame, *tags);
    case PppoeCode::Pads: return ReceivePads(frame, *tags);
    case PppoeCode::Padt: return ReceivePadt(frame);
    default: DebugPrint("PPPOE Debug Message: unkown packet code 0x%x\n", frame.code);
  }
}

// Once a concentrator is chosen, nobody else is listened to.
bool PppoeSession::IsExpected(const PppoeFrame& frame, PPPOEState state) const {
  return !(
      Refuse(state_ != state, "State Error: %d\n", state_) ||
      Refuse(state != PPPOEState::PadiSent && frame.source != address_.server, "Packet not from expected server\n") ||
      Refuse(frame.destination != address_.station, "Packet is not directly for us\n"));
}

void PppoeSession::ReceivePado(const PppoeFrame& frame, const DiscoveryTags& tags) {
  DebugPrint("PPPOE Receive PADO\n");
  if (Refuse(frame.sessionId != 0, "PADO with nonzero session id\n") || !IsExpected(frame, PPPOEState::PadiSent) ||
      Refuse(!tags.hostUniq, "HaveHostUniq = 0\n") || Refuse(!tags.acName, "ACName == NULL\n") ||
      Refuse(tags.error, "ERROR Type\n") ||
      Refuse(tags.hostUniq != hostUniq_, "HostUniq = %x PPPOEService->PPPOEHostUniq = %x\n", *tags.hostUniq,
             hostUniq_) ||
      Refuse(!asksAnyService_ && !Contains(tags.serviceNames, serviceName_), "CheckPassFlag = %x\n", 0)) {
    return;
  }
  const bool offersOurs = Contains(tags.serviceNames, serviceName_);
  requestedService_ = offersOurs || tags.serviceNames.empty() ? Ascii(offersOurs ? serviceName_ : "")
                                                              : Ascii(tags.serviceNames.front());
  DebugPrint(
      offersOurs ? "PPPOE service %a, as asked for\n" : "PPPOE any service asked for, taking \"%a\" as offered\n",
      requestedService_);
  address_.server = frame.source;
  if (tags.acCookie) acCookie_ = ToBytes(*tags.acCookie);
  if (tags.relaySessionId) relaySessionId_ = ToBytes(*tags.relaySessionId);
  state_ = PPPOEState::PadrSent;
  ResetRetries();
  SendPadr();
}

// A grant in answer to a PADR of ours: of this discovery, or of one given up since, from whichever concentrator.
bool PppoeSession::IsGrantToUs(const PppoeFrame& frame, const DiscoveryTags& tags) const {
  return !(Refuse(frame.destination != address_.station, "Packet is not directly for us\n") || !tags.hostUniq ||
           tags.serviceNames.empty() ||
           Refuse(*tags.hostUniq == 0 || *tags.hostUniq > hostUniq_, "wrong Host-Uniq: 0x%x\n", *tags.hostUniq) ||
           Refuse(tags.error, "ErrorType: %a\n", tags.error) || frame.sessionId == 0);
}

// A session that the concentrator opened and that we do not use is ended at once, whenever its grant comes: a
// repeated PADR that crossed the first grant, a grant after we gave up, or one for an earlier discovery.
void PppoeSession::ReceivePads(const PppoeFrame& frame, const DiscoveryTags& tags) {
  DebugPrint("PPPOE Receive PADS\n");
  if (!IsGrantToUs(frame, tags)) return;
  const bool isChosen = frame.source == address_.server && *tags.hostUniq == hostUniq_;
  if (state_ != PPPOEState::PadrSent || !isChosen) {
    DebugPrint("State Error: %d\n", state_);
    const bool isOurs = state_ == PPPOEState::Session && isChosen && frame.sessionId == address_.sessionId;
    if (isOurs) return;
    DebugPrint("PPPOE ending session %04x, which is not used\n", frame.sessionId);
    SendPadt(frame.source, frame.sessionId,
             tags.relaySessionId ? std::optional(ToBytes(*tags.relaySessionId)) : std::nullopt);
    return;
  }
  address_.sessionId = frame.sessionId;
  if (tags.relaySessionId) relaySessionId_ = ToBytes(*tags.relaySessionId);
  state_ = PPPOEState::Session;
  if (!requestedService_.empty() && tags.serviceNames.back() != requestedService_) return Fail();
  link_.Listen();
}

void PppoeSession::ReceivePadt(const PppoeFrame& frame) {
  DebugPrint("PPPOEReceivePADT\n");
  if (!IsExpected(frame, PPPOEState::Session) || frame.sessionId != address_.sessionId) return;
  state_ = PPPOEState::PadtReceived;
  failed_ = true;
}

void PppoeSession::ReceiveSessionData(const PppoeFrame& frame) {
  if (Refuse(frame.code != PppoeCode::SessionData, "Session stage packet with non-0 code\n") ||
      Refuse(frame.sessionId != address_.sessionId, "Session id is no match\n") ||
      !IsExpected(frame, PPPOEState::Session)) {
    return;
  }
  link_.Receive(frame.payload);
}

}  // namespace orvo::net
