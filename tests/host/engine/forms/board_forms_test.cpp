// The board's main formset agrees with what the setup driver expects of it.
#include "base/config_strings.h"
#include "base/format.h"
#include "board/chips/chips.h"
#include "board/forms/package_texts.h"
#include "board/forms/profiles.h"
#include "engine/exit/exit_actions.h"
#include "engine/forms/conditions.h"
#include "engine/forms/config/config_routing.h"
#include "engine/forms/formsets.h"
#include "engine/forms/setup_entry.h"
#include "engine/hooks/hooks.h"
#include "generated/forms/board.h"
#include "tests/host/engine/forms/forms_fixture.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/board_providers.h"
#include "uefi/board/fan_settings.h"
#include "uefi/board/password_variable.h"
#include "uefi/board/setup_variable.h"

namespace orvo::test {
namespace {

using BoardForms = FormsTest;
using PackageTexts = FormsTest;  // On a started firmware, beside the board's own.

// Runs the engine on the board's generated formset and package list. The BoardForms tests compare
// stored records, tabs, defaults, profiles and described hardware with what the engine expects,
// most of them after Enter has built the cache. KeptVarStores alters stored variables before Enter
// and then tells from the recorded requests which varstores the driver was asked for. PackageTexts
// installs package lists in the HII database and holds the result of WithTexts against texts set
// through the string protocol. StoredRecord needs its variable to exist, since value() fails on an
// empty optional.
template <typename Record>
Record StoredRecord() {
  return ReadVariableAs<Record>(Record::kName, Record::kGuid).value();
}

// Enter is not called, so these values must be in the variable store before setup is entered.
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
    // A tab is a direct child of page 1 that is not marked otherwise. The expected list also fixes
    // the order of the tabs.
    if (page->parentPage == 1 && !page->notATab) tabs.push_back(page->formId);
  }
  EXPECT_THAT(tabs, ElementsAre(10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018));

  std::vector<uint32_t> lists;
  ForEachLiveControl([&](const SetupControl& control) {
    const SpecialCondition special = FindConditionSpecialVariable(control);
    if (special.value == kSpecialTemplate) lists.push_back(ToPosition(special.variable));
  });
  // One entry stands for one template control and not for one variable, which is why 11 and 22
  // occur twice.
  EXPECT_THAT(lists, ElementsAre(21, 6, 18, 19, 20, 11, 13, 12, 15, 11, 22, 22));
}

TEST_F(BoardForms, DefaultsUndoEverySettingButLeaveTheCounts) {
  Enter();
  const Bytes fresh = GetCachedVariable(VariableIndex::Setup);
  // This refers to the cached bytes themselves, so the assignments below edit the cache directly.
  // The copy in `fresh` has to be taken before them.
  auto& setup = *FindCachedVariable<SetupSettings>();
  setup.tuningProfile = TuningProfile::Optimal;
  setup.startInEasyMode = 0;
  setup.board0[0] = 1;
  SetVariableNumber(VariableIndex::DynamicPageCount, 3);
  LoadDefaults(gVariables.standardDefaults, nullptr);
  EXPECT_EQ(GetCachedVariable(VariableIndex::Setup), fresh);
  // The page count describes the current state and is no setting, so loading defaults must leave
  // the 3 in place.
  EXPECT_EQ(GetVariableNumber(VariableIndex::DynamicPageCount), 3u);
}

