// From keys and pointer events to actions.
#include "engine/input/setup_action.h"

#include <gtest/gtest.h>

#include "tests/fake/firmware.h"

namespace orvo {
namespace {

using fake::CharacterKey;
using fake::ScanKey;

TEST(SetupAction, KeysMapOnlyWithTheirModifiers) {
  const std::pair<KeyEvent, SetupAction> cases[] = {
      {CharacterKey(u'\t'), SetupAction::NextField},
      {CharacterKey(u'\t', EFI_LEFT_SHIFT_PRESSED), SetupAction::PreviousField},
      {CharacterKey(u'\t', EFI_RIGHT_SHIFT_PRESSED | EFI_LEFT_ALT_PRESSED), SetupAction::None},
      {CharacterKey(u'k'), SetupAction::HelpScrollUp},
      {CharacterKey(u'K'), SetupAction::Letter},
      {CharacterKey(u'7'), SetupAction::Digit},
      {ScanKey(SCAN_UP), SetupAction::Up},
      {ScanKey(SCAN_UP, EFI_LEFT_CONTROL_PRESSED), SetupAction::None},
      {ScanKey(SCAN_F5), SetupAction::None},
  };
  for (const auto& [key, action] : cases)
    EXPECT_EQ(MapKeyToAction(key), action) << key.scanCode << " " << +key.character;
}

TEST(SetupAction, RequiringOneKeyOfAPairDoesNotAcceptTheOther) {
  EXPECT_TRUE(KeyShiftStateMatches(0x80000001, 0x80000003));
  EXPECT_FALSE(KeyShiftStateMatches(0x80000000, 0x80000003));
  EXPECT_FALSE(KeyShiftStateMatches(0x00000002, 0x00000001));
  EXPECT_FALSE(KeyShiftStateMatches(0x00000005, 0x00000001));
}

}  // namespace
}  // namespace orvo
