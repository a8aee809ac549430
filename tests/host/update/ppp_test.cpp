// The PPPoE client against a scripted concentrator: what real servers do not do on request.
#include <gtest/gtest.h>

#include <deque>

#include "tests/fake/firmware.h"
#include "update/net/ppp/pppoe_session.h"

namespace orvo::net {
namespace {

using enum PppCode;
using enum PppProtocol;

constexpr EthernetAddress kStation{2, 0, 0, 0, 0, 1};
constexpr EthernetAddress kServer{2, 0, 0, 0, 0, 2};
constexpr EthernetAddress kStranger{2, 0, 0, 0, 0, 3};
constexpr uint16_t kSessionId = 0x1234;
constexpr size_t kFrameHeaderSize = 20;
constexpr int kTicksPerRestart = 6;

struct Sent {
  PppProtocol protocol;
  PppCode code;
  uint8_t identifier;
  Bytes data;
};

class Pppoe : public testing::Test {
 protected:
  void Deliver(PppoeCode code, uint16_t sessionId, ByteSpan payload, EthernetAddress from = kServer) {
    const EtherType type = code == PppoeCode::SessionData ? EtherType::Session : EtherType::Discovery;
    session_.Receive_PPPOE_Frame(BuildPppoeFrame({kStation, from, type, code, sessionId, payload}));
  }

  void Deliver(PppProtocol protocol, PppCode code, uint8_t identifier, const Bytes& data = {}) {
    ByteWriter payload;
    payload.BigU16(static_cast<uint16_t>(protocol)).Write(code).U8(identifier).BigU16(4 + data.size()).Append(data);
    Deliver(PppoeCode::SessionData, kSessionId, payload.View());
  }

  static Bytes Tags(uint32_t hostUniq, AsciiView service = "BIOS", const Bytes& relaySessionId = {}) {
    ByteWriter tags;
    AppendTag(tags, PppoeTag::AcName, Bytes{'A'});
    AppendTag(tags, PppoeTag::AcCookie, Bytes{0xC0, 0x0C});
    AppendTag(tags, PppoeTag::ServiceName, ElementBytes(service));
    AppendTag(tags, PppoeTag::HostUniq, AsBytes(hostUniq));
    if (!relaySessionId.empty()) AppendTag(tags, PppoeTag::RelaySessionId, relaySessionId);
    return tags.Finish();
  }

  struct SentDiscovery {
    PppoeCode code;
    uint16_t sessionId;
    EthernetAddress destination;
    std::optional<uint32_t> hostUniq;
    Bytes relaySessionId;
  };

  SentDiscovery TakeDiscovery() {
    const Bytes bytes = TakeFrame();
    const PppoeFrame frame = ParsePppoeFrame(bytes).value();
    EXPECT_EQ(frame.etherType, EtherType::Discovery);
    const DiscoveryTags tags = ParseDiscoveryTags(frame.payload).value();
    return {frame.code, frame.sessionId, frame.destination, tags.hostUniq,
            tags.relaySessionId ? ToBytes(*tags.relaySessionId) : Bytes{}};
  }

  Bytes TakeFrame() {
    Bytes frame = frames_.at(0);
    frames_.pop_front();
    return frame;
  }

  Sent Take(PppProtocol protocol, PppCode code) {
    const Bytes frame = TakeFrame();
    ByteReader reader(ByteSpan(frame).subspan(kFrameHeaderSize));
    EXPECT_EQ(PppProtocol{reader.BigU16()}, protocol);
    const PppPacket packet = ParsePppPacket(reader.Rest()).value();
    EXPECT_EQ(packet.code, code);
    return {protocol, code, packet.identifier, ToBytes(packet.data)};
  }

  void Tick(int count) {
    while (count-- > 0) session_.Tick();
  }

  // Leaves our first LCP request waiting.
  void Discover() {
    session_.StartDiscovery();
    Deliver(PppoeCode::Pado, 0, Tags(1));
    Deliver(PppoeCode::Pads, kSessionId, Tags(1));
    frames_.clear();
    session_.Link().Open();
  }

