// Seeded random keys, clicks and drags over the whole setup.
#include <algorithm>
#include <cstdlib>
#include <random>

#include "base/containers.h"
#include "base/protocols.h"
#include "engine/engine.h"
#include "engine/exit/exit_prompts.h"
#include "engine/strings/hii_strings.h"
#include "pages/model/navigation.h"
#include "tests/forms/sample_driver.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

// What setup writes at once, without a save, and what the board writes when it calibrates its fans.
constexpr StringView kWrittenAtOnce[] = {u"PlatformLang", u"CheckFavDelAll", u"EnterJxUpdate", u"FanCalibrateData",
                                         u"FanCalibrateFlag"};

constexpr uint16_t kMovingKeys[] = {SCAN_UP,    SCAN_DOWN, SCAN_DOWN, SCAN_DOWN,    SCAN_LEFT,
                                    SCAN_RIGHT, SCAN_HOME, SCAN_END,  SCAN_PAGE_UP, SCAN_PAGE_DOWN};
constexpr uint16_t kCommandKeys[] = {SCAN_ESC, SCAN_ESC, SCAN_ESC, SCAN_DELETE, SCAN_F1, SCAN_F2,  SCAN_F3,
                                     SCAN_F4,  SCAN_F5,  SCAN_F6,  SCAN_F7,     SCAN_F8, SCAN_F10, SCAN_F12};
constexpr StringView kCharacters = u"\t\t+-\b 0159aZ.";

// ORVO_RANDOM_SEED=N shifts the seeds by N, so that several processes can share a long run.
unsigned Seed(unsigned number) {
  const char* first = std::getenv("ORVO_RANDOM_SEED");
  return number + (first ? static_cast<unsigned>(std::strtoul(first, nullptr, 10)) : 0);
}

class RandomInput : public testing::TestWithParam<unsigned> {
 protected:
  size_t Below(size_t limit) { return random_() % limit; }
  Point AnyPoint() { return {static_cast<int>(Below(1024)), static_cast<int>(Below(768))}; }

  // Most of the screen is empty, so the pointer mostly aims at texts.
  Point AnyTarget() {
    const std::vector<ScreenText> texts = VisibleTexts();
    if (texts.empty() || Below(4) == 0) return AnyPoint();
    const Rect bounds = texts[Below(texts.size())].bounds.Intersection(Rect::At(0, 0, 1023, 767));
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }

  void Act() {
    const size_t kind = Below(100);
    if (kind < 30) return fake::Press(kMovingKeys[Below(std::size(kMovingKeys))]);
    if (kind < 45) return fake::Type(u"\r");
    if (kind < 60) return fake::Type(kCharacters.substr(Below(kCharacters.size()), 1));
    if (kind < 70) return fake::Press(kCommandKeys[Below(std::size(kCommandKeys))]);
    if (kind < 74) return Settle();

    const Point at = AnyTarget();
    if (kind < 92) return fake::Click(at.x, at.y);
    if (kind < 94) return fake::Click(at.x, at.y, Below(2) ? PointerButton::Right : PointerButton::WheelDown);
    if (kind < 96) return fake::MovePointer(at.x, at.y);
    const Point to = AnyPoint();
    fake::Drag(at.x, at.y, to.x, to.y);
  }

 private:
  std::mt19937 random_{Seed(GetParam())};
};

// The online update asks before it turns the network on in the stored settings and restarts.
bool IsAskingToSave() {
  if (IsShown(PageId::ChangeSummary)) return true;
  if (!IsShown(PageId::MessageBox)) return false;
  const auto asks = [](Str text) { return FindText(GetHiiString(text)).has_value(); };
  return asks(kSaveAndExitPrompt.text) || asks(kSaveAndResetPrompt.text) || asks(kSaveValuesPrompt.text) ||
         asks(Str::EnableNetworkQuestion);
}

std::vector<fake::Variable> Settings() {
  std::vector<fake::Variable> variables = fake::StoredVariables();
  std::erase_if(variables, [](const fake::Variable& variable) { return Contains(kWrittenAtOnce, variable.name); });
  return variables;
}

testing::AssertionResult AreUnchanged(const std::vector<fake::Variable>& before) {
  const std::vector<fake::Variable> now = Settings();
  for (const fake::Variable& variable : now) {
    if (!Contains(before, variable)) return testing::AssertionFailure() << ToAscii(variable.name) << " was written";
  }
  return now.size() == before.size() ? testing::AssertionSuccess() : testing::AssertionFailure() << "one was deleted";
}

// A longer run: ORVO_RANDOM_STEPS=20000, with other seeds: ORVO_RANDOM_SEED=6.
TEST_P(RandomInput, NeverCrashesHangsOrSavesUnasked) {
  const char* wanted = std::getenv("ORVO_RANDOM_STEPS");
  const int steps = wanted ? std::atoi(wanted) : 600;
  SampleDriver sample;
  PrepareBoard();
  sample.Install();
  for (const uint16_t number : {0, 1, 2}) AddBootOption(number);
  ChangeStoredSettings([](SetupSettings& settings) { settings.startInEasyMode = Seed(GetParam()) % 2; });

  // The machine outlives its resets, so that the run goes on with another visit.
  gRT->ResetSystem = [](EFI_RESET_TYPE, EFI_STATUS, size_t, auto) EFIAPI { gEngine.resetRequired = false; };
  for (int step = 0; step < steps; ++step) {
    if (step == 0 || fake::CurrentOutcome() == fake::Outcome::Returned) OpenSetup();
    const bool maySave = IsAskingToSave();
    const std::vector<fake::Variable> before = Settings();
    Act();
    fake::RunUntilIdle();
    ASSERT_TRUE(maySave || AreUnchanged(before))
        << AreUnchanged(before).message() << " at step " << step << " of seed " << Seed(GetParam());
    ASSERT_TRUE(fake::Keyboard().waiting.empty() || fake::CurrentOutcome() != fake::Outcome::Running)
        << "step " << step << " of seed " << Seed(GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, testing::Range(1u, 7u));

}  // namespace
}  // namespace orvo::test
