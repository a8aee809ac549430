// The panels of the online update, with a connection that only records what it is asked for.
#include "update/online/online_panels.h"

#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

constexpr Point kRightButton{706, 535};

std::optional<ConnectionSettings> gRequested;

class OnlinePanelsTest : public testing::Test {
 protected:
  void SetUp() override {
    gRequested.reset();
    OpenSetup();
    RunInsideSetup([] {
      BuildOnlineUpdatePage({[](const ConnectionSettings& settings) { gRequested = settings; }, [] {}});
    });
  }
};

TEST_F(OnlinePanelsTest, AButtonIsTakenOnItsSecondPressOrWithNext) {
  Click(u"Next");
  Click(u"PPPoE");
  Click(u"DHCP");
  EXPECT_TRUE(Shows(u"Please select the Internet connection type."));
  EXPECT_FALSE(gRequested);
  Click(u"Next");
  ASSERT_TRUE(gRequested);
  EXPECT_EQ(gRequested->type, ConnectionType::Dhcp);
}

TEST_F(OnlinePanelsTest, OctetsAreKeptWithinTheirLimits) {
  Click(u"Fixed IP");
  Click(u"Fixed IP");
  ASSERT_TRUE(Shows(u"Please enter the following addresses:"));
  for (const StringView octet :
       {u"250", u"1", u"2", u"300", u"300", u"255", u"255", u"0", u"224", u"0", u"0", u"1", u"10", u"0", u"0", u"53"}) {
    TypeText(octet);
    Tab();
  }
  Click(kRightButton);
  ASSERT_TRUE(gRequested);
  EXPECT_EQ(gRequested->type, ConnectionType::FixedIp);
  const FixedAddresses& fixed = gRequested->fixed;
  EXPECT_EQ(fixed.station, (net::Ipv4Address{223, 1, 2, 255}));
  EXPECT_EQ(fixed.mask, (net::Ipv4Address{255, 255, 255, 0}));
  EXPECT_EQ(fixed.gateway, (net::Ipv4Address{223, 0, 0, 1}));
  EXPECT_EQ(fixed.dnsServer, (net::Ipv4Address{10, 0, 0, 53}));
}

TEST_F(OnlinePanelsTest, TheLoginHoldsWhatPppCarries) {
  Click(u"PPPoE");
  Click(u"PPPoE");
  ASSERT_TRUE(Shows(u"Please enter your PPPoE account and password"));
  TypeText(u"a.rather.long.name@provider.example");
  Tab();
  TypeText(u"secret");
  Click(kRightButton);
  ASSERT_TRUE(gRequested);
  EXPECT_EQ(gRequested->type, ConnectionType::Pppoe);
  EXPECT_STREQ(gRequested->account.Login_Name, "a.rather.long.name@provider.exam");
  EXPECT_STREQ(gRequested->account.Login_Password, "secret");
}

}  // namespace
}  // namespace orvo::test
