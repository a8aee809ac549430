#include "board/pppoe/frames.h"

#include <utility>

namespace orvo {
namespace {

constexpr size_t kMtu = 1492;
constexpr uint16_t kMaxSegmentSize = kMtu - 40;  // Less the IP and TCP headers.
constexpr size_t kProtocolFieldSize = 2;

constexpr uint8_t kIpHeaderWordsMask = 0x0F;  // Of the first byte: the header's length in 32-bit words.
constexpr size_t kIpProtocolOffset = 9;
constexpr uint8_t kIpProtocolTcp = 6;
constexpr size_t kTcpFlagsOffset = 13;
constexpr size_t kTcpChecksumOffset = 16;
constexpr size_t kTcpOptionsOffset = 20;
constexpr uint8_t kTcpSyn = 0x02;
constexpr uint16_t kSegmentSizeOption = 0x0204;  // Its kind and its length.

// RFC 826, for IPv4 over Ethernet.
struct ArpPacket {
  static constexpr uint16_t kRequest = __builtin_bswap16(1);
  static constexpr uint16_t kReply = __builtin_bswap16(2);

  uint8_t addressFormats[6];
  uint16_t operation;
  EthernetAddress senderMac;
  std::array<uint8_t, 4> senderIp;
  EthernetAddress targetMac;
  std::array<uint8_t, 4> targetIp;
};
static_assert(sizeof(ArpPacket) == 28);

uint16_t BigU16At(ByteSpan bytes, size_t offset) {
  return __builtin_bswap16(LoadAt<uint16_t>(bytes, offset).value_or(0));
}

// The IP stack read the card's MTU before there was a session. As a router would, lower the segment size that either
// end announces (always as the first option), and mend the checksum by RFC 1624.
void ClampSegmentSize(MutableByteSpan packet) {
  if (LoadAt<uint8_t>(packet, kIpProtocolOffset) != kIpProtocolTcp) return;
  const size_t tcp = (packet[0] & kIpHeaderWordsMask) * sizeof(uint32_t);
  const size_t option = tcp + kTcpOptionsOffset;
  const uint16_t announced = BigU16At(packet, option + sizeof(kSegmentSizeOption));
  if (announced <= kMaxSegmentSize || !(packet[tcp + kTcpFlagsOffset] & kTcpSyn) ||
      BigU16At(packet, option) != kSegmentSizeOption)
    return;
  const uint32_t sum = BigU16At(packet, tcp + kTcpChecksumOffset) + announced - kMaxSegmentSize;
  StoreAt(packet, tcp + kTcpChecksumOffset, __builtin_bswap16(static_cast<uint16_t>(sum + (sum >> 16))));
  StoreAt(packet, option + sizeof(kSegmentSizeOption), __builtin_bswap16(kMaxSegmentSize));
}

ByteWriter FrameFromServer(const OrvoPppoeData& session, uint16_t etherType) {
  ByteWriter frame;
  frame.Write(session.ClientAddress).Write(session.ServerAddress).BigU16(etherType);
  return frame;
}

}  // namespace

std::optional<Bytes> WrapIpPacket(const OrvoPppoeData& session, ByteSpan packet) {
  if (packet.size() > kMtu) return std::nullopt;
  ByteWriter frame;
  frame.Write(session.ServerAddress).Write(session.ClientAddress).BigU16(session.EtherType);
  frame.U8(session.VersionType).U8(session.Code).U16(session.SessionId);
  frame.BigU16(static_cast<uint16_t>(kProtocolFieldSize + packet.size())).BigU16(session.Protocol).Append(packet);
  ClampSegmentSize(frame.View().last(packet.size()));
  return frame.Finish();
}

std::optional<size_t> UnwrapIpFrame(const OrvoPppoeData& session, MutableByteSpan frame) {
  ByteWriter expected = FrameFromServer(session, session.EtherType);
  expected.U8(session.VersionType).U8(session.Code).U16(session.SessionId);
  ByteReader reader(frame);
  if (!SameBytes(reader.Take(expected.Size()), expected.View())) return std::nullopt;
  ByteReader payload(reader.Take(reader.BigU16()));
  if (payload.BigU16() != session.Protocol) return std::nullopt;

  StoreAt(frame, offsetof(EthernetHeader, bigEndianType), __builtin_bswap16(EthernetHeader::kIp));
  const MutableByteSpan packet = frame.subspan(sizeof(EthernetHeader), payload.Remaining());
  CopyBytes(packet, payload.Rest());
  ClampSegmentSize(packet);
  return sizeof(EthernetHeader) + packet.size();
}

std::optional<Bytes> AnswerArp(const OrvoPppoeData& session, ByteSpan packet) {
  std::optional<ArpPacket> arp = LoadAt<ArpPacket>(packet);
  if (!arp || arp->operation != ArpPacket::kRequest || arp->targetIp == arp->senderIp) return std::nullopt;
  arp->operation = ArpPacket::kReply;
  arp->targetMac = std::exchange(arp->senderMac, session.ServerAddress);
  std::swap(arp->senderIp, arp->targetIp);
  return FrameFromServer(session, EthernetHeader::kArp).Write(*arp).Finish();
}

}  // namespace orvo
