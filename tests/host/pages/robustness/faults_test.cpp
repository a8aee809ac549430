// One failure at a time along start-up, entry into setup, editing and saving.
#include "base/containers.h"
#include "base/nvram.h"
#include "engine/strings/hii_strings.h"
#include "pages/advanced/form_pages.h"
#include "pages/model/navigation.h"
#include "tests/host/pages/robustness/sweep.h"

namespace orvo::test {
namespace {

using Variables = std::vector<fake::Variable>;

// Records of the driver's own, whose loss costs the user no setting.
constexpr StringView kBookkeeping[] = {u"BiosEventLog", u"SetUpdateCountVar", u"OsIndications"};

// False when the fault has left setup without its forms, or without the boot options.
bool Edit() {
  if (!CurrentForm()) return false;
  OpenTab(u"Boot");
  FocusRow(u"Fast Boot");
  Enter();
  if (!Shows(u"Boot Option #1")) return false;
  ChooseOption(u"Boot Option #1", u"Option 2");
  return true;
}

// True when the user has every reason to believe that the changes are stored.
bool EditAndSave() {
  if (!PowerOnWithSetupKey() || !RunUntilSetup()) return false;
  const bool toldNoForms = IsShown(PageId::MessageBox) && Shows(GetHiiString(Str::FormsNotLoaded));
  const bool edited = Edit();
  Key(SCAN_F10);
  Enter();
  const bool warned = fake::CurrentOutcome() == fake::Outcome::Running && IsShown(PageId::MessageBox);
  if (warned) Enter();
  // Setup that could not read its forms has said so, and offers the start page to try again from.
  if (toldNoForms) {
    EXPECT_TRUE(IsShown(PageId::Front));
    return false;
  }
  EXPECT_EQ(fake::Finish(), fake::Outcome::Reset);
  return edited && !warned;
}

std::optional<fake::Variable> Namesake(const Variables& variables, const fake::Variable& wanted) {
  const auto* found = FindIf(
      variables, [&](const fake::Variable& other) { return other.name == wanted.name && other.guid == wanted.guid; });
  return found ? std::optional(*found) : std::nullopt;
}

std::vector<String> Strings(const std::optional<fake::Variable>& variable) {
  std::vector<String> strings;
  if (!variable) return strings;
  ByteReader reader(variable->data);
  while (reader.Remaining() >= sizeof(char16_t)) strings.push_back(reader.TerminatedString());
  return strings;
}

// A run that could not make every edit logs the changes that it made: a part of the lines of the full run.
bool LogsPartOf(const std::optional<fake::Variable>& log, const std::optional<fake::Variable>& full) {
  if (!log || log->name != u"BiosEventLog") return false;
  const std::vector<String> lines = Strings(log);
  const std::vector<String> all = Strings(full);
  return std::all_of(lines.begin(), lines.end(), [&](const String& line) { return Contains(all, line); });
}

void ExpectOldOrNew(const Variables& before, const Variables& saved, bool mustBeNew) {
  const Variables now = fake::StoredVariables();
  for (const Variables* list : {&before, &saved, &now}) {
    for (const fake::Variable& variable : *list) {
      const auto value = Namesake(now, variable);
      const bool mayBeOld = !mustBeNew || Contains(kBookkeeping, variable.name);
      const bool partOfLog = !mustBeNew && LogsPartOf(value, Namesake(saved, variable));
      EXPECT_TRUE(value == Namesake(saved, variable) || (mayBeOld && value == Namesake(before, variable)) || partOfLog)
          << ToAscii(variable.name) << (mayBeOld ? " is corrupted" : " was not saved, and nothing said so");
    }
  }
}

void FailEachInTurn(fake::FaultPlan& plan, size_t sample) {
  PrepareBootableBoard();
  const Variables before = fake::StoredVariables();
  const std::optional<Bytes> sound = RunIsolated("no fault", [&] {
    const size_t earlier = plan.Count();
    EXPECT_TRUE(EditAndSave());
    EXPECT_NE(AsBytes(StoredSettings())[0], 0);
    EXPECT_EQ(ReadVariable(u"BootOrder", EFI_GLOBAL_VARIABLE), (Bytes{2, 0, 1, 0}));
    return ByteWriter().U32(plan.Count() - earlier).Append(Pack(fake::StoredVariables())).Finish();
  });
  ASSERT_TRUE(sound);
  ByteReader reader(*sound);
  const size_t count = reader.U32();
  const Variables saved = Unpack(reader.Rest());

  for (const size_t number : CasesToRun(count, sample)) {
    RunIsolated("fault " + std::to_string(number + 1), [&] {
      plan.FailNth(number + 1);
      ExpectOldOrNew(before, saved, EditAndSave());
      EXPECT_TRUE(plan.HasStruck());
      return Bytes();
    });
  }
}

TEST(Faults, AFailedAllocationCorruptsNothingAndIsNotTakenForSuccess) { FailEachInTurn(fake::Allocations(), 30); }
TEST(Faults, AFailedWriteCorruptsNothingAndIsNotTakenForSuccess) { FailEachInTurn(fake::Runtime().writeFaults, 30); }

}  // namespace
}  // namespace orvo::test
