// What a DHCP server's reply names as resolvers, and the order in which the client asks them.
#include <gtest/gtest.h>

#include "update/net/dhcp_message.h"
#include "update/net/dns/dns_client.h"

namespace orvo::net {
namespace {

constexpr Ipv4Address kFirst{10, 20, 0, 1};
constexpr Ipv4Address kSecond{10, 20, 0, 2};
constexpr Ipv4Address kFallback{192, 0, 2, 53};

Bytes Reply(const Bytes& options) {
  ByteWriter message;
  message.U8(2).U8(1).U8(6).Zeros(233);  // A reply's fixed header, which is not looked at.
  return message.Append(Bytes{99, 130, 83, 99}).Append(options).Finish();
}

TEST(Lease, NameServersComeInTheServersOrderFromEveryPartOfTheOption) {
  const Bytes dnsmasq{53, 1, 5, 54, 4, 10, 20, 0, 1, 1, 4, 255, 255, 255, 0, 6, 4, 10, 20, 0, 1, 255};
  EXPECT_EQ(ParseDnsServers(Reply(dnsmasq)), (std::vector<Ipv4Address>{kFirst}));
  // Pads, a second part (RFC 3396), and no answer from an address that is none.
  const Bytes split{0, 0, 6, 8,  10, 20, 0, 2, 0, 0,   0, 0, 3, 4, 1, 1, 1,
                    1, 6, 6, 10, 20, 0,  1, 9, 9, 255, 6, 4, 7, 7, 7, 7};
  EXPECT_EQ(ParseDnsServers(Reply(split)), (std::vector<Ipv4Address>{kSecond, kFirst}));

  const Bytes whole = Reply(dnsmasq);
  for (size_t size = 0; size < 240; ++size) EXPECT_TRUE(ParseDnsServers(ByteSpan(whole).first(size)).empty());
  Bytes noCookie = whole;
  noCookie[236] = 0;
  EXPECT_TRUE(ParseDnsServers(noCookie).empty());
  EXPECT_TRUE(ParseDnsServers(Reply({6, 9, 10, 20, 0, 1})).empty()) << "an option that runs past the end";
}

TEST(Lease, NamedResolversComeFirstAndEachIsAskedAtLeastOnce) {
  const std::tuple<std::vector<Ipv4Address>, size_t, std::vector<Ipv4Address>> cases[] = {
      {{}, 3, {kFallback, kFallback, kFallback}},
      {{kNoAddress, kFirst}, 3, {kFirst, kFallback, kFirst}},
      {{kFirst, kSecond, kFirst}, 2, {kFirst, kSecond, kFallback}},
      {{kFallback, kSecond}, 3, {kFallback, kSecond, kFallback}},
  };
  for (const auto& [named, tries, expected] : cases) EXPECT_EQ(ResolverOrder(named, kFallback, tries), expected);
}

}  // namespace
}  // namespace orvo::net
