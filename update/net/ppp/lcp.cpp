#include "update/net/ppp/lcp.h"

#include <algorithm>

#include "base/debug.h"
#include "update/net/ipv4.h"

namespace orvo::net {
namespace {

enum LcpOption : uint8_t {
  kMru = 1,
  kCharacterMap = 2,
  kAuthenticationProtocol = 3,
  kMagicNumber = 5,
  kProtocolCompression = 7,
  kAddressCompression = 8,
  kFrameCheckAlternatives = 9,
};

// Values of the authentication option.
constexpr uint8_t kPap[] = {0xC0, 0x23};
constexpr uint8_t kChapWithMd5[] = {0xC2, 0x23, 5};

}  // namespace

LCPService::LCPService(PppSender& sender) : Negotiation(PppProtocol::Lcp, sender), magicNumber_(GetRandomFromRtc()) {}

Bytes LCPService::OwnOptions() const {
  DebugPrint("LCP Send Config Req\n");
  ByteWriter options;
  if (mru_) AppendOption(options, kMru, ByteWriter().BigU16(*mru_).View());
  if (magicNumber_ != 0) AppendOption(options, kMagicNumber, AsBytes(magicNumber_));
  return options.Finish();
}

Negotiation::Verdict LCPService::CheckRequest(const PppOptions& options) {
  DebugPrint("LCP_Configure_Req_Check\n");
  Verdict verdict;
  authentication_.reset();
  for (const PppOption& option : options) {
    switch (option.type) {
      case kMru:
      case kCharacterMap:
      case kProtocolCompression:
      case kAddressCompression:
      case kFrameCheckAlternatives: break;
      case kAuthenticationProtocol: CheckAuthentication(option.value, verdict); break;
      case kMagicNumber:
        // Our own number coming back hints at a looped line.
        if (SameBytes(option.value, AsBytes(magicNumber_)))
          AppendOption(verdict.naked, kMagicNumber, AsBytes(OtherMagicNumber()));
        break;
      default: verdict.rejected.Append(option.whole);
    }
  }
  return verdict;
}

void LCPService::CheckAuthentication(ByteSpan value, Verdict& verdict) {
  if (SameBytes(value, kChapWithMd5)) {
    DebugPrint("PPP_CHAP_PROTOCOL\n");
    authentication_ = PppProtocol::Chap;
  } else if (SameBytes(value, kPap)) {
    DebugPrint("PPP_PAP_PROTOCOL\n");
    authentication_ = PppProtocol::Pap;
  } else {
    const bool isOtherChap = PppProtocol{ByteReader(value).BigU16()} == PppProtocol::Chap;
    AppendOption(verdict.naked, kAuthenticationProtocol, isOtherChap ? ByteSpan(kChapWithMd5) : ByteSpan(kPap));
  }
}

void LCPService::Adopt(const PppOption& suggestion) {
  if (suggestion.type == kMru && mru_ && suggestion.value.size() == sizeof(uint16_t))
    mru_ = std::min(ByteReader(suggestion.value).BigU16(), kPppoeMru);
  if (suggestion.type == kMagicNumber && magicNumber_ != 0) magicNumber_ = OtherMagicNumber();
}

bool LCPService::Drop(const PppOption& rejected) {
  if (rejected.type == kMru) mru_.reset();
  if (rejected.type == kMagicNumber) magicNumber_ = 0;
  return true;
}

void LCPService::ReceiveOther(const PppPacket& packet) {
  DebugPrint("received LCP code is %d\n", packet.code);
  if (packet.code == PppCode::CodeReject) return GiveUp();
  if (packet.code == PppCode::EchoRequest) return SendEchoReply(packet);
  if (packet.code == PppCode::DiscardRequest || (packet.code == PppCode::EchoReply && IsOpened())) return;
  Negotiation::ReceiveOther(packet);
}

void LCPService::SendEchoReply(const PppPacket& request) {
  Bytes data = ToBytes(request.data);
  if (!IsActive() || !StoreAt(data, 0, magicNumber_)) return;
  DebugPrint("LCP Send Echo Reply\n");
  Answer(request, PppCode::EchoReply, data);
}

// The clock may not have moved since the last number was drawn.
uint32_t LCPService::OtherMagicNumber() const {
  const uint32_t number = GetRandomFromRtc();
  return number != magicNumber_ ? number : ~number;
}

}  // namespace orvo::net
