// The read-outs beside the timing and voltage rows.
#include "pages/board/indicators.h"

#include <gtest/gtest.h>

#include <map>

#include "base/protocols.h"
#include "tests/fake/firmware.h"
#include "uefi/board/board_providers.h"
#include "uefi/board/chipset.h"

namespace orvo::test {
namespace {

// Checks the read-outs for timing and voltage rows against simulated memory controllers.
// ReadControllers answers register reads from the maps below, using the index or controller number
// that the code under test wrote last. Those writes are declined by the installed protocol and
// land in the fake processor's registers, where Written finds them. The three globals are shared
// by all tests, so SetUp clears them.
uint8_t gKind = 0;
std::map<uint64_t, uint32_t> gNetwork;  // By network address.
std::map<uint64_t, uint32_t> gDct[2];   // By register offset.

uint64_t& Written(uint64_t address) { return fake::Cpu().registers[{HardwareSpace::Memory, address}]; }

bool EFIAPI ReadControllers(HardwareSpace, uint64_t address, size_t, uint64_t* value) {
  // Declining this read sends the reader to the fake processor's register, which holds the
  // selection really written. A register absent from the maps reads as 0.
  if (address == dct::kSelect) return false;
  *value = address == umc::kNetworkData ? gNetwork[Written(umc::kNetworkIndex)]
                                        : gDct[Written(dct::kSelect) & 1][address - dct::kController.Register(0)];
  return true;
}

class Indicators : public testing::Test {
 protected:
  void SetUp() override {
    gKind = 0;
    gNetwork.clear();
    for (auto& controller : gDct) controller.clear();
    InstallOnNewHandle(access_);
    InstallOnNewHandle(controller_);
  }

  // Shows both channels with a bar between them; a channel without a value leaves its side empty.
  static String Channels(uint16_t token) {
    if (QueryBoardItem(token) != kChannelBIndicator) return u"none";
    return FormatBoardItemValue(token, kChannelAIndicator) + u"|" + FormatBoardItemValue(token, kChannelBIndicator);
  }

  HardwareAccessProtocol access_ = {ReadControllers,
                                    [](HardwareSpace, uint64_t, size_t, uint64_t) EFIAPI { return false; }};
  // Reports the kind that the test has set, with which the code under test tells the boards apart.
  BoardControllerProtocol controller_ = {nullptr, [](BoardControllerProtocol*, uint16_t, uint8_t* value) EFIAPI {
                                           *value = gKind;
                                           return EFI_SUCCESS;
                                         }};
};

TEST_F(Indicators, TheKindDecidesWhichControllerIsChannelA) {
  // The second value holds 0x16 = 22 in its low byte and 0x12 = 18 in the next. The same
  // controller is shown as channel A with kind 0x83 and as channel B with kind 2.
  gNetwork = {{0x50200, 1}, {0x50204, 0x1216}};
  EXPECT_EQ(Channels(0x7D7), u"none");
  gKind = 0x83;
  EXPECT_EQ(Channels(0x7D7), u"   22|");
  EXPECT_EQ(Channels(0x7D9), u"none");
  gKind = 2;
  EXPECT_EQ(Channels(0x7DD), u"|   18");
}

TEST_F(Indicators, Family15hSelectsEachControllerInTurn) {
  gKind = 1;
  Written(dct::kSelect) = 0xF6;
  gDct[0] = {{0x40, 1}, {0x94, 1 << 20}, {0x2A0, 0x20001}, {0x98, 1u << 31}, {0x9C, 0x31}};
  gDct[1] = {{0x48, 1}, {0x2A0, 0x40003}, {0x9C, 0x31}};  // Its physical layer never answers.
  EXPECT_EQ(Channels(0x805), u"    2|    1");
  EXPECT_EQ(Channels(0x7E3), u"    1|    4");
  // Both controllers hold 0x31 in register 0x9C, but only the first has bit 31 of 0x98 set.
  // Waiting for the second has to end by itself and give 0.
  EXPECT_EQ(Channels(0x80B), u" 53.3|    0");
  // From 0xF6 only the low three bits have changed, to the controller selected last, which is 1.
  // The upper bits must be kept.
  EXPECT_EQ(Written(dct::kSelect), 0xF1u);
}

TEST_F(Indicators, VoltageRowsNeedNoMemoryController) {
  EXPECT_EQ(QueryBoardItem(0x792), kVoltageIndicator);
  // Without a regulator the row shows zero volts; it does not disappear.
  EXPECT_EQ(FormatBoardItemValue(0x792, kVoltageIndicator), u"0.000V");
  VoltageProtocol regulator = {[](uint64_t* millivolts) EFIAPI {
    *millivolts = 1005;
    return EFI_SUCCESS;
  }};
  fake::NewHandle(kDramVoltageProtocolGuid, &regulator);
  EXPECT_EQ(FormatBoardItemValue(0x792, kVoltageIndicator), u"1.005V");
}

}  // namespace
}  // namespace orvo::test
