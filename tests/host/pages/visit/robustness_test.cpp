// The main road with the firmware failing, with garbage in the variables, and many times over.
//
// Each case runs in a forked process. The tests take a share of the cases; ORVO_EVERY_CASE=1 takes them all.
#include <sanitizer/allocator_interface.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "base/containers.h"
#include "engine/engine.h"
#include "engine/strings/hii_strings.h"
#include "pages/model/navigation.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/setup_session.h"
#include "uefi/board/enter_update.h"
#include "uefi/board/password_variable.h"

namespace orvo::test {
namespace {

using fake::Outcome;

constexpr unsigned kShards = 4;
constexpr int kMostPresses = 30;
constexpr uint64_t kPatience = 15'000;

// Runs cases first, first + step, ... until `run` says that there was no such case.
void Sweep(size_t first, size_t step, const std::function<bool(size_t)>& run) {
  enum Verdict { Passed = 0, NoSuchCase = 100, Failed };
  for (size_t number = first;; number += step) {
    std::fflush(nullptr);
    if (fork() == 0) {
      const bool failedBefore = testing::Test::HasFailure();
      const bool existed = run(number);
      std::fflush(nullptr);
      _exit(!failedBefore && testing::Test::HasFailure() ? Failed : existed ? Passed : NoSuchCase);
    }
    int status = 0;
    wait(&status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == NoSuchCase) return;
    EXPECT_EQ(status, 0) << "case " << number;
  }
}

bool WantsEveryCase() { return std::getenv("ORVO_EVERY_CASE") != nullptr; }

void PrepareMachine() {
  PrepareBoard();
  Images();
  for (const uint16_t number : {1, 2}) AddBootOption(number);
  WriteVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, kStored, Bytes{2, 0, 1, 0});
  LoadDriverImage();
  AddSetupDataSection(fake::ReadHostFile("generated/setup_data.bin"));
  fake::ConnectConsoles();
  Images().whileRunning = [] { fake::StopProgram(Outcome::Returned); };
}

// From the driver's entry to the first page, pressing Del again and again.
bool PowerOnIntoSetup() {
  fake::Start([] {
    if (!EFI_ERROR(ImageMain())) gEngine.protocol.RunBootFlow();
  });
  for (int presses = 0; gEngine.state != EngineState::GraphicalSetup; ++presses) {
    if (presses == kMostPresses) return false;
    fake::Keyboard().waiting = {fake::ScanKey(SCAN_DELETE)};
    fake::RunUntil([] { return gEngine.state == EngineState::GraphicalSetup; }, kPatience / kMostPresses);
  }
  fake::Keyboard().waiting.clear();
  Settle();
  return fake::CurrentOutcome() == Outcome::Running;
}

// The fault may cost the change, but then the user must not be led to think that it was saved.
bool EditAndSaveWithFault(fake::FaultPlan& plan, size_t nth) {
  PrepareMachine();
  const std::vector<fake::Variable> before = fake::StoredVariables();
  const Bytes oldSettings = ToBytes(AsBytes(StoredSettings()));
  Bytes newSettings = oldSettings;
  newSettings[0] = 1;

  plan.FailNth(nth);
  bool promised = false;
  if (PowerOnIntoSetup()) {
    for (const uint16_t key : {SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_HOME}) Key(key);
    Enter();
    Key(SCAN_F10);
    promised = fake::CurrentOutcome() == Outcome::Running && Shows(u"Fast Boot [Disabled]->[Enabled]");
    Enter();
  }
  const bool struck = plan.HasStruck();
  plan.FailNth(0);

  const Bytes stored = ToBytes(AsBytes(StoredSettings()));
  EXPECT_TRUE(stored == oldSettings || stored == newSettings) << "Setup is corrupted";
  if (!struck) EXPECT_TRUE(promised && fake::CurrentOutcome() == Outcome::Reset);
  if (promised && fake::CurrentOutcome() == Outcome::Reset) EXPECT_TRUE(stored == newSettings) << "the change was lost";
  for (const fake::Variable& variable : before) {
    EXPECT_TRUE(variable.name == SetupSettings::kName || Contains(fake::Runtime().variables, variable))
        << ToAscii(variable.name) << " changed";
  }
  return struck;
}

class Robustness : public testing::TestWithParam<unsigned> {};

TEST_P(Robustness, AFailedAllocationLosesNothingSilently) {
  const size_t stride = WantsEveryCase() ? 1 : 23;
  Sweep(1 + GetParam() * stride, kShards * stride,
        [](size_t nth) { return EditAndSaveWithFault(fake::Allocations(), nth); });
}

TEST_P(Robustness, AFailedVariableWriteLosesNothingSilently) {
  Sweep(1 + GetParam(), kShards, [](size_t nth) { return EditAndSaveWithFault(fake::Runtime().writeFaults, nth); });
}

// Replaces the n-th variable that the driver asks for, just before it is first read.
struct Saboteur {
  enum Shape { OneByte, SameSize, Long, kShapes };

