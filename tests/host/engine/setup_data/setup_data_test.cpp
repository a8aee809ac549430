// The compiled setup data, and its decoder.
#include <gmock/gmock.h>

#include "engine/setup_data/blob.h"
#include "engine/variables/store.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/driver.h"

namespace orvo::test {
namespace {

TEST(SetupData, KeepsOtherDriversVariablesOutOfTheEnginesPositions) {
  StartDriver();
  EXPECT_FALSE(IsDirectVariable(CurrentSetupData().AddVariable({})));
  EXPECT_GT(AllVariables().back(), VariableIndex::LastSecureBoot);
  EXPECT_FALSE(IsDirectVariable(VariableIndex::Setup));
  EXPECT_TRUE(IsDirectVariable(VariableIndex::DynamicPageCount));
  EXPECT_EQ(GetVariableRecord(VariableIndex::Passwords)->attributes, kStoredPrivately);
}

TEST(SetupData, MarksOnlyTheListVariablesAsSpecial) {
  StartDriver();
  EXPECT_EQ(FindSpecialVariable(VariableIndex::DynamicPageCount)->kind, SpecialVariableKind::DynamicPages);
  EXPECT_EQ(FindSpecialVariable(VariableIndex::LanguageTemplate)->kind, SpecialVariableKind::Language);
  EXPECT_EQ(FindSpecialVariable(*FindVariable(u"SecureBoot", EFI_GLOBAL_VARIABLE)), nullptr);
  EXPECT_THAT(GetStaticSetupData().specialVariables.back().launchPaths,
              testing::ElementsAre(u"\\Shell.efi", u"\\Shellx64.efi"));
}

TEST(SetupData, HasTheMainPageBeforeAnyParseAndNoPagesAfterAVisit) {
  StartDriver();
  EXPECT_EQ(GetPageRecord(2)->formId, 10004);
  EXPECT_EQ(FormSetOf(*GetPageRecord(2)).formSetClass, 1);
  EXPECT_EQ(GetPageRecord(3), nullptr);
  ResetSetupData();
  EXPECT_EQ(GetPageRecord(0), nullptr);
}

// The compiler writes no controls, but a board's own tool may.
TEST(SetupData, DecodesStaticControls) {
  ByteWriter blob;
  blob.Append(fake::ReadHostFile("generated/setup_data.bin"));
  auto header = *LoadAt<SetupDataHeader>(blob.View());
  header.pageListOffset = blob.Size();
  blob.U32(1).U32(header.pageListOffset + 8).Write(StoredPage{.flags = 0x10, .controlCount = 1}).U32(0);
  header.controlDataOffset = blob.Size();
  blob.Write(StoredControl{.variable = 2, .storeDefaultCount = 1, .type = 0x100B, .flags = 0x2D, .defaultWidth = 2});
  blob.U16(7).U16(9).U16(0x4000).U16(11);
  StoreAt(blob.View(), 0, header);

  const auto data = DecodeSetupData(blob.View());
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->records.pages.at(0)->modal);
  const SetupControl& control = *data->records.pages[0]->controls.at(0);
  EXPECT_EQ(control.type, SetupControlType::Numeric);
  EXPECT_EQ(control.access, AccessAttribute::GrayedForUser);
  EXPECT_TRUE(control.interactive && control.resetRequired && !control.readOnly);
  EXPECT_EQ(control.manufacturingDefault, (Bytes{7, 0}));
  EXPECT_EQ(control.standardDefault, (Bytes{9, 0}));
  EXPECT_EQ(control.storeDefaults.at(0).storeId, 0x4000);
  EXPECT_EQ(control.storeDefaults.at(0).value, (Bytes{11, 0}));
}

}  // namespace
}  // namespace orvo::test
