// Moves IP packets between plain Ethernet frames and the frames of a PPPoE session (RFC 2516).
#pragma once

#include "base/bytes.h"
#include "uefi/board/pppoe_data.h"

namespace orvo {

struct [[gnu::packed]] EthernetHeader {
  static constexpr uint16_t kIp = 0x0800;
  static constexpr uint16_t kArp = 0x0806;

  uint8_t destination[6];
  uint8_t source[6];
  uint16_t bigEndianType;

  uint16_t Type() const { return __builtin_bswap16(bigEndianType); }
};

// Nothing for a packet of more than the 1492 bytes that a session frame holds.
std::optional<Bytes> WrapIpPacket(const OrvoPppoeData& session, ByteSpan packet);

// Turns, in place, a frame of this session that carries IP into a plain one, and gives its new size.
std::optional<size_t> UnwrapIpFrame(const OrvoPppoeData& session, MutableByteSpan frame);

// On a point-to-point link every address is the concentrator's. Nothing unless the packet asks for one.
std::optional<Bytes> AnswerArp(const OrvoPppoeData& session, ByteSpan packet);

}  // namespace orvo