  static inline size_t victim = 0;
  static inline Shape shape = OneByte;
  static inline std::vector<String> asked;
  static inline decltype(EFI_RUNTIME_SERVICES::GetVariable) real = nullptr;

  static EFI_STATUS EFIAPI GetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                                       void* data) {
    if (!Contains(asked, name)) {
      if (asked.size() == victim) Spoil(name, *guid, *size);
      asked.push_back(name);
    }
    return real(name, guid, attributes, size, data);
  }

  static void Spoil(const char16_t* name, const EFI_GUID& guid, size_t expectedSize) {
    // Garbage of the right size is a password that nobody knows.
    if (shape == SameSize && StringView(name) == PasswordVariable::kName) return;
    if (StringView(name) == EnterJxUpdate::kName) return;  // Any value asks for the update tool.
    uint32_t attributes = kStored;
    size_t size = 0;
    if (real(name, &guid, &attributes, &size, nullptr) == EFI_NOT_FOUND) size = expectedSize != 0 ? expectedSize : 12;
    Bytes garbage(shape == OneByte ? 1 : shape == SameSize ? size : 3001, 0xFF);
    if (shape != OneByte) std::generate(garbage.begin(), garbage.end(), std::mt19937(victim));
    WriteVariable(name, guid, attributes, garbage);
    std::printf("garbage in %s, %zu bytes\n", ToAscii(name).c_str(), garbage.size());
  }
};

void VisitPages() {
  for (int mode = 0; mode < 2; ++mode) {
    for (const uint16_t key : {SCAN_F6, SCAN_F10}) {
      Key(key);
      if (!IsShown(PageId::Advanced) && !IsShown(PageId::Easy)) Escape();
    }
    Key(SCAN_F7);
  }
  if (IsShown(PageId::Easy)) Key(SCAN_F7);
  Key(SCAN_F3);
  Escape();
  for (int tab = 0; tab < 8; ++tab) Key(SCAN_RIGHT);
}

void LeaveSetup() {
  Escape();
  Key(SCAN_LEFT);
  Enter();
  ASSERT_TRUE(IsShown(PageId::Front));
  Click(GetHiiString(Str::LeaveTile));
}

TEST_P(Robustness, GarbageInAVariableStillLeadsToSetupAndBoot) {
  const size_t stride = WantsEveryCase() ? 1 : 5;
  Sweep(GetParam() * stride, kShards * stride, [](size_t number) {
    PrepareMachine();
    Saboteur::victim = number / Saboteur::kShapes;
    Saboteur::shape = static_cast<Saboteur::Shape>(number % Saboteur::kShapes);
    Saboteur::real = std::exchange(gRT->GetVariable, Saboteur::GetVariable);
    EXPECT_TRUE(PowerOnIntoSetup());
    VisitPages();
    LeaveSetup();
    EXPECT_TRUE(fake::RunUntil([] { return !Images().numbers.empty(); }, kPatience)) << "nothing was started";
    return Saboteur::asked.size() > Saboteur::victim;
  });
}

INSTANTIATE_TEST_SUITE_P(Shards, Robustness, testing::Range(0u, kShards));

size_t MemoryAfterVisits(int count) {
  for (; count > 0; --count) {
    OpenSetup();
    VisitPages();
    LeaveSetup();
    EXPECT_EQ(fake::Finish(), Outcome::Returned);
  }
  // What the in-memory firmware records for the tests is not the driver's.
  fake::InstallHistory() = std::vector<EFI_GUID>();
  fake::Runtime().writeHistory = std::vector<String>();
  fake::Platform().statusCodes = std::vector<fake::StatusCode>();
  fake::Cpu().writes = std::vector<fake::HardwareWrite>();
  Ascii().swap(fake::Platform().debugLog);
  return __sanitizer_get_current_allocated_bytes();
}

// The first few visits fill the glyph and image caches, as the clock and the animations run on.
TEST(ManyVisits, TwentyHoldNoMoreThanFive) {
  PrepareBoard();
  for (const uint16_t number : {1, 2}) AddBootOption(number);
  const size_t afterFive = MemoryAfterVisits(5);
  const size_t pool = fake::PoolBytesInUse();
  const size_t events = fake::OpenEventCount();
  EXPECT_LE(MemoryAfterVisits(15) - fake::PoolBytesInUse(), afterFive - pool);
  EXPECT_EQ(fake::PoolBytesInUse(), pool);
  EXPECT_EQ(fake::OpenEventCount(), events);
}

}  // namespace
}  // namespace orvo::test