  void Accept(const Sent& request, const Bytes& peerOptions) {
    Deliver(request.protocol, ConfigureRequest, 7, peerOptions);
    EXPECT_EQ(Take(request.protocol, ConfigureAck).data, peerOptions);
    Deliver(request.protocol, ConfigureAck, request.identifier, request.data);
  }

  void OpenLcp(const Bytes& peerOptions = {}) {
    Discover();
    Accept(Take(Lcp, ConfigureRequest), peerOptions);
  }

  std::deque<Bytes> frames_;
  PppoeSession session_{kStation, "BIOS", {"user", "secret"}, [this](Bytes frame) { frames_.push_back(frame); }};
};

// RFC 2516 section 5: each request waits twice as long as the one before, first for "BIOS", then for any service
// (an empty Service-Name, section 5.1); then discovery gives up. One Host-Uniq serves the whole discovery.
TEST_F(Pppoe, DiscoveryBacksOffAsksForAnyServiceAndGivesUp) {
  session_.StartDiscovery();
  const Bytes first = frames_.front();
  EXPECT_EQ(Bytes(first.begin() + 12, first.end()),
            (Bytes{0x88, 0x63, 0x11, 9, 0, 0, 0, 16, 1, 1, 0, 4, 'B', 'I', 'O', 'S', 1, 3, 0, 4, 1, 0, 0, 0}));
  Bytes cut = Tags(1);
  cut.pop_back();
  for (const Bytes& tags : {Tags(9), Tags(1, "other"), cut, Bytes{}}) Deliver(PppoeCode::Pado, 0, tags);
  std::vector<int> sentAt;
  for (int tick = 1; tick < 28; ++tick) {
    const size_t before = frames_.size();
    Tick(1);
    if (frames_.size() > before) sentAt.push_back(tick);
  }
  // In half seconds: 1, 2 and 4 seconds apart for each service.
  EXPECT_EQ(sentAt, (std::vector<int>{2, 6, 14, 16, 20}));
  EXPECT_EQ(session_.Failure(), LinkFailure::None);
  Tick(1);
  EXPECT_EQ(session_.Failure(), LinkFailure::Discovery);
  ASSERT_EQ(frames_.size(), 6u);
  for (size_t request = 0; request < frames_.size(); ++request) {
    const PppoeFrame frame = ParsePppoeFrame(frames_[request]).value();
    const DiscoveryTags tags = ParseDiscoveryTags(frame.payload).value();
    EXPECT_EQ(tags.serviceNames, std::vector<AsciiView>{request < 3 ? "BIOS" : ""});
    EXPECT_EQ(tags.hostUniq, 1u);
  }
  EXPECT_NE(fake::Platform().debugLog.find("no offer for the service BIOS, asking for any service"), Ascii::npos);
}

// A provider's concentrator that offers its own services only, and answers the request for any of them.
TEST_F(Pppoe, AnyServiceTakesTheOneOffered) {
  session_.StartDiscovery();
  Tick(14);
  frames_.clear();
  Deliver(PppoeCode::Pado, 0, Tags(1, "internet"));
  const PppoeFrame padr = ParsePppoeFrame(frames_.at(0)).value();
  EXPECT_EQ(padr.code, PppoeCode::Padr);
  EXPECT_EQ(ParseDiscoveryTags(padr.payload).value().serviceNames, std::vector<AsciiView>{"internet"});
  Deliver(PppoeCode::Pads, kSessionId, Tags(1, "internet"));
  EXPECT_EQ(session_.State(), PPPOEState::Session);
  EXPECT_EQ(session_.Failure(), LinkFailure::None);
  EXPECT_NE(fake::Platform().debugLog.find("PPPOE any service asked for, taking \"internet\" as offered"), Ascii::npos);
}

TEST_F(Pppoe, OnlyTheChosenConcentratorGrantsOrEndsTheSession) {
  session_.StartDiscovery();
  Deliver(PppoeCode::Pado, 0, Tags(1));
  EXPECT_EQ(ToBytes(ByteSpan(frames_.back()).last(6)), (Bytes{1, 4, 0, 2, 0xC0, 0x0C}));
  Deliver(PppoeCode::Pads, 1, Tags(1), kStranger);
  EXPECT_EQ(session_.State(), PPPOEState::PadrSent);
  Deliver(PppoeCode::Pads, kSessionId, Tags(1));
  Deliver(PppoeCode::Padt, kSessionId, {}, kStranger);
  Deliver(PppoeCode::Padt, kSessionId + 1, {});
  EXPECT_EQ(session_.State(), PPPOEState::Session);
  Deliver(PppoeCode::Padt, kSessionId, {});
  EXPECT_NE(session_.Failure(), LinkFailure::None);
}

// A concentrator that answers after our first repeat, and a repeated PADR that crosses the grant.
TEST_F(Pppoe, LateAnswersAreStillOursAndASecondGrantIsEnded) {
  session_.StartDiscovery();
  Tick(6);
  Deliver(PppoeCode::Pado, 0, Tags(1, "BIOS", {'r', 1}));
  Tick(2);
  for (int request = 0; request < 5; ++request) {
    const SentDiscovery sent = TakeDiscovery();
    EXPECT_EQ(sent.code, request < 3 ? PppoeCode::Padi : PppoeCode::Padr);
    EXPECT_EQ(sent.hostUniq, 1u);
    EXPECT_EQ(sent.relaySessionId, request < 3 ? Bytes{} : (Bytes{'r', 1}));
  }
  Deliver(PppoeCode::Pads, kSessionId, Tags(1, "BIOS", {'r', 2}));
  Deliver(PppoeCode::Pads, kSessionId, Tags(1));  // The same grant again: nothing to end.
  Deliver(PppoeCode::Pads, kSessionId + 1, Tags(1, "BIOS", {'r', 3}));
  EXPECT_EQ(session_.State(), PPPOEState::Session);
  EXPECT_EQ(session_.Address().sessionId, kSessionId);
  const SentDiscovery orphan = TakeDiscovery();
  EXPECT_EQ(orphan.code, PppoeCode::Padt);
  EXPECT_EQ(orphan.sessionId, kSessionId + 1);
  EXPECT_EQ(orphan.destination, kServer);
  EXPECT_EQ(orphan.relaySessionId, (Bytes{'r', 3}));
  EXPECT_TRUE(frames_.empty());

  session_.PPPOETerminate();
  const SentDiscovery abandoned = TakeDiscovery();
  EXPECT_EQ(abandoned.code, PppoeCode::Padt);
  EXPECT_EQ(abandoned.sessionId, kSessionId);
  EXPECT_EQ(abandoned.relaySessionId, (Bytes{'r', 2}));
}

// An offer for an abandoned discovery is not taken, and a grant for it is ended.
TEST_F(Pppoe, AnswersToAnEarlierDiscoveryAreNotTakenAndItsGrantsEnded) {
  session_.StartDiscovery();
  Tick(28);
  EXPECT_EQ(session_.Failure(), LinkFailure::Discovery);
  session_.StartDiscovery();
  frames_.clear();
  Deliver(PppoeCode::Pado, 0, Tags(1));
  EXPECT_TRUE(frames_.empty());
  Deliver(PppoeCode::Pado, 0, Tags(2));
  EXPECT_EQ(TakeDiscovery().hostUniq, 2u);
  Deliver(PppoeCode::Pads, kSessionId, Tags(1));
  EXPECT_EQ(session_.State(), PPPOEState::PadrSent);
  const SentDiscovery ended = TakeDiscovery();
  EXPECT_EQ(std::tuple(ended.code, ended.sessionId, ended.destination),
            std::tuple(PppoeCode::Padt, kSessionId, kServer));
  Deliver(PppoeCode::Pads, kSessionId, Tags(3));  // Not a value that we sent.
  EXPECT_TRUE(frames_.empty());
}

// Whenever a grant comes that we do not use, the session is ended: after the PADRs were given up, after the client
// stopped, and at the client that replaces it on the card, which goes on counting the Host-Uniq.
TEST_F(Pppoe, GrantsAfterGivingUpAreEnded) {
  session_.StartDiscovery();
  Deliver(PppoeCode::Pado, 0, Tags(1));
  Tick(14);
  EXPECT_EQ(session_.Failure(), LinkFailure::Discovery);
  frames_.clear();
  const uint16_t late[] = {kSessionId + 1, kSessionId + 2};
  for (const uint16_t sessionId : late) {
    Deliver(PppoeCode::Pads, sessionId, Tags(1), sessionId == late[0] ? kServer : kStranger);
    const SentDiscovery ended = TakeDiscovery();
    EXPECT_EQ(std::tuple(ended.code, ended.sessionId), std::tuple(PppoeCode::Padt, sessionId));
    EXPECT_EQ(ended.destination, sessionId == late[0] ? kServer : kStranger);
  }

  std::deque<Bytes> sent;
  PppoeSession next{
      kStation, "BIOS", {"user", "secret"}, [&](Bytes frame) { sent.push_back(frame); }, session_.HostUniq()};
  next.StartDiscovery();
  EXPECT_EQ(ParseDiscoveryTags(ParsePppoeFrame(sent.at(0)).value().payload).value().hostUniq, 2u);
  next.Receive_PPPOE_Frame(BuildPppoeFrame({kStation, kServer, EtherType::Discovery, PppoeCode::Pads, 9, Tags(1)}));
  ASSERT_EQ(sent.size(), 2u);
  const PppoeFrame ended = ParsePppoeFrame(sent.back()).value();
  EXPECT_EQ(std::tuple(ended.code, ended.sessionId), std::tuple(PppoeCode::Padt, uint16_t{9}));
  EXPECT_EQ(next.State(), PPPOEState::PadiSent);
}

TEST_F(Pppoe, ALostRequestIsRepeatedAndASilentPeerFails) {
  Discover();
  const Sent lost = Take(Lcp, ConfigureRequest);
  EXPECT_EQ(lost.identifier, 1);
  Tick(kTicksPerRestart);
  Accept(Take(Lcp, ConfigureRequest), {});
  Deliver(Lcp, ConfigureAck, lost.identifier, lost.data);  // Late, and no reason to start over.
  Tick(10 * kTicksPerRestart - 1);
  EXPECT_EQ(session_.Failure(), LinkFailure::None);
  EXPECT_EQ(frames_.size(), 10u);
  Tick(1);
  EXPECT_EQ(session_.Failure(), LinkFailure::Ipcp);
}

TEST_F(Pppoe, AnswersThePeersOptions) {
  Discover();
  frames_.clear();
  const std::tuple<Bytes, PppCode, Bytes> cases[] = {
      {{3, 5, 0xC2, 0x23, 0x81}, ConfigureNak, {3, 5, 0xC2, 0x23, 5}},
      {{3, 4, 0xC2, 0x27}, ConfigureNak, {3, 4, 0xC0, 0x23}},
      {{1, 4, 5, 0xD4, 4, 4, 0xC0, 0x25}, ConfigureReject, {4, 4, 0xC0, 0x25}},
  };
  for (const auto& [options, code, answer] : cases) {
    Deliver(Lcp, ConfigureRequest, 9, options);
    EXPECT_EQ(Take(Lcp, code).data, answer);
  }
  for (const Bytes& malformed : {Bytes{1, 0}, Bytes{1, 1, 1}, Bytes{1, 9, 0}})
    Deliver(Lcp, ConfigureRequest, 9, malformed);
  Deliver(Lcp, EchoRequest, 9, {1, 2});
  EXPECT_TRUE(frames_.empty());
}

TEST_F(Pppoe, AsksAgainWithTheOptionsAdjusted) {
  Discover();
  Deliver(Lcp, ConfigureReject, Take(Lcp, ConfigureRequest).identifier, {5, 6, 0, 0, 0, 0});
  Deliver(Lcp, ConfigureNak, Take(Lcp, ConfigureRequest).identifier, {1, 4, 5, 0x78});
  const Sent lcp = Take(Lcp, ConfigureRequest);
  EXPECT_EQ(lcp.data, (Bytes{1, 4, 5, 0x78}));
  Accept(lcp, {});

  Deliver(Ipcp, ConfigureReject, Take(Ipcp, ConfigureRequest).identifier, {131, 6, 0, 0, 0, 0});
  const Bytes offer{3, 6, 10, 0, 0, 2, 129, 6, 10, 0, 0, 53};
  Deliver(Ipcp, ConfigureNak, Take(Ipcp, ConfigureRequest).identifier, offer);
  const Sent ipcp = Take(Ipcp, ConfigureRequest);
  EXPECT_EQ(ipcp.data, offer);
  Accept(ipcp, {3, 6, 10, 0, 0, 1});
  EXPECT_TRUE(session_.Link().IsOpened());
  EXPECT_EQ(session_.Link().Addresses().LocalAddress(), (Ipv4Address{10, 0, 0, 2}));
}

TEST_F(Pppoe, ChapAnswersEveryChallengeAndStaysOpen) {
  OpenLcp({3, 5, 0xC2, 0x23, 5});
  Deliver(Chap, ChapChallenge, 1, {9, 1, 2});
  EXPECT_TRUE(frames_.empty());
  for (int round = 0; round < 2; ++round) {
    Deliver(Chap, ChapChallenge, 'i', {3, 'a', 'b', 'c', 'A', 'C'});
    // The MD5 digest of "isecretabc".
    EXPECT_EQ(Take(Chap, ChapResponse).data, (Bytes{16,   0x80, 0xFF, 0xB4, 0x0F, 0x41, 0x82, 0x57, 0x4A, 0x65, 0xF7,
                                                    0xB1, 0x20, 0xDB, 0x11, 0x03, 0x3C, 'u',  's',  'e',  'r'}));
    Deliver(Chap, ChapSuccess, 'i');
    if (round == 0) Accept(Take(Ipcp, ConfigureRequest), {});
    EXPECT_TRUE(session_.Link().IsOpened());
  }
}

TEST_F(Pppoe, PapIsRepeatedAndItsPasswordIsNotLogged) {
  OpenLcp({3, 4, 0xC0, 0x23});
  Tick(kTicksPerRestart);
  const Bytes login{4, 'u', 's', 'e', 'r', 6, 's', 'e', 'c', 'r', 'e', 't'};
  EXPECT_EQ(Take(Pap, PapRequest).data, login);
  Deliver(Pap, PapNak, Take(Pap, PapRequest).identifier);
  EXPECT_EQ(session_.Failure(), LinkFailure::Pap);
  for (const char* form : {"secret", "73 65 63"}) EXPECT_EQ(fake::Platform().debugLog.find(form), Ascii::npos);
}

TEST_F(Pppoe, AnOpenLinkEchoesRejectsAndTerminates) {
  OpenLcp();
  frames_.clear();
  Deliver(Lcp, EchoRequest, 5, {0, 0, 0, 0, 'x'});
  EXPECT_EQ(Take(Lcp, EchoReply).data.back(), 'x');
  Deliver(PppoeCode::SessionData, kSessionId, Bytes{0x80, 0xFD, 1, 6, 0xFF, 0xFF});
  EXPECT_EQ(Take(Lcp, ProtocolReject).data, (Bytes{0x80, 0xFD, 1, 6, 0xFF, 0xFF}));
  Deliver(Lcp, TerminateRequest, 8);
  Take(Lcp, TerminateAck);
  EXPECT_EQ(session_.Failure(), LinkFailure::Lcp);
}

}  // namespace
}  // namespace orvo::net
