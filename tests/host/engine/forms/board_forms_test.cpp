// The board's main formset agrees with what the setup driver expects of it.
#include "board/forms/profiles.h"
#include "engine/exit/exit_actions.h"
#include "engine/forms/conditions.h"
#include "engine/hooks/hooks.h"
#include "generated/forms/board.h"
#include "tests/host/engine/forms/forms_fixture.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/fan_settings.h"
#include "uefi/board/password_variable.h"

namespace orvo::test {
namespace {

using BoardForms = FormsTest;

template <typename Record>
Record StoredRecord() {
  return ReadVariableAs<Record>(Record::kName, Record::kGuid).value();
}

TEST_F(BoardForms, AFreshBoardHasItsDefaults) {
  EXPECT_EQ(StoredRecord<SetupSettings>().startInEasyMode, 1);
  EXPECT_EQ(StoredRecord<SetupSettings>().tuningProfile, TuningProfile::Normal);
  EXPECT_EQ(StoredRecord<SetupSettings>().csmLaunch, CsmLaunch::Disabled);
  EXPECT_EQ(StoredRecord<PasswordVariable>().quietBoot, QuietBoot::On);
  EXPECT_EQ(StoredRecord<ZFanVariable>().chassis.lowerDuty[kDcDrive], 60);
  EXPECT_EQ(StoredRecord<ZFanConfigVariable>().silentRaising[kDcDrive][0], 10);
  const auto items = StoredRecord<BoardItemControl>();
  EXPECT_TRUE(items.bootMenuKey && items.showHotKeyHint && items.onlineUpdate && !items.hideBrandLogo);
}

TEST_F(BoardForms, HasItsTabsAndOneTemplateForEachList) {
  Enter();
  std::vector<uint16_t> tabs;
  for (const auto& page : CurrentSetupData().pages) {
    if (page->parentPage == 1 && !page->notATab) tabs.push_back(page->formId);
  }
  EXPECT_THAT(tabs, ElementsAre(10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018));

  std::vector<uint32_t> lists;
  ForEachLiveControl([&](const SetupControl& control) {
    const SpecialCondition special = FindConditionSpecialVariable(control);
    if (special.value == kSpecialTemplate) lists.push_back(ToPosition(special.variable));
  });
  EXPECT_THAT(lists, ElementsAre(21, 6, 18, 19, 20, 11, 13, 12, 15, 11, 22, 22));
}

TEST_F(BoardForms, DefaultsUndoEverySettingButLeaveTheCounts) {
  Enter();
  const Bytes fresh = GetCachedVariable(VariableIndex::Setup);
  auto& setup = *FindCachedVariable<SetupSettings>();
  setup.tuningProfile = TuningProfile::Optimal;
  setup.startInEasyMode = 0;
  setup.board0[0] = 1;
  SetVariableNumber(VariableIndex::DynamicPageCount, 3);
  LoadDefaults(gVariables.standardDefaults, nullptr);
  EXPECT_EQ(GetCachedVariable(VariableIndex::Setup), fresh);
  EXPECT_EQ(GetVariableNumber(VariableIndex::DynamicPageCount), 3u);
}

TEST_F(BoardForms, AProfileComesBackUnlessItIsDamagedOrForeign) {
  Enter();
  CallHook(kHookSetupStart);
  uint8_t& limit = FindCachedVariable<ZFanVariable>()->cpu.lowSpeedLimit;
  limit = 4;
  size_t size = 0;
  void* buffer = nullptr;
  ASSERT_EQ(ExchangeProfile(ProfileMode::Save, &size, &buffer), ProfileResult::Ok);
  const Bytes saved = ToBytes(BytesAt(buffer, size));
  limit = 1;

  const auto load = [](Bytes file) {
    size_t fileSize = file.size();
    void* data = file.data();
    return ExchangeProfile(ProfileMode::Load, &fileSize, &data);
  };
  Bytes foreign = saved;
  foreign[8] = 'X';
  EXPECT_EQ(load(foreign), ProfileResult::Damaged);
  uint32_t crc = 0;
  gBS->CalculateCrc32(foreign.data(), size - 4, &crc);
  StoreAt(foreign, size - 4, crc);
  EXPECT_EQ(load(foreign), ProfileResult::WrongPlatform);
  EXPECT_EQ(load({saved.begin(), saved.begin() + 100}), ProfileResult::Damaged);
  EXPECT_EQ(load({}), ProfileResult::Damaged);
  EXPECT_EQ(limit, 1);
  EXPECT_EQ(load(saved), ProfileResult::Ok);
  EXPECT_EQ(limit, 4);
}

}  // namespace
}  // namespace orvo::test