TEST_F(BoardForms, AProfileComesBackUnlessItIsDamagedOrForeign) {
  Enter();
  CallHook(kHookSetupStart);
  // A reference into the cache: the checks after each load read the live byte through it. That
  // holds as long as a load writes into the entry instead of replacing its buffer.
  uint8_t& limit = FindCachedVariable<ZFanVariable>()->cpu.lowSpeedLimit;
  limit = 4;
  size_t size = 0;
  void* buffer = nullptr;
  ASSERT_EQ(ExchangeProfile(ProfileMode::Save, &size, &buffer), ProfileResult::Ok);
  const Bytes saved = ToBytes(BytesAt(buffer, size));
  // Differs from the saved 4, so a refused load that had already written something would show up
  // in the check for 1 below.
  limit = 1;

  // The file is taken by value, so a load that works in its buffer cannot spoil `saved` for the
  // next case.
  const auto load = [](Bytes file) {
    size_t fileSize = file.size();
    void* data = file.data();
    return ExchangeProfile(ProfileMode::Load, &fileSize, &data);
  };
  Bytes foreign = saved;
  foreign[8] = 'X';
  // The changed byte no longer agrees with the checksum, and that is noticed before the platform
  // is looked at.
  EXPECT_EQ(load(foreign), ProfileResult::Damaged);
  uint32_t crc = 0;
  // The last 4 bytes hold the CRC32 of everything before them. With it recomputed, the same
  // changed byte gets past the checksum and is refused as another platform's.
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

// Applies a change to a stored variable's bytes and writes them back with the attributes they had.
// A missing variable reaches the change as empty bytes, and a value that the change leaves empty
// stays deleted.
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
       // The changed byte must be seen by both ways of reading, while the four added bytes lie
       // beyond the declared size and must be left out by both.
       Rewrite(u"Setup", SetupSettings::kGuid, [](Bytes& value) {
         value[10] = 0x5A;
         value.insert(value.end(), {1, 2, 3, 4});
       });
       Rewrite(u"ZFan", kFanGuid, [](Bytes& value) { value.push_back(9); });
     }},
    {"shorter than declared",
     [] {
       // A variable that is too short cannot fill its varstore, so the driver has to be asked for
       // the whole of it.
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

// GoogleTest finds this by its name and parameter type. Without it, a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const StoredChange& change, std::ostream* out) { *out << change.what; }

class KeptVarStores : public FormsTest, public ::testing::WithParamInterface<StoredChange> {};

// Cases are named by their index, so inserting a row in the middle renames the tests after it.
INSTANTIATE_TEST_SUITE_P(BoardForms, KeptVarStores, ::testing::ValuesIn(kStoredChanges),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_P(KeptVarStores, ReadAsTheirDriverAnswers) {
  GetParam().change();
  // Held in an optional so that recording covers Enter alone. The requests are moved out and the
  // recorder is destroyed before the loop, whose own ReadVariableConfig calls must not count as
  // requests of the entry.
  std::optional<fake::RoutedStrings> strings;
  strings.emplace();
  Enter();
  const std::vector<String> requests = std::move(strings->requests);
  strings.reset();

  const auto asked = [&](const SetupVariable& variable) {
    const String header =
        BuildConfigHeader(variable.guid, variable.name, GetFormSetDevicePath(variable.hiiHandle)->View());
    // A request begins with the header made of GUID, name and device path; what follows it differs
    // from one request to the next.
    return std::any_of(requests.begin(), requests.end(), [&](const String& each) { return each.starts_with(header); });
  };
  size_t kept = 0;
  for (VariableIndex index : AllVariables()) {
    const SetupVariable variable = *GetVariableRecord(index);
    // The rule concerns buffer varstores of the main formset that are read through a driver. The
    // other kinds are skipped.
    if (!IsMainFormSet(variable.hiiHandle) || variable.cacheOnly || variable.nameValue || IsDirectVariable(index))
      continue;
    SCOPED_TRACE(ToAscii(variable.name));
    Bytes routed;
    // Reads the varstore from the driver now. The cached bytes must be the same, whichever source
    // the entry took them from.
    EXPECT_EQ(ReadVariableConfig(variable, routed, 0, variable.size), EFI_SUCCESS);
    EXPECT_EQ(ReadVariableByIndex(index), routed);

    const size_t stored = ReadVariable(variable.name.c_str(), variable.guid).value_or(Bytes()).size();
    // Compares two truths: the driver was asked exactly when the store holds too few bytes. Setup
    // cut to 100 bytes has to be asked for, while Setup with 4 bytes added must not be.
    EXPECT_EQ(asked(variable), stored < variable.size) << "stored " << stored << " of " << variable.size;
    kept += stored >= variable.size;
  }
  // Without a lower bound the test would also pass if the filter above skipped every variable.
  EXPECT_GE(kept, 5u) << "the whole of Setup, the fans, the tuning and the board's switches, but for two";
  const String sampleHeader = BuildConfigHeader(sample_forms::kForms.formSetGuid, u"Small", {});
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [&](const String& each) {
    return each.starts_with(sampleHeader);
  })) << "another driver's varstore is still asked of it, although it keeps it the same way";
}

std::vector<Ascii> PackageLanguages(EFI_HII_HANDLE handle) {
  auto* strings = Locate<EFI_HII_STRING_PROTOCOL>();
  char all[256] = "";
  // The size is in bytes and includes the terminator. A longer list would return an error, which
  // the expectation reports.
  size_t size = sizeof(all);
  EXPECT_EQ(strings->GetLanguages(strings, handle, all, &size), EFI_SUCCESS);
  std::vector<Ascii> codes;
  // The protocol returns the codes in one string with semicolons between them. TakeUntil shortens
  // `rest` with each code, which ends the loop.
  for (AsciiView rest = all; !rest.empty();) codes.emplace_back(TakeUntil(rest, ';'));
  return codes;
}

// The tests install the same list several times and need a separate handle for each, so that one
// copy can be changed and compared with another.
EFI_HII_HANDLE InstallPackageList(ByteSpan list) {
  auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  EFI_HII_HANDLE handle = nullptr;
  EXPECT_EQ(database->NewPackageList(database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()),
                                     nullptr, &handle),
            EFI_SUCCESS);
  return handle;
}

