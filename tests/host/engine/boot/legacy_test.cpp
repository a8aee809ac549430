// Legacy boot groups against a stand-in Compatibility Support Module.
#include "engine/boot/boot_menu.h"
#include "engine/boot/launch.h"
#include "engine/boot/legacy_groups.h"
#include "engine/boot/order_editing.h"
#include "engine/boot/order_saving.h"
#include "engine/variables/cache.h"
#include "tests/fake/legacy_bios.h"
#include "tests/host/engine/boot/boot_fixture.h"

namespace orvo::test {
namespace {

using Entries = std::vector<uint16_t>;
constexpr uint16_t kOff = 0xFFFF;
constexpr uint16_t kUnranked = BBS_UNPRIORITIZED_ENTRY;

Bytes Groups(std::initializer_list<std::pair<uint32_t, Entries>> groups) {
  Bytes value;
  for (const auto& [type, devices] : groups) LegacyDevOrderGroup{0, type, devices}.AppendTo(value);
  return value;
}

// BBS entries 0 to 3 are hard disks and 4 is a network card. Options 1 and 2 are for hard disks, 3 for the network.
class LegacyBoot : public BootTest {
 protected:
  LegacyBoot() {
    for (uint8_t index = 0; index < 4; ++index) {
      fake::LegacyBios().AddDevice(BBS_HARDDISK, "Disk " + std::to_string(index),
                                   fake::InstallDevicePath(PathOf(index)));
    }
    fake::LegacyBios().AddDevice(BBS_EMBED_NETWORK);
    AddLegacyOption(1, BBS_HARDDISK);
    AddLegacyOption(2, BBS_HARDDISK);
    AddLegacyOption(3, BBS_EMBED_NETWORK);
    WriteOrder(kBootOrderName, {1, 2, 3});
  }

  static DevicePath PathOf(uint8_t index) { return Node(HARDWARE_DEVICE_PATH, HW_PCI_DP, {0, index}); }
  static void AddLegacyOption(uint16_t number, uint8_t type, std::optional<DevicePath> firstDevice = {}) {
    StoreBootOption(number,
                    {kLoadOptionActive, u"Legacy", Node(BBS_DEVICE_PATH, BBS_BBS_DP, {type, 0, 0, 0, 0}), firstDevice});
  }
  static void Store(const Bytes& value) { WriteVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, kStored, value); }
  static std::optional<Bytes> Stored() { return ReadVariable(kLegacyDevOrderName, kLegacyDevOrderGuid); }
  static void Disable(uint8_t index) {
    WriteVariable(kDisabledDevsName, kBootManagerGuid, kStoredPrivately, PathOf(index).View());
  }
  static void Scan(const Bytes& value) {
    Store(value);
    StartDriver();
    ScanBootOptions();
  }
};

TEST_F(LegacyBoot, EachOptionTakesItsOwnGroupAndOneWithoutIsDropped) {
  AddLegacyOption(1, BBS_HARDDISK, PathOf(2));
  AddBootOption(4);
  Scan(Groups({{BBS_HARDDISK, {0, 1}}, {BBS_HARDDISK, {2}}, {BBS_CDROM, {3}}}));
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(1, 2, 4));
  EXPECT_EQ(Stored(), Groups({{BBS_HARDDISK, {2}}, {BBS_HARDDISK, {0, 1}}}));
  EXPECT_EQ(ReadVariableAs<uint16_t>(u"LegacyDev", kLegacyDevOrderGuid), 2);
  EXPECT_EQ(CountBootMenuItems(), 4);
  EXPECT_EQ(GetBootMenuItemName(2, MenuOrder::BootOrder), u"Disk 1");
  EXPECT_EQ(GetBootOptionName(*FindBootOption(2)), u"Disk 0");
}

TEST_F(LegacyBoot, OnlyDevicesThatTheUserDisabledStayDisabled) {
  Disable(3);
  Scan(Groups({{BBS_HARDDISK, {0xFF03, 0xFF01, 2}}, {BBS_EMBED_NETWORK, {0xFF04}}}));
  EXPECT_EQ(Stored(), Groups({{BBS_HARDDISK, {1, 2, 0xFF03}}, {BBS_EMBED_NETWORK, {4}}}));
  EXPECT_FALSE(IsBootMenuItemDisabled(1, MenuOrder::BootOrder));
  EXPECT_TRUE(IsBootMenuItemDisabled(2, MenuOrder::BootOrder));
  EXPECT_EQ(GetBootMenuItemName(3, MenuOrder::BootOrder), u"Unknown Embedded Network");
}

