// The board's main formset agrees with what the setup driver expects of it.
#include "base/config_strings.h"
#include "board/forms/profiles.h"
#include "engine/exit/exit_actions.h"
#include "engine/forms/conditions.h"
#include "engine/forms/config/config_routing.h"
#include "engine/forms/formsets.h"
#include "engine/hooks/hooks.h"
#include "generated/forms/board.h"
#include "tests/host/engine/forms/forms_fixture.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/fan_settings.h"
#include "uefi/board/password_variable.h"
#include "uefi/board/setup_variable.h"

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

// The main formset's varstores are read from their variables when those hold them whole, and from the driver when
// not; either way a variable reads as the driver answers for it.
struct StoredChange {
  const char* what;
  std::function<void()> change;
};

void Rewrite(const char16_t* name, const EFI_GUID& guid, const std::function<void(Bytes&)>& change) {
  uint32_t attributes = kStored;
  Bytes value = ReadVariable(name, guid, &attributes).value_or(Bytes());
  change(value);
  DeleteVariable(name, guid);
  if (!value.empty()) WriteVariable(name, guid, attributes, value);
}

constexpr EFI_GUID kFanGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr EFI_GUID kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;

const StoredChange kStoredChanges[] = {
    {"as installed", [] {}},
    {"changed and longer than declared",
     [] {
       Rewrite(u"Setup", SetupSettings::kGuid, [](Bytes& value) {
         value[10] = 0x5A;
         value.insert(value.end(), {1, 2, 3, 4});
       });
       Rewrite(u"ZFan", kFanGuid, [](Bytes& value) { value.push_back(9); });
     }},
    {"shorter than declared",
     [] {
       Rewrite(u"Setup", SetupSettings::kGuid, [](Bytes& value) { value.resize(100); });
       Rewrite(u"ZFanConfig", kFanGuid, [](Bytes& value) { value = {7}; });
     }},
    {"missing",
     [] {
       DeleteVariable(u"ZFan", kFanGuid);
       DeleteVariable(BoardItemControl::kName, BoardItemControl::kGuid);
     }},
    {"a state that someone keeps", [] { WriteVariable(u"SystemAccess", kSystemAccessGuid, kStored, Bytes{1}); }},
};

void PrintTo(const StoredChange& change, std::ostream* out) { *out << change.what; }

class KeptVarStores : public FormsTest, public ::testing::WithParamInterface<StoredChange> {};

INSTANTIATE_TEST_SUITE_P(BoardForms, KeptVarStores, ::testing::ValuesIn(kStoredChanges),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_P(KeptVarStores, ReadAsTheirDriverAnswers) {
  GetParam().change();
  std::optional<fake::RoutedStrings> strings;
  strings.emplace();
  Enter();
  const std::vector<String> requests = std::move(strings->requests);
  strings.reset();

  const auto asked = [&](const SetupVariable& variable) {
    const String header =
        BuildConfigHeader(variable.guid, variable.name, GetFormSetDevicePath(variable.hiiHandle)->View());
    return std::any_of(requests.begin(), requests.end(), [&](const String& each) { return each.starts_with(header); });
  };
  size_t kept = 0;
  for (VariableIndex index : AllVariables()) {
    const SetupVariable variable = *GetVariableRecord(index);
    if (!IsMainFormSet(variable.hiiHandle) || variable.cacheOnly || variable.nameValue || IsDirectVariable(index))
      continue;
    SCOPED_TRACE(ToAscii(variable.name));
    Bytes routed;
    EXPECT_EQ(ReadVariableConfig(variable, routed, 0, variable.size), EFI_SUCCESS);
    EXPECT_EQ(ReadVariableByIndex(index), routed);

    const size_t stored = ReadVariable(variable.name.c_str(), variable.guid).value_or(Bytes()).size();
    EXPECT_EQ(asked(variable), stored < variable.size) << "stored " << stored << " of " << variable.size;
    kept += stored >= variable.size;
  }
  EXPECT_GE(kept, 5u) << "the whole of Setup, the fans, the tuning and the board's switches, but for two";
  const String sampleHeader = BuildConfigHeader(sample_forms::kForms.formSetGuid, u"Small", {});
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [&](const String& each) {
    return each.starts_with(sampleHeader);
  })) << "another driver's varstore is still asked of it, although it keeps it the same way";
}

}  // namespace
}  // namespace orvo::test
