// The cable client's lease against a DHCP server whose answers are lost, late or refused (RFC 2131, sections 4.1 and
// 4.4): the platform's driver sends again on the client's schedule, and a process that ends without a lease begins
// again until a minute has passed.
#include "update/net/cable_client.h"

#include <gtest/gtest.h>

#include "tests/fake/dhcp4.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/fresh_start.h"

namespace orvo::net {
namespace {

constexpr uint64_t kSecond = 1'000'000;  // In microseconds.
constexpr uint64_t kLeaseLimit = 60 * kSecond;

struct Outcome {
  EFI_STATUS status = EFI_NOT_READY;
  Ipv4Lease lease;
};

Outcome RunCableClient() {
  const EFI_HANDLE card = fake::NewDhcp4Card();
  Outcome outcome;
  EXPECT_EQ(fake::Run([&] { outcome.status = Cable_Init(card, outcome.lease); }, 2 * kLeaseLimit / 1000),
            fake::Outcome::Returned);
  return outcome;
}

// The seconds between one message and the next, rounded down.
std::vector<uint64_t> Gaps(const std::vector<uint64_t>& sent) {
  std::vector<uint64_t> gaps;
  for (size_t at = 1; at < sent.size(); ++at) gaps.push_back((sent[at] - sent[at - 1]) / kSecond);
  return gaps;
}

// Four seconds, then twice as long each time, each within a second either way, up to sixteen.
void ExpectBackOff(const std::vector<uint64_t>& gaps) {
  for (size_t at = 0; at < gaps.size(); ++at) {
    const uint64_t nominal = std::min<uint64_t>(4u << at, 16);
    EXPECT_GE(gaps[at], nominal - 1) << "gap " << at;
    EXPECT_LE(gaps[at], nominal + 1) << "gap " << at;
  }
}

// The fates of chosen answers, and how many messages of each phase the card then sent.
struct Exchange {
  const char* what;
  std::map<size_t, fake::Dhcp4Fate> offers, acks;
  size_t discovers, requests;
};

TEST(CableClient, TakesTheLeaseAndTheServersNamedInIt) {
  fake::Dhcp4().replyOptions = {6, 8, 10, 20, 0, 1, 10, 20, 0, 2};
  const Outcome outcome = RunCableClient();
  ASSERT_EQ(outcome.status, EFI_SUCCESS);
  EXPECT_EQ(outcome.lease.station, (Ipv4Address{192, 168, 100, 50}));
  EXPECT_EQ(outcome.lease.mask, (Ipv4Address{255, 255, 255, 0}));
  ASSERT_EQ(outcome.lease.routes.size(), 1u);
  EXPECT_EQ(outcome.lease.routes[0].gateway, (Ipv4Address{192, 168, 100, 1}));
  EXPECT_EQ(outcome.lease.dnsServers, (std::vector<Ipv4Address>{{10, 20, 0, 1}, {10, 20, 0, 2}}));
  EXPECT_EQ(fake::Dhcp4().discovers.size(), 1u);
  EXPECT_EQ(fake::Dhcp4().requests.size(), 1u);
  EXPECT_EQ(fake::Dhcp4().stops, 1u) << "the driver must not go on for a child that is gone";
}

TEST(CableClient, SendsAgainOnItsScheduleWhileAnswersAreLostOrLate) {
  const Exchange cases[] = {
      {"two offers lost", {{0, {.dropped = true}}, {1, {.dropped = true}}}, {}, 3, 1},
      {"four offers lost", {{0, {true}}, {1, {true}}, {2, {true}}, {3, {true}}}, {}, 5, 1},
      {"an ack lost", {}, {{0, {.dropped = true}}}, 1, 2},
      {"three acks lost", {}, {{0, {true}}, {1, {true}}, {2, {true}}}, 1, 4},
      {"an offer late but within its timeout", {{0, {.delayMilliseconds = 2'500}}}, {}, 1, 1},
      {"an offer later than its timeout, the next one lost",
       {{0, {.delayMilliseconds = 6'000}}, {1, {.dropped = true}}},
       {},
       2,
       1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    orvo::test::StartAfresh();
    fake::Dhcp4().offers = each.offers;
    fake::Dhcp4().acks = each.acks;
    EXPECT_EQ(RunCableClient().status, EFI_SUCCESS);
    const fake::Dhcp4Server& server = fake::Dhcp4();
    EXPECT_EQ(server.starts, 1u);
    EXPECT_EQ(server.discovers.size(), each.discovers);
    EXPECT_EQ(server.requests.size(), each.requests);
    ExpectBackOff(Gaps(server.discovers));
    ExpectBackOff(Gaps(server.requests));
  }
}

TEST(CableClient, BeginsAgainAfterAProcessThatEndsWithoutALease) {
  fake::Dhcp4().acks = {{0, {.refused = true}}, {1, {.refused = true}}};
  EXPECT_EQ(RunCableClient().status, EFI_SUCCESS);
  EXPECT_EQ(fake::Dhcp4().starts, 3u);
  EXPECT_EQ(fake::Dhcp4().discovers.size(), 3u);
  EXPECT_EQ(fake::Dhcp4().requests.size(), 3u);
}

// Five unanswered messages take the client's whole minute, so a process that ends in silence is one whose driver gave
// up sooner: the client begins again at once, and the new process backs off from its first interval.
TEST(CableClient, BeginsAgainAfterAProcessThatEndsInSilence) {
  const Exchange cases[] = {
      {"no offer to two discovers", {{0, {.dropped = true}}, {1, {.dropped = true}}}, {}, 3, 1},
      {"no ack to two requests", {}, {{0, {.dropped = true}}, {1, {.dropped = true}}}, 2, 3},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    orvo::test::StartAfresh();
    fake::Dhcp4().mostTries = 2;
    fake::Dhcp4().offers = each.offers;
    fake::Dhcp4().acks = each.acks;
    const uint64_t start = fake::NowMicroseconds();
    const Outcome outcome = RunCableClient();
    EXPECT_EQ(outcome.status, EFI_SUCCESS);
    EXPECT_EQ(outcome.lease.station, (Ipv4Address{192, 168, 100, 50}));
    const fake::Dhcp4Server& server = fake::Dhcp4();
    EXPECT_EQ(server.starts, 2u);
    ASSERT_EQ(server.discovers.size(), each.discovers);
    ASSERT_EQ(server.requests.size(), each.requests);
    // The silent phase sent at 0 and about 4 seconds and ended about 8 seconds later; the next process began then.
    const std::vector<uint64_t>& silent = each.requests > 1 ? server.requests : server.discovers;
    ExpectBackOff(Gaps({silent.begin(), silent.begin() + 2}));
    const uint64_t restart = server.discovers.back() - silent[1];
    EXPECT_GE(restart, 7 * kSecond);
    EXPECT_LE(restart, 9 * kSecond);
    EXPECT_LT(fake::NowMicroseconds() - start, 20 * kSecond);
    EXPECT_EQ(server.stops, 1u);
  }
}

TEST(CableClient, GivesUpAfterAMinuteWithoutALease) {
  fake::Dhcp4().otherOffers = {.dropped = true};
  const uint64_t start = fake::NowMicroseconds();
  EXPECT_EQ(RunCableClient().status, EFI_TIMEOUT);
  const uint64_t took = fake::NowMicroseconds() - start;
  EXPECT_GE(took, kLeaseLimit);
  EXPECT_LT(took, kLeaseLimit + kSecond);
  const fake::Dhcp4Server& server = fake::Dhcp4();
  EXPECT_GE(server.discovers.size(), 5u);
  EXPECT_TRUE(server.requests.empty());
  ExpectBackOff(Gaps({server.discovers.begin(), server.discovers.begin() + 5}));
  EXPECT_EQ(server.stops, 1u);
}

TEST(CableClient, GivesUpWhenEveryRequestIsRefused) {
  fake::Dhcp4().otherAcks = {.refused = true};
  EXPECT_EQ(RunCableClient().status, EFI_TIMEOUT);
  EXPECT_GT(fake::Dhcp4().starts, 10u) << "each refusal begins the process again at once";
  EXPECT_EQ(fake::Dhcp4().discovers.size(), fake::Dhcp4().starts);
}

}  // namespace
}  // namespace orvo::net
