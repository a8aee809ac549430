// The option lists, and the orders from the scan through editing to the save.
#include "base/containers.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/launch.h"
#include "engine/boot/order_editing.h"
#include "engine/boot/order_saving.h"
#include "engine/exit/exit_actions.h"
#include "engine/variables/cache.h"
#include "tests/fake/runtime_services.h"
#include "tests/host/engine/boot/boot_fixture.h"

namespace orvo::test {
namespace {

constexpr uint16_t kOff = 0xFFFF;

class BootOrder : public BootTest {
 protected:
  void Scan() {
    StartDriver();
    boxes_.emplace();
    ASSERT_EQ(ScanBootOptions(), EFI_SUCCESS);
  }
  static void StoreAs(const char16_t* name, const EFI_GUID& guid = EFI_GLOBAL_VARIABLE) {
    WriteVariable(name, guid, kStored, LoadOption{kLoadOptionActive, name}.Serialize());
  }
  static OptionOrder Cached(VariableIndex index = VariableIndex::BootOrder) {
    return LoadArray<uint16_t>(GetCachedVariable(index));
  }
  static std::optional<uint32_t> StoredAttributes(const char16_t* name) {
    return LoadAt<uint32_t>(ReadVariable(name, EFI_GLOBAL_VARIABLE).value_or(Bytes()));
  }

  std::optional<MessageBoxRecorder> boxes_;
};

TEST_F(BootOrder, TheScanListsEveryOptionOnceWithTheInactiveOnesLast) {
  AddBootOption(1, 0);
  AddBootOption(2);
  AddBootOption(3);
  WriteOrder(kBootOrderName, {2, 1, 2, 8});
  Scan();
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(2, 3, 1));
  EXPECT_THAT(Cached(), ElementsAre(2, 3, kOff));
  EXPECT_EQ(ReadVariableAs<uint16_t>(u"BootManager", kBootManagerGuid), 3);
}

// The scan writes an order only where what is stored differs from what it would write.
TEST_F(BootOrder, TheScanLeavesAnOrderThatAlreadyReadsAsItWouldWriteIt) {
  const auto bytes = [](std::initializer_list<uint16_t> numbers) {
    return ToBytes(ElementBytes(OptionOrder(numbers)));
  };
  const struct {
    const char* what;
    std::optional<Bytes> stored;
    bool written;
  } cases[] = {
      {"as it would be written", bytes({2, 3, 1}), false},
      {"with a missing option", bytes({2, 9, 3, 1}), true},
      {"without a new option", bytes({2, 1}), true},
      {"with a stray byte", Bytes{2, 0, 3, 0, 1, 0, 7}, true},
      {"missing", std::nullopt, true},
  };
  AddBootOption(1, 0);
  AddBootOption(2);
  AddBootOption(3);
  StartDriver();
  const MessageBoxRecorder boxes;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    DeleteVariable(kBootOrderName, EFI_GLOBAL_VARIABLE);
    if (each.stored) WriteVariable(kBootOrderName, EFI_GLOBAL_VARIABLE, kStored, *each.stored);
    fake::Runtime().writeHistory.clear();

    ASSERT_EQ(ScanBootOptions(), EFI_SUCCESS);
    EXPECT_EQ(Contains(fake::Runtime().writeHistory, String(kBootOrderName)), each.written);
    EXPECT_FALSE(Contains(fake::Runtime().writeHistory, String(kDriverOrderName))) << "no driver options, no order";
    EXPECT_EQ(ReadVariable(kBootOrderName, EFI_GLOBAL_VARIABLE), bytes({2, 3, 1}));
    EXPECT_THAT(Cached(), ElementsAre(2, 3, kOff));
  }
}

TEST_F(BootOrder, TheScanTakesNumberedNamesInAnyCaseAndNothingElse) {
  for (const char16_t* name :
       {u"BOOT0002", u"boot000a", u"Boot00012", u"Boot00G1", u"BootFFFF", u"BootFFFE", u"Driver0007"}) {
    StoreAs(name);
  }
  StoreAs(u"BOOT0002", kBootManagerGuid);
  StoreAs(u"Boot0003", kBootManagerGuid);
  Scan();
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(2, 0xA, 0xFFFF, 0xFFFE));
  EXPECT_THAT(ReadOrder(kDriverOrderName), ElementsAre(7));
  EXPECT_EQ(BootOptions().separator, 0xFFFD);
  EXPECT_EQ(DriverOptions().separator, 0xFFFF);
}

TEST(LoadOptionReader, RefusesWhatDoesNotFit) {
  const Bytes whole = LoadOption{1, u"Name", DevicePath().AppendFile(u"file")}.Serialize();
  ASSERT_TRUE(LoadOption::Parse(whole));
  for (size_t size = 0; size < whole.size(); ++size)
    EXPECT_FALSE(LoadOption::Parse(std::span(whole).first(size))) << size;

  constexpr size_t kFirstNodeLength = 6 + sizeof(u"Name") + 2;
  for (const uint16_t length : {0, 3, 200}) {
    Bytes damaged = whole;
    StoreAt(damaged, kFirstNodeLength, length);
    EXPECT_FALSE(LoadOption::Parse(damaged)) << length;
  }
}

