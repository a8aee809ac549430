// Garbage in the variables that the driver reads. They are found by watching it, so a new one is covered at once.
#include <random>

#include "base/containers.h"
#include "base/nvram.h"
#include "tests/host/pages/robustness/sweep.h"
#include "tests/host/support/boot_options.h"
#include "uefi/board/password_variable.h"

namespace orvo::test {
namespace {

// Count stays last, so that its value is the number of kinds. kDamageNames is indexed by the same
// values and must keep their order.
enum class Damage { OneByte, Short, Long, Ones, Random, Count };
constexpr const char* kDamageNames[] = {"one byte", "short", "long", "all ones", "random"};
constexpr size_t kDamageCount = static_cast<size_t>(Damage::Count);
// The size taken for a variable that is asked for but does not exist after the save.
constexpr size_t kSizeOfAbsent = 64;

std::vector<fake::Variable> gAskedFor;
decltype(EFI_RUNTIME_SERVICES::GetVariable) gRealGetVariable = nullptr;

EFI_STATUS EFIAPI WatchedGetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                                     void* data) {
  // Data and attributes are the same for each request, so a repeated name and GUID match the entry
  // already held.
  const fake::Variable asked{name, *guid, kStored, {}};
  if (!Contains(gAskedFor, asked)) gAskedFor.push_back(asked);
  return gRealGetVariable(name, guid, attributes, size, data);
}

void ReachPostSetupAndBoot() {
  ASSERT_TRUE(PowerOnWithSetupKey());
  ASSERT_TRUE(RunUntilSetup()) << fake::Console().Dump();
  VisitEveryPage();
  DiscardAndBoot();
}

// Each with the size and attributes that it has after a save, if it exists then.
std::vector<fake::Variable> VariablesRead() {
  // The hook, the visits and the save happen in the child and leave this process as it was, so the
  // list has to come back as bytes.
  const std::optional<Bytes> packed = RunIsolated("no damage", [] {
    gRealGetVariable = std::exchange(gRT->GetVariable, WatchedGetVariable);
    ReachPostSetupAndBoot();
    RunUntilSetup();
    Key(SCAN_F10);
    Enter();
    // Taken out before the loop, so that reads made there cannot add to gAskedFor while it is
    // being walked.
    gRT->GetVariable = gRealGetVariable;
    for (auto& [name, guid, attributes, data] : gAskedFor) {
      data = ReadVariable(name.c_str(), guid, &attributes).value_or(Bytes(kSizeOfAbsent));
    }
    return Pack(gAskedFor);
  });
  return Unpack(packed.value_or(Bytes()));
}

// For 64 bytes the kinds in order give 1, 63, 1065, 64 and 64. A size of 1 stays 1 when shortened.
// The seed fixes the random bytes, so a failing case can be repeated.
Bytes Garbage(size_t size, Damage damage, unsigned seed) {
  if (damage == Damage::OneByte) size = 1;
  if (damage == Damage::Short) size = std::max<size_t>(size - 1, 1);
  if (damage == Damage::Long) size += 1001;
  Bytes garbage(size, 0xFF);
  if (damage != Damage::Ones) std::generate(garbage.begin(), garbage.end(), std::mt19937(seed));
  return garbage;
}

void Spoil(fake::Variable variable, Damage damage, unsigned seed) {
  variable.data = Garbage(variable.data.size(), damage, seed);
  // Anything in those fields is a password, and rightly asked for.
  if (variable.name == PasswordVariable::kName && variable.data.size() >= kPasswordFieldsSize) {
    std::fill_n(variable.data.begin(), kPasswordFieldsSize, 0);
  }
  // Replaced in the fake store directly, so an absent variable comes into being here.
  std::erase_if(fake::Runtime().variables,
                [&](const fake::Variable& old) { return old.name == variable.name && old.guid == variable.guid; });
  fake::Runtime().variables.push_back(std::move(variable));
}

TEST(Garbage, InAnyOneVariableLeavesPostSetupAndBootWithinReach) {
  PrepareBootableBoard();
  const std::vector<fake::Variable> variables = VariablesRead();
  // The quotient picks the variable and the remainder the damage: case 13 is all ones in the
  // variable at index 2.
  for (const size_t number : CasesToRun(variables.size() * kDamageCount, 8)) {
    const fake::Variable& variable = variables[number / kDamageCount];
    RunIsolated(ToAscii(variable.name) + ", " + kDamageNames[number % kDamageCount], [&] {
      Spoil(variable, static_cast<Damage>(number % kDamageCount), number);
      ReachPostSetupAndBoot();
      return Bytes();
    });
  }
}

TEST(Garbage, InAllVariablesAtOnceDoesToo) {
  PrepareBootableBoard();
  const std::vector<fake::Variable> variables = VariablesRead();
  for (size_t damage = 0; damage < kDamageCount; ++damage) {
    RunIsolated(kDamageNames[damage], [&] {
      // Counts up per variable, so that each one gets random bytes from a seed of its own.
      unsigned seed = 0;
      for (const fake::Variable& variable : variables) {
        // Something has to be left to boot.
        if (variable.name != u"Boot0001") Spoil(variable, static_cast<Damage>(damage), ++seed);
      }
      ReachPostSetupAndBoot();
      return Bytes();
    });
  }
}

}  // namespace
}  // namespace orvo::test
