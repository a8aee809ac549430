// Saving, discarding, and the three kinds of defaults, over a small hand-made page.
#include "engine/exit/exit_actions.h"

#include <gmock/gmock.h>

#include <optional>

#include "engine/defaults/default_sets.h"
#include "engine/defaults/user_defaults.h"
#include "engine/engine.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"
#include "tests/fake/firmware.h"
#include "tests/host/engine/defaults/nvar_records.h"
#include "tests/host/support/driver.h"
#include "uefi/board/default_variables.h"
#include "uefi/board/password_variable.h"
#include "uefi/hii_ifr.h"

namespace orvo::test {
namespace {

using enum VariableIndex;
using testing::ElementsAre;

// Saves, discards and loads defaults over one page of checkbox questions that SetUp builds without
// a form package. SetUp stores the variables, starts the driver, adds the page and its questions,
// and calls Enter last, because the default sets and the cache are built from what is registered
// by then. Tests edit the cache with SetVariableNumber and compare it with Stored, which reads the
// firmware's variable. A test that later adds default stores calls Enter again, and one that adds
// variables has them adopted.
constexpr EFI_GUID kGuid = kDriverFile;
constexpr size_t kAdministratorPassword = offsetof(PasswordVariable, administratorPassword);
constexpr size_t kQuietBoot = offsetof(PasswordVariable, quietBoot);

class ExitActions : public testing::Test {
 protected:
  // "Board" is {1, 2, 3}; its first two bytes are questions whose defaults are 10 and 20.
  void SetUp() override {
    StoreRecord(PasswordVariable{.administratorPassword = u"A"});
    WriteVariable(u"Board", kGuid, kStored, Bytes{1, 2, 3});
    StartDriver();
    boxes_.emplace();
    page_ = &CurrentSetupData().AddPage({.hiiHandle = gEngine.hiiHandle});
    board_ = AddVariable(u"Board", 3);
    AddQuestion(board_, 0, 10);
    AddQuestion(board_, 1, 20);
    // The administrator password and the language have defaults too, so that a test can show that
    // loading defaults leaves them alone.
    AddQuestion(Passwords, kAdministratorPassword, 0);
    AddQuestion(Passwords, kQuietBoot, 1);
    AddQuestion(Language, 0, 1);
    Enter();
  }

  static VariableIndex AddVariable(const String& name, uint16_t size) {
    return CurrentSetupData().AddVariable({.guid = kGuid, .name = name, .size = size, .efiVarStore = true});
  }

  void AddQuestion(VariableIndex variable, uint16_t offset, uint8_t byDefault) {
    const auto& opcode = opcodes_.emplace_back(
        EFI_IFR_CHECKBOX{{EFI_IFR_CHECKBOX_OP, sizeof(EFI_IFR_CHECKBOX)}, {.VarStoreId = 1, .VarStoreInfo = offset}});
    SetupControl& control = CurrentSetupData().AddControl(*page_, {.hiiHandle = gEngine.hiiHandle});
    control.type = SetupControlType::Checkbox;
    control.variable = variable;
    control.opcode = &opcode.Header;
    control.standardDefault = {byDefault};
    // The same value for every question, unlike the standard defaults, shows in a result which set
    // a byte came from.
    control.manufacturingDefault = {99};
  }

  static void Enter() {
    // The sets come first: the cache is built with the standard defaults that this call loads.
    LoadDefaultSets();
    BuildVariableCache(&gVariables.standardDefaults);
  }

  // A missing variable reads as empty bytes.
  static Bytes Stored(const char16_t* name) { return ReadVariable(name, kGuid).value_or(Bytes()); }