// Every token of the board's package, and a few past its last.
constexpr EFI_STRING_ID kPastTheLastToken = 4096;

void ExpectSameStrings(EFI_HII_HANDLE expected, EFI_HII_HANDLE actual) {
  const std::vector<Ascii> languages = PackageLanguages(expected);
  // The loops below take the languages of the first package only, so the second must have the same
  // ones in the same order.
  ASSERT_EQ(languages, PackageLanguages(actual));
  size_t present = 0;
  for (const Ascii& language : languages) {
    for (EFI_STRING_ID token = 1; token < kPastTheLastToken; ++token) {
      const std::optional<String> text = GetHiiStringForLanguage(expected, token, language);
      // Optionals are compared, so a token that only one of the packages has is a difference as
      // well.
      ASSERT_EQ(GetHiiStringForLanguage(actual, token, language), text) << language << " " << token;
      present += text.has_value();
    }
  }
  // Two packages without any text would agree on everything; the count rules that out.
  EXPECT_GT(present, 1000u);
}

// The board's texts, and every token that its package has in English.
std::vector<std::vector<PackageText>> TextSets() {
  std::vector<PackageText> all;
  const EFI_HII_HANDLE english = InstallPackageList(board_forms::kForms.packageList);
  for (EFI_STRING_ID token = 1; token < kPastTheLastToken; ++token) {
    // The number in the text makes each one unique, so a text that lands on a neighbouring token
    // is noticed.
    if (GetHiiStringForLanguage(english, token, "en-US")) all.push_back({token, Format(u"text %d", token)});
  }
  const auto token = [](board_forms::Text text) { return static_cast<EFI_STRING_ID>(text); };
  // One text is longer than what it replaces and one is empty, so the package has to change its
  // size around them.
  const std::vector<PackageText> board = {{token(board_forms::Text::BiosVersionValue), u"0312"},
                                          {token(board_forms::Text::DimmB2Value), u"a longer text than N/A"},
                                          {token(board_forms::Text::CpuNameValue), u""}};
  return {board, all};
}

TEST_F(PackageTexts, ABuiltInTextReadsAsTheSameTextSetInEveryLanguageAfterwards) {
  for (const std::vector<PackageText>& texts : TextSets()) {
    SCOPED_TRACE(texts.size());
    const EFI_HII_HANDLE written = InstallPackageList(board_forms::kForms.packageList);
    auto* strings = Locate<EFI_HII_STRING_PROTOCOL>();
    // The string protocol sets a text for one language at a time, whereas WithTexts is given no
    // language and has to cover them all.
    for (const Ascii& language : PackageLanguages(written)) {
      for (const PackageText& text : texts) {
        strings->SetString(strings, written, text.token, language.c_str(), text.text.c_str(), nullptr);
      }
    }
    const std::optional<Bytes> built = WithTexts(board_forms::kForms.packageList, texts);
    ASSERT_TRUE(built);
    ExpectSameStrings(written, InstallPackageList(*built));
  }
}

