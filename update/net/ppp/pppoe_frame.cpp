#include "update/net/ppp/pppoe_frame.h"

#include "base/debug.h"

namespace orvo::net {
namespace {

constexpr size_t kTagHeaderSize = 4;
constexpr size_t kMaxDiscoveryPayload = 1484;  // Leaves a relay agent room for its own tag.

}  // namespace

std::optional<PppoeFrame> ParsePppoeFrame(ByteSpan bytes) {
  ByteReader reader(bytes);
  PppoeFrame frame{reader.Read<EthernetAddress>(), reader.Read<EthernetAddress>(), EtherType{reader.BigU16()}};
  const uint8_t versionType = reader.U8();
  frame.code = reader.Read<PppoeCode>();
  frame.sessionId = reader.BigU16();
  const uint16_t length = reader.BigU16();
  frame.payload = reader.Take(length);
  if (!reader.Ok()) {
    DebugPrint("Wrong Length: %d\n", length);
    return std::nullopt;
  }
  if (versionType != kPppoeVersionType) {
    DebugPrint("Wrong Type: 0x%x\nPacket is Invalid\n", versionType);
    return std::nullopt;
  }
  return frame;
}

Bytes BuildPppoeFrame(const PppoeFrame& frame) {
  ByteWriter writer;
  writer.Write(frame.destination).Write(frame.source).BigU16(static_cast<uint16_t>(frame.etherType));
  writer.U8(kPppoeVersionType).Write(frame.code).BigU16(frame.sessionId);
  return writer.BigU16(static_cast<uint16_t>(frame.payload.size())).Append(frame.payload).Finish();
}

std::optional<DiscoveryTags> ParseDiscoveryTags(ByteSpan payload) {
  DiscoveryTags tags;
  for (ByteReader reader(payload); !reader.AtEnd();) {
    const PppoeTag type{reader.BigU16()};
    const ByteSpan value = reader.Take(reader.BigU16());
    if (!reader.Ok() || (type == PppoeTag::EndOfList && !value.empty())) {
      DebugPrint("Tags is Invalid\n");
      return std::nullopt;
    }
    if (type == PppoeTag::HostUniq && value.size() != sizeof(uint32_t)) {
      DebugPrint("Host-Uniq tag has wrong length: %x\n", value.size());
      return std::nullopt;
    }
    switch (type) {
      case PppoeTag::EndOfList: return tags;
      case PppoeTag::ServiceName: tags.serviceNames.push_back(AsAscii(value)); break;
      case PppoeTag::AcName: tags.acName = value; break;
      case PppoeTag::AcCookie: tags.acCookie = value; break;
      case PppoeTag::RelaySessionId: tags.relaySessionId = value; break;
      case PppoeTag::HostUniq: tags.hostUniq = LoadAt<uint32_t>(value); break;
      case PppoeTag::ServiceNameError: tags.error = "Service-Name-Error"; break;
      case PppoeTag::AcSystemError: tags.error = "AC-System-Error"; break;
      case PppoeTag::GenericError: tags.error = "Generic-Error"; break;
    }
  }
  return tags;
}

bool AppendTag(ByteWriter& payload, PppoeTag type, ByteSpan value) {
  if (payload.Size() + kTagHeaderSize + value.size() > kMaxDiscoveryPayload) return false;
  payload.BigU16(static_cast<uint16_t>(type)).BigU16(static_cast<uint16_t>(value.size())).Append(value);
  return true;
}

}  // namespace orvo::net