  // A deque, because the controls keep pointers to these opcodes: emplace_back on a deque leaves
  // existing elements where they are, while a growing vector would move them.
  std::deque<EFI_IFR_CHECKBOX> opcodes_;
  std::optional<MessageBoxRecorder> boxes_;
  SetupPage* page_ = nullptr;
  VariableIndex board_ = {};
};

TEST_F(ExitActions, ASaveAsksFirstAndWritesBetweenItsStages) {
  // Arguments are the value, the offset and the width: byte 1 becomes 7, so {1, 2, 3} becomes {1,
  // 7, 3} once it is saved.
  SetVariableNumber(board_, 7, 1, 1);
  // The one scripted answer declines the first prompt, after which nothing may have been written.
  boxes_->answers = {kSecondButton};
  EXPECT_FALSE(SaveChangesAndReset());
  EXPECT_EQ(boxes_->shown.at(0).body, u"Save configuration and reset?");
  EXPECT_EQ(Stored(u"Board"), (Bytes{1, 2, 3}));

  EXPECT_TRUE(SaveChangesAndReset());
  EXPECT_EQ(Stored(u"Board"), (Bytes{1, 7, 3}));
  // The stages are asked for in reverse, so the expected order must come from when they were
  // announced and not from this list.
  EXPECT_THAT(AnnouncedStages({stage::kAfterSave, stage::kBeforeSave}),
              ElementsAre(stage::kBeforeSave, stage::kAfterSave));
  EXPECT_TRUE(DiscardChangesAndExit());
  EXPECT_TRUE(gEngine.resetRequired);
}

TEST_F(ExitActions, ASaveBeforeAResetSetsTheMarkerAndPadsANewVariable) {
  // The variable joins after Enter and has no stored value. The save has to create it at its
  // declared size of 4, with 1 in the first byte and zeros behind.
  GetVariableRecord(AddVariable(u"Marker", 4))->varStoreId = 0xF017;
  gEngine.resetRequired = true;
  SaveChangesWithoutPrompt();
  EXPECT_EQ(Stored(u"Marker"), (Bytes{1, 0, 0, 0}));
}

TEST_F(ExitActions, AFailedWriteIsReportedAfterTheRestIsWritten) {
  // No variable may have runtime access alone.
  GetVariableRecord(Timeout)->attributes = EFI_VARIABLE_RUNTIME_ACCESS;
  GetVariableRecord(Passwords)->attributes = EFI_VARIABLE_RUNTIME_ACCESS;
  // Timeout is edited and Passwords is not, though neither could be written with these attributes.
  // The report must name Timeout alone.
  SetVariableNumber(Timeout, 3);
  SetVariableNumber(board_, 7, 0, 1);

  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Incomplete);
  EXPECT_EQ(Stored(u"Board"), (Bytes{7, 2, 3}));
  EXPECT_EQ(boxes_->shown.at(0).body, u"These settings could not be saved:\nTimeout");
}

TEST_F(ExitActions, ADiscardReturnsToWhatWasLastSaved) {
  SetVariableNumber(Language, 1);
  SaveChangesWithoutPrompt();
  SetVariableNumber(Language, 2);
  // Loading defaults is a second unsaved change on top of the language, and it asks for a reset.
  // The discard has to take back the values and the request.
  LoadDefaults(gVariables.standardDefaults, nullptr);
  EXPECT_TRUE(gEngine.resetRequired);

  DiscardChanges(false);
  EXPECT_EQ(GetCachedVariable(board_), (Bytes{1, 2, 3}));
  // Language 1 was saved and 2 was not, so the variable must hold the language of 1 again.
  EXPECT_EQ(ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE), ToBytes(AsBytes("fr-FR")));
  EXPECT_FALSE(gEngine.resetRequired);
}

TEST_F(ExitActions, DefaultsChangeOnlyQuestionsAndNeitherPasswordsNorLanguage) {
  // Byte 2 belongs to no question, so its 8 must outlast the defaults, while bytes 0 and 1 become
  // 10 and 20.
  SetVariableNumber(board_, 8, 2, 1);
  SetVariableNumber(Passwords, u'B', kAdministratorPassword);
  SetVariableNumber(Language, 4);
  LoadDefaults(gVariables.standardDefaults, nullptr);

  EXPECT_EQ(GetCachedVariable(board_), (Bytes{10, 20, 8}));
  EXPECT_EQ(GetVariableNumber(Passwords, kAdministratorPassword), u'B');
  // The quiet boot switch shares its variable with the password and still takes its default: the
  // exception is made for the password's field, not for the whole variable.
  EXPECT_EQ(GetVariableNumber(Passwords, kQuietBoot), 1u);
  EXPECT_EQ(GetVariableNumber(Language), 4u);
}