TEST_F(BootOrder, ASlotChangeKeepsEachOptionInOneSlot) {
  AddOptions({1, 2, 3});
  Scan();
  const struct {
    OptionOrder before;
    size_t slot;
    uint16_t value;
    OptionOrder after;
  } kCases[] = {
      {{1, 2, 3}, 1, kOff, {1, 3, kOff}},       {{1, kOff, kOff}, 2, 3, {1, 3, kOff}},
      {{1, 2, kOff}, 2, 1, {2, 1, kOff}},       {{1, 2, 3}, 0, 3, {3, 2, 1}},
      {{1, 2, kOff}, 0, 3, {3, 2, kOff}},       {{}, 2, 2, {2, kOff, kOff}},
      {{9, 3, 3, kOff, 1, 2}, 0, 1, {1, 3, 2}},
  };
  for (const auto& [before, slot, value, after] : kCases) {
    ReplaceCachedVariable(VariableIndex::BootOrder, ToBytes(ElementBytes(before)));
    SetVariableNumber(VariableIndex::BootOrder, value, 2 * slot);
    EXPECT_EQ(Cached(), after) << testing::PrintToString(before);
  }
  EXPECT_FALSE(ApplyBootOrderSlotChange({}, 6, 1)) << "there is no fourth slot";
}

TEST_F(BootOrder, ASaveStoresTheOrderAndSwitchesDisabledOptionsOff) {
  AddOptions({1, 2, 3, 4});
  AddBootOption(4, kLoadOptionHidden);
  Scan();
  SetVariableNumber(VariableIndex::BootOrder, kOff, 2);
  SetVariableNumber(VariableIndex::BootOrder, 3, 0);
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(1, 2, 3, 4));

  EXPECT_EQ(SaveBootOrder(), EFI_SUCCESS);
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(3, 1, 4, 2));
  EXPECT_EQ(StoredAttributes(u"Boot0002"), 0u);
  EXPECT_EQ(StoredAttributes(u"Boot0004"), kLoadOptionHidden);
  SaveBootOrder();
  EXPECT_THAT(AnnouncedStages({stage::kBootOrderChanged}), testing::SizeIs(1));

  fake::Runtime().writeFaults.FailNth(1);
  SetVariableNumber(VariableIndex::BootOrder, 1, 0);
  EXPECT_EQ(SaveBootOrder(), EFI_DEVICE_ERROR);
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(1, 3, 4, 2)) << "the rest is still written";
}

TEST_F(BootOrder, ASaveBeforeTheScanLeavesTheOrderAlone) {
  AddOptions({1, 2});
  StartDriver();
  SaveBootOrder();
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(1, 2));
}

TEST_F(BootOrder, ADeletionIsUndoneByADiscardAndCarriedOutByASave) {
  AddOptions({1, 2, 3});
  StoreAs(u"Driver0007");
  Scan();
  DeleteBootOption(1);
  DeleteBootOption(3);
  EXPECT_THAT(Cached(), ElementsAre(2));
  EXPECT_EQ(GetVariableNumber(VariableIndex::BootMenuItemCount), 1u);
  EXPECT_EQ(boxes_->shown.at(0).body, u"Boot Option Deleted Successfully");

  DiscardChanges(false);
  EXPECT_THAT(Cached(), ElementsAre(1, 2, 3));
  EXPECT_EQ(GetBootMenuItemName(2, MenuOrder::List), u"Option 3");

  DeleteBootOption(2);
  DeleteDriverOption(7);
  EXPECT_EQ(SaveBootOrder(), EFI_SUCCESS);
  EXPECT_EQ(SaveDriverOrder(), EFI_SUCCESS);
  ScanBootOptions();
  EXPECT_THAT(ReadOrder(kBootOrderName), ElementsAre(1, 3));
  EXPECT_THAT(DriverOptions().entries, IsEmpty());
}

TEST_F(BootOrder, AMenuItemIsLaunchedByTheOrderInWhichItWasShown) {
  AddOptions({1, 2, 3});
  AddBootOption(1, 0);
  WriteOrder(kBootOrderName, {3, 2, 1});
  Scan();
  EXPECT_EQ(GetBootMenuItemName(2, MenuOrder::BootOrder), u"Option 1");
  EXPECT_TRUE(IsBootMenuItemDisabled(2, MenuOrder::BootOrder));
  EXPECT_TRUE(IsBootMenuItemDisabled(3, MenuOrder::List));

  LaunchBootMenuItem(0, MenuOrder::BootOrder);
  LaunchBootMenuItem(0, MenuOrder::List);
  EXPECT_EQ(LaunchBootMenuItem(3, MenuOrder::List), EFI_NOT_FOUND);
  EXPECT_THAT(Images().numbers, ElementsAre(3, 1));
}

}  // namespace
}  // namespace orvo::test
