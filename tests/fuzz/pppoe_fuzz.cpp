// Any run of frames from the concentrator. Each is a kind byte, a length byte and that many bytes.
#include "tests/fake/boot_services.h"
#include "update/net/ppp/pppoe_session.h"

using namespace orvo;
using namespace orvo::net;

namespace {

constexpr EthernetAddress kStation{2, 0, 0, 0, 0, 1};
constexpr EthernetAddress kServer{2, 0, 0, 0, 0, 2};
// 14 bytes of Ethernet header and 1500 of payload.
constexpr size_t kMaxEthernetFrame = 1514;

// Sends a frame from the server to the station, with the EtherType that fits the code. The
// comparison gives 0 for a Pado and 1 for the other codes.
void Deliver(PppoeSession& session, PppoeCode code, ByteSpan payload) {
  const EtherType type = code == PppoeCode::SessionData ? EtherType::Session : EtherType::Discovery;
  session.Receive_PPPOE_Frame(BuildPppoeFrame({kStation, kServer, type, code, code != PppoeCode::Pado, payload}));
}

// Takes the session past discovery with a well-formed offer and confirmation, then opens the link,
// so that the fuzzer need not find these bytes itself.
void Grant(PppoeSession& session) {
  Deliver(session, PppoeCode::Pado, Bytes{1, 1, 0, 0, 1, 2, 0, 0, 1, 3, 0, 4, 1, 0, 0, 0});
  Deliver(session, PppoeCode::Pads, Bytes{1, 1, 0, 0, 1, 3, 0, 4, 1, 0, 0, 0});
  session.Link().Open();
}

// Gives the fuzzer the protocol field and the length, so that it can spend its time on the contents.
void DeliverPacket(PppoeSession& session, PppProtocol protocol, ByteSpan bytes) {
  // The first two bytes become the PPP code and identifier. The length counts those, itself and
  // the rest: 6 bytes of input give 2 + 2 + 4 = 8. Remaining() must be read before Rest() takes
  // the bytes.
  ByteReader reader(bytes);
  ByteWriter payload;
  payload.BigU16(static_cast<uint16_t>(protocol)).U16(reader.U16());
  payload.BigU16(static_cast<uint16_t>(4 + reader.Remaining())).Append(reader.Rest());
  Deliver(session, PppoeCode::SessionData, payload.View());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr PppProtocol kProtocols[] = {PppProtocol::Lcp, PppProtocol::Pap, PppProtocol::Chap, PppProtocol::Ipcp};
  constexpr PppoeCode kCodes[] = {PppoeCode::SessionData, PppoeCode::Pado, PppoeCode::Pads, PppoeCode::Padt};
  // Whatever the session answers must fit into one Ethernet frame.
  PppoeSession session(kStation, "", {"user", "secret"}, [](Bytes frame) {
    if (frame.size() > kMaxEthernetFrame) __builtin_trap();
  });
  session.StartDiscovery();
  // The reads in the body advance the reader, so the loop needs no step of its own.
  for (ByteReader reader({data, size}); !reader.AtEnd();) {
    const uint8_t kind = reader.U8();
    const ByteSpan bytes = reader.Take(reader.U8());
    // The quotient chooses the action and the remainder its protocol or code: kind 6 gives 1 and
    // 2, which delivers a Pads.
    switch (kind / 4 % 5) {
      case 0: DeliverPacket(session, kProtocols[kind % 4], bytes); break;
      case 1: Deliver(session, kCodes[kind % 4], bytes); break;
      case 2: session.Receive_PPPOE_Frame(bytes); break;
      case 3: session.Tick(); break;
      default: Grant(session);
    }
  }
  fake::Platform().debugLog.clear();
  return 0;
}