TEST_F(ExitActions, TheDefaultStoresOverrideTheForms) {
  // The update {50} replaces {40, 41} as a whole. Byte 0 is then 50, byte 1 falls back to the
  // form's 99 instead of 41, and byte 2, which has no question, keeps the stored 3.
  const Bytes store = Join({NvarHead(u"Board", kGuid, {40, 41}, true), NvarRecord(kNvarUpdate, Bytes{50}),
                            NvarHead(PasswordVariable::kName, PasswordVariable::kGuid, Bytes(81, 2))});
  WriteVariable(kManufacturingDefaultsName, kDefaultStoreGuid, kStored, store);
  WriteVariable(kDefaultBootOrderName, kDefaultBootOrderGuid, kStored, Bytes{2, 0, 1, 0});
  // The sets loaded in SetUp predate these stores, so they are loaded again.
  Enter();

  const VariableSet& set = gVariables.manufacturingDefaults;
  EXPECT_THAT(set.Entry(board_), ElementsAre(50, 99, 3));
  // The store gives 2 for every byte of this variable. The first byte must be 0 all the same,
  // while the quiet boot switch takes the 2.
  EXPECT_EQ(set.Entry(Passwords)[0], 0);
  EXPECT_EQ(set.Entry(Passwords)[kQuietBoot], 2);
  // The stored boot order goes into the standard set only.
  EXPECT_TRUE(set.Entry(BootOrder).empty());
  EXPECT_THAT(gVariables.standardDefaults.Entry(board_), ElementsAre(10, 20, 3));
  EXPECT_THAT(gVariables.standardDefaults.Entry(BootOrder), ElementsAre(2, 0, 1, 0));
}

TEST_F(ExitActions, ALateFormSetKeepsItsStoredValuesAndDefaultsTheRest) {
  WriteVariable(u"Kept", kGuid, kStored, Bytes{5});
  const VariableIndex kept = AddVariable(u"Kept", 1);
  const VariableIndex fresh = AddVariable(u"Fresh", 1);
  AddQuestion(kept, 0, 30);
  AddQuestion(fresh, 0, 40);
  // Adoption begins at the index of the first new variable and reaches "Fresh" behind it. "Kept"
  // holds its stored 5 in the cache, and its default of 30 goes to the standard set.
  AdoptFormSetVariables(page_->hiiHandle, kept);

  EXPECT_EQ(GetCachedVariable(kept), Bytes{5});
  EXPECT_EQ(GetCachedVariable(fresh), Bytes{40});
  EXPECT_THAT(gVariables.standardDefaults.Entry(kept), ElementsAre(30));
}

TEST_F(ExitActions, UserDefaultsFollowAMovedVariableAndHoldNoPassword) {
  SaveUserDefaults();
  const Bytes record = ReadVariableByIndex(UserDefaults);
  const size_t name = AsAscii(record).find(AsAscii(AsBytes(PasswordVariable::kName)));
  // The variable's data begins 80 bytes after the start of its name in the record, and its
  // password fields must have been blanked there.
  EXPECT_TRUE(IsAllZero(ByteSpan(record).subspan(name + 80, kPasswordFieldsSize)));

  // Renaming the old entry and adding "Board" anew gives the name another index. A restore that
  // went by the saved index would write {1, 2, 3} to "Inserted".
  GetVariableRecord(board_)->name = u"Inserted";
  const VariableIndex moved = AddVariable(u"Board", 3);
  ReplaceCachedVariable(moved, {7, 7, 7});
  SetVariableNumber(Passwords, 2, kQuietBoot, 1);
  RestoreUserDefaults();
  EXPECT_EQ(GetCachedVariable(moved), (Bytes{1, 2, 3}));
  EXPECT_EQ(GetVariableNumber(Passwords, kQuietBoot), 0u);
  // The record holds zeros for the password, and the restore must not copy them over the one in
  // use.
  EXPECT_EQ(GetVariableNumber(Passwords, kAdministratorPassword), u'A');
  EXPECT_TRUE(gEngine.resetRequired);
}

TEST_F(ExitActions, ATruncatedUserDefaultsRecordCountsAsAbsent) {
  SaveUserDefaults();
  // One byte less makes the record end before its contents do. The restore must then change
  // nothing, so quiet boot stays 2 and no reset is asked for.
  gVariables.cache->MutableEntry(UserDefaults).pop_back();
  SetVariableNumber(Passwords, 2, kQuietBoot, 1);
  RestoreUserDefaults();
  EXPECT_EQ(GetVariableNumber(Passwords, kQuietBoot), 2u);
  EXPECT_FALSE(gEngine.resetRequired);
}

}  // namespace
}  // namespace orvo::test
