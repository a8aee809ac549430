// PPPoE frames and the tags of the discovery stage (RFC 2516).
#pragma once

#include "base/bytes.h"
#include "uefi/board/pppoe_data.h"

namespace orvo::net {

inline constexpr EthernetAddress kBroadcast{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr size_t kEthernetHeaderSize = 14;
inline constexpr uint8_t kPppoeVersionType = 0x11;

enum class EtherType : uint16_t { Discovery = 0x8863, Session = 0x8864 };
enum class PppoeCode : uint8_t { SessionData = 0x00, Pado = 0x07, Padi = 0x09, Padr = 0x19, Pads = 0x65, Padt = 0xA7 };

enum class PppoeTag : uint16_t {
  EndOfList = 0x0000,
  ServiceName = 0x0101,
  AcName = 0x0102,
  HostUniq = 0x0103,
  AcCookie = 0x0104,
  RelaySessionId = 0x0110,
  ServiceNameError = 0x0201,
  AcSystemError = 0x0202,
  GenericError = 0x0203,
};

struct PppoeFrame {
  EthernetAddress destination{};
  EthernetAddress source{};
  EtherType etherType = EtherType::Discovery;
  PppoeCode code = PppoeCode::SessionData;
  uint16_t sessionId = 0;
  ByteSpan payload;
};

// From and to a whole Ethernet frame.
std::optional<PppoeFrame> ParsePppoeFrame(ByteSpan bytes);
Bytes BuildPppoeFrame(const PppoeFrame& frame);

// Of a repeated tag the last one counts, but an offer may name several services.
struct DiscoveryTags {
  std::vector<AsciiView> serviceNames;
  std::optional<ByteSpan> acName;
  std::optional<ByteSpan> acCookie;
  std::optional<ByteSpan> relaySessionId;  // A relay's own, which the answer must carry back unchanged.
  std::optional<uint32_t> hostUniq;
  const char* error = nullptr;
};

std::optional<DiscoveryTags> ParseDiscoveryTags(ByteSpan payload);

// False, and nothing added, when the frame has no room for it.
bool AppendTag(ByteWriter& payload, PppoeTag type, ByteSpan value);

}  // namespace orvo::net
