#include "update/net/ppp/ppp_packet.h"

#include <algorithm>

namespace orvo::net {
namespace {

constexpr size_t kPacketHeaderSize = 4;
constexpr size_t kOptionHeaderSize = 2;

}  // namespace

std::optional<PppPacket> ParsePppPacket(ByteSpan bytes) {
  ByteReader reader(bytes);
  const auto code = reader.Read<PppCode>();
  const uint8_t identifier = reader.U8();
  const uint16_t length = reader.BigU16();
  if (length < kPacketHeaderSize || length > bytes.size()) return std::nullopt;
  return PppPacket{code, identifier, reader.Take(length - kPacketHeaderSize), bytes.first(length)};
}

std::optional<PppOptions> ParsePppOptions(ByteSpan data) {
  PppOptions options;
  for (ByteReader reader(data); !reader.AtEnd();) {
    const ByteSpan whole = reader.Take(LoadAt<uint8_t>(reader.Rest(), 1).value_or(0));
    if (whole.size() < kOptionHeaderSize) return std::nullopt;
    options.push_back({whole[0], whole.subspan(kOptionHeaderSize), whole});
  }
  return options;
}

void AppendOption(ByteWriter& options, uint8_t type, ByteSpan value) {
  options.U8(type).U8(static_cast<uint8_t>(kOptionHeaderSize + value.size())).Append(value);
}

void PppSender::Send(PppProtocol protocol, PppCode code, uint8_t identifier, ByteSpan data) {
  data = data.first(std::min(data.size(), kPppoeMru - kPacketHeaderSize));
  ByteWriter packet;
  packet.Write(code).U8(identifier).BigU16(static_cast<uint16_t>(kPacketHeaderSize + data.size())).Append(data);
  output_(protocol, packet.View());
  SecureWipe(packet.View());  // It may have held the password.
}

uint8_t PppSender::Request(PppProtocol protocol, PppCode code, ByteSpan data) {
  Send(protocol, code, ++lastIdentifier_, data);
  return lastIdentifier_;
}

}  // namespace orvo::net
