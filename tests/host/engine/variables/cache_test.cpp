// The edit cache.
#include "engine/variables/cache.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/strings/hii_strings.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"
#include "uefi/board/password_variable.h"

namespace orvo::test {
namespace {

using enum VariableIndex;

TEST(Cache, ReadsZerosBeyondAnEntryAndGrowsItOnWriting) {
  StartDriver();
  Bytes value(4, 0xEE);
  EXPECT_EQ(GetVariableValue(Timeout, 0, value), EFI_INVALID_PARAMETER);
  EXPECT_EQ(value, Bytes(4));

  EXPECT_EQ(SetVariableNumber(Timeout, 0x0201, 6), EFI_SUCCESS);
  EXPECT_EQ(GetCachedVariable(Timeout), (Bytes{0, 0, 0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(GetVariableNumber(Timeout, 6, 4), 0x0201u);
  EXPECT_EQ(GetVariableNumber(Timeout, 8, 4), 0u);
  EXPECT_EQ(ReadVariable(u"Timeout", EFI_GLOBAL_VARIABLE), std::nullopt);
  EXPECT_EQ(SetVariableNumber(VariableAt(1000), 1), EFI_INVALID_PARAMETER);
}

TEST(Cache, OnlySettingsMarkSetupAsChanged) {
  StartDriver();
  SetVariableNumber(BootOptionCount, 3);
  StoreVariableValue(Timeout, 0, Bytes{1, 0});
  EXPECT_FALSE(gEngine.setupChanged);
  SetVariableNumber(Timeout, 3);
  EXPECT_TRUE(gEngine.setupChanged);
}

TEST(Cache, TheLanguageIsAPositionAndIsWrittenThrough) {
  StartDriver();
  ASSERT_EQ(SetVariableNumber(Language, 3), EFI_SUCCESS);
  EXPECT_EQ(ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE), (Bytes{'c', 'h', 's', 0}));
  EXPECT_EQ(GetHiiString(Str::SaveAndExitSetup), u"保存并退出");
  EXPECT_EQ(SetVariableNumber(Language, 9), EFI_INVALID_PARAMETER);
  EXPECT_EQ(GetVariableNumber(Language), 3u);
}

TEST(Cache, WritesKeepTheStoredAttributesAndAFailureKeepsTheEntry) {
  WriteVariable(u"Timeout", EFI_GLOBAL_VARIABLE, kStoredPrivately, Bytes{5, 0});
  StartDriver();
  EXPECT_EQ(WriteVariableByIndex(Timeout, Bytes{6, 0}), EFI_SUCCESS);
  fake::Runtime().writeFaults.FailNth(1);
  EXPECT_EQ(WriteVariableByIndex(Timeout, Bytes{7, 0}), EFI_DEVICE_ERROR);
  EXPECT_EQ(GetVariableNumber(Timeout), 6u);
}

TEST(Cache, ANewPasswordVariableIsStoredWholeAndPrivately) {
  StartDriver();
  WriteVariableByIndex(Passwords, Bytes{1, 2});
  uint32_t attributes = 0;
  EXPECT_TRUE(ReadVariableAs<PasswordVariable>(PasswordVariable::kName, PasswordVariable::kGuid, &attributes));
  EXPECT_EQ(attributes, kStoredPrivately);
}

TEST(Cache, ARebuildReadsTheStoresAndFillsTheRestFromTheDefaults) {
  StartDriver();
  SetVariableNumber(LegacyDeviceCount, 4);
  WriteVariable(u"Timeout", EFI_GLOBAL_VARIABLE, kStored, Bytes{5, 0});
  VariableSet defaults;
  defaults.Write(Timeout, 0, Bytes{1, 0});
  defaults.Write(Passwords, 0, Bytes{9});

  gEngine.state = EngineState::GraphicalSetup;
  ASSERT_EQ(BuildVariableCache(&defaults), EFI_SUCCESS);
  EXPECT_EQ(GetCachedVariable(Timeout), (Bytes{5, 0}));
  EXPECT_EQ(GetCachedVariable(Passwords), Bytes{9});
  EXPECT_EQ(GetCachedVariable(LegacyDeviceCount), Bytes());
  EXPECT_EQ(FindCachedVariable<PasswordVariable>(), nullptr);

  FreeVariableCache();
  EXPECT_EQ(GetCachedVariable(Timeout), Bytes());
  EXPECT_EQ(GetVariableCopy(Timeout), (Bytes{5, 0}));
}

}  // namespace
}  // namespace orvo::test