TEST_F(PackageTexts, ADamagedOrUnknownPackageListIsRefused) {
  const PackageText texts[] = {{1, u"x"}};
  const ByteSpan list = board_forms::kForms.packageList;
  // The intact list must be accepted first, or the refusals below could have another cause than
  // the damage.
  ASSERT_TRUE(WithTexts(list, texts));
  EXPECT_FALSE(WithTexts(list.first(list.size() - 1), texts)) << "shorter than it says";
  EXPECT_FALSE(WithTexts(list.first(sizeof(EFI_HII_PACKAGE_LIST_HEADER) - 1), texts));

  // The first string package's first block, turned into one with a font (UEFI 2.10, section 33.3.6.2.17).
  ByteReader reader(list);
  reader.Skip(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  for (auto header = reader.Read<EFI_HII_PACKAGE_HEADER>(); header.Type != EFI_HII_PACKAGE_STRINGS;
       header = reader.Read<EFI_HII_PACKAGE_HEADER>()) {
    ASSERT_TRUE(reader.Ok());
    // A package's length includes its header, which has been read already, so only the remainder
    // is skipped.
    reader.Skip(header.Length - sizeof(header));
  }
  // The reader stands behind the header by now, and the offsets below count from the start of the
  // package.
  const size_t package = reader.Offset() - sizeof(EFI_HII_PACKAGE_HEADER);
  // The first field after the package header is the string header's own size. The next one is the
  // offset of the first string block, counted from the start of the package.
  reader.Skip(sizeof(uint32_t));
  const uint32_t blocks = reader.U32();
  Bytes unknown = ToBytes(list);
  unknown[package + blocks] = 0x15;
  EXPECT_FALSE(WithTexts(unknown, texts));

  Bytes unterminated = ToBytes(list);
  const size_t end = package + LoadAt<EFI_HII_PACKAGE_HEADER>(list, package)->Length;
  // The block keeps its type, but from the byte behind it to the end of the package there is no
  // zero left. Its text would run out of the package, so the list has to be refused.
  std::fill(unterminated.begin() + package + blocks + 1, unterminated.begin() + end, uint8_t{0x41});
  EXPECT_FALSE(WithTexts(unterminated, texts));
}

// The board's own forms driver started before the processor's and memory's providers here.
TEST_F(BoardForms, DescribesTheBoardAtTheEntryAfterItsProvidersStarted) {
  Enter();
  const EFI_HII_HANDLE board = GetVariableRecord(VariableIndex::Setup)->hiiHandle;
  ASSERT_TRUE(IsMainFormSet(board));
  const auto speed = static_cast<EFI_STRING_ID>(board_forms::Text::CpuSpeedValue);
  const auto module = static_cast<EFI_STRING_ID>(board_forms::Text::DimmA1Value);
  // The providers are not there yet, so the text is still the placeholder. This also proves that
  // the later value is new.
  EXPECT_EQ(GetHiiStringForLanguage(board, speed, "en-US"), u"N/A");

  EFI_HANDLE handle = nullptr;
  chips::InstallHardwareAccess(handle);
  chips::InstallProcessor(handle);
  chips::InstallMemory(handle);
  // The providers were installed after Enter, so the descriptions have to be brought up to date by
  // this call.
  PrepareToEnterSetup();
  const auto* data = Locate<CpuMemoryDataProtocol>();
  MemoryModuleRecord first{};
  ASSERT_EQ(Locate<MemoryModuleProtocol>()->GetModule(0, &first), EFI_SUCCESS);
  // The texts must be replaced in each language of the package, as a change of language would
  // otherwise bring back the placeholder.
  for (const Ascii& language : PackageLanguages(board)) {
    SCOPED_TRACE(language);
    EXPECT_EQ(GetHiiStringForLanguage(board, speed, language), Format(u"%d MHz", data->cpuMegahertz));
    EXPECT_EQ(GetHiiStringForLanguage(board, module, language),
              Format(u"Orvo, %d MB, %d MHz", first.megabytes, first.megahertz));
  }
}

}  // namespace
}  // namespace orvo::test