TEST_F(LegacyBoot, AMalformedValueIsLeftAsItIs) {
  Scan({});
  for (const Bytes& value : {Bytes{2, 0, 0, 0, 0, 0}, Bytes{2, 0, 0, 0, 6, 0, 1, 0}, Bytes{2, 0, 0},
                             Groups({{BBS_HARDDISK, {0}}, {BBS_HARDDISK, {1, 200}}})}) {
    Store(value);
    ScanBootOptions();
    EXPECT_EQ(Stored(), value);
    EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(1, 2, 3));
    EXPECT_EQ(CountBootMenuItems(), 0);
  }
}

TEST_F(LegacyBoot, AnEditedGroupIsSavedWithItsDisabledDevices) {
  Scan(Groups({{BBS_HARDDISK, {0}}, {BBS_HARDDISK, {1, 2, 3}}, {BBS_EMBED_NETWORK, {4}}}));
  SelectLegacyGroup(1);
  const size_t firstSlot = FindBootOption(2)->legacyGroupOffset + 6;
  EXPECT_EQ(GetVariableNumber(VariableIndex::LegacyDeviceCount), 3u);
  SetVariableNumber(VariableIndex::LegacyDevOrder, kOff, firstSlot);
  EXPECT_EQ(GetAdjacentLegacyOrderEntry(firstSlot, false), 3);
  EXPECT_EQ(GetAdjacentLegacyOrderEntry(firstSlot + 2, false), 3) << "it does not pass the disabled one";
  EXPECT_EQ(DeleteBootOption(2), EFI_UNSUPPORTED);
  SetVariableNumber(VariableIndex::BootOrder, 2, 0);

  SaveBootOrder();
  EXPECT_EQ(SaveLegacyDevOrder(), EFI_SUCCESS);
  EXPECT_EQ(Stored(), Groups({{BBS_HARDDISK, {2, 3, 0xFF01}}, {BBS_HARDDISK, {0}}, {BBS_EMBED_NETWORK, {4}}}));
  EXPECT_EQ(ReadVariable(kDisabledDevsName, kBootManagerGuid), ToBytes(PathOf(1).View()));
  EXPECT_EQ(GetBootOptionName(*FindBootOption(1)), u"Disk 0");
}

TEST_F(LegacyBoot, DefaultGroupsAreMatchedByDeviceEvenWithOnlyOne) {
  Scan(Groups({{BBS_HARDDISK, {0}}, {BBS_HARDDISK, {2, 1}}, {BBS_EMBED_NETWORK, {4}}}));
  EXPECT_EQ(ArrangeLegacyOrder(Groups({{BBS_HARDDISK, {1, 2}}, {BBS_HARDDISK, {0}}})),
            Groups({{BBS_HARDDISK, {0}}, {BBS_HARDDISK, {1, 2}}, {BBS_EMBED_NETWORK, {4}}}));
  EXPECT_THAT(AnnouncedStages({stage::kBootOrderChanged}), testing::SizeIs(1));
}

TEST_F(LegacyBoot, TheFlowRanksTheDevicesRetriesTheGroupAndSkipsADisabledOne) {
  SetTimeout(0);
  Disable(0);
  Store(Groups({{BBS_HARDDISK, {0xFF00}}, {BBS_HARDDISK, {3, 1, 2}}, {BBS_EMBED_NETWORK, {4}}}));
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());

  const auto& boots = fake::LegacyBios().boots;
  ASSERT_EQ(boots.size(), 4u) << "three for the second group and one for the network";
  EXPECT_THAT(boots[0].priorities, ElementsAre(kUnranked, 1, 2, 0, 3));
  EXPECT_THAT(boots[3].priorities, ElementsAre(kUnranked, kUnranked, kUnranked, kUnranked, 0));
  EXPECT_EQ(GetLegacyGroupName(*FindBootOption(1)), u"Disabled in BBS Order");
}

TEST_F(LegacyBoot, ADeviceChosenFromAMenuRanksFirst) {
  Disable(3);
  Scan(Groups({{BBS_HARDDISK, {0, 1}}, {BBS_HARDDISK, {2, 0xFF03}}, {BBS_EMBED_NETWORK, {4}}}));
  LaunchBootMenuItem(2, MenuOrder::BootOrder);
  EXPECT_THAT(fake::LegacyBios().boots.at(0).priorities, ElementsAre(1, 2, 0, BBS_DO_NOT_BOOT_FROM, 3));
}

}  // namespace
}  // namespace orvo::test
