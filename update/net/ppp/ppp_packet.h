// PPP control packets and their options (RFC 1661, sections 5 and 6).
#pragma once

#include <functional>

#include "base/bytes.h"
#include "update/net/retry_timer.h"

namespace orvo::net {

inline constexpr uint16_t kPppoeMru = 1492;  // An Ethernet payload less the PPPoE header and the protocol field.

enum class PppProtocol : uint16_t { Ip = 0x0021, Ipcp = 0x8021, Lcp = 0xC021, Pap = 0xC023, Chap = 0xC223 };

enum class PppCode : uint8_t {
  ConfigureRequest = 1,
  ConfigureAck,
  ConfigureNak,
  ConfigureReject,
  TerminateRequest,
  TerminateAck,
  CodeReject,
  ProtocolReject,
  EchoRequest,
  EchoReply,
  DiscardRequest,

  PapRequest = 1,
  PapAck,
  PapNak,

  ChapChallenge = 1,
  ChapResponse,
  ChapSuccess,
  ChapFailure,
};

struct PppPacket {
  PppCode code;
  uint8_t identifier;
  ByteSpan data;
  ByteSpan whole;
};

struct PppOption {
  uint8_t type;
  ByteSpan value;
  ByteSpan whole;
};

using PppOptions = std::vector<PppOption>;

// Nothing when a length is too small or reaches past the bytes.
std::optional<PppPacket> ParsePppPacket(ByteSpan bytes);
std::optional<PppOptions> ParsePppOptions(ByteSpan data);

void AppendOption(ByteWriter& options, uint8_t type, ByteSpan value);

// Builds packets and numbers our requests.
class PppSender {
 public:
  using Output = std::function<void(PppProtocol, ByteSpan packet)>;

  explicit PppSender(Output output) : output_(std::move(output)) {}

  // Data that would not fit the link is cut off, as RFC 1661 asks for rejected packets.
  void Send(PppProtocol protocol, PppCode code, uint8_t identifier, ByteSpan data);

  // Sends under the next identifier, which it returns.
  uint8_t Request(PppProtocol protocol, PppCode code, ByteSpan data);

 private:
  Output output_;
  uint8_t lastIdentifier_ = 0;
};

// The restart timer and counter of RFC 1661, section 4.6, at their defaults of three seconds and ten requests, in the
// PPPoE timer's half-second ticks.
inline constexpr RetryPolicy kPppRestart{.firstInterval = 6, .maxInterval = 6, .maxAttempts = 10};

}  // namespace orvo::net
