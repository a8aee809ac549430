// Configuration strings.
#include "base/config_strings.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

constexpr EFI_GUID kSetup = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;

TEST(ConfigStrings, AHeaderNamesExactlyOneVarStore) {
  const String header = BuildConfigHeader(kSetup, u"Setup", Bytes{0x7F, 0xFF, 4, 0});
  EXPECT_EQ(header, u"GUID=43d687eca4ebb54ba1e53f3e36b20da9&NAME=00530065007400750070&PATH=7fff0400");
  EXPECT_TRUE(ValidateConfigResults(header) && NamesVarStore(header, kSetup, u"Setup"));
  EXPECT_FALSE(NamesVarStore(header, kSetup, u"Set") || ValidateConfigResults(u"GUID=00&PATH=00&NAME=00"));
  EXPECT_EQ(BlockRequest(0x1A, 2), u"OFFSET=1a&WIDTH=2");
}

TEST(ConfigStrings, BlocksLandAtTheirOffsetsAndNowhereElse) {
  const std::pair<StringView, Bytes> cases[] = {
      {u"OFFSET=10&WIDTH=2&VALUE=0102", {2, 1, 9}},
      {u"OFFSET=12&WIDTH=1&VALUE=aB&OFFSET=10&WIDTH=2&VALUE=7", {7, 0, 0xAB}},
      {u"OFFSET=f&WIDTH=ffffffffffffffff&VALUE=0504030201", {2, 3, 4}},
      {u"OFFSET=ffffffffffffffff&WIDTH=20&VALUE=01", {9, 9, 9}},
      {u"GUID=0&OFFSET=10&WIDTH=1&VALUE=01&GUID=0&ALTCFG=0000&OFFSET=10&WIDTH=1&VALUE=02", {1, 9, 9}},
  };
  for (const auto& [text, expected] : cases) {
    Bytes data{9, 9, 9};
    EXPECT_TRUE(DecodeBlocks(text, data, 0x10));
    EXPECT_EQ(data, expected) << ToAscii(text);
  }
  EXPECT_FALSE(DecodeBlocks(u"OFFSET=0&VALUE=01", {}));
}

}  // namespace
}  // namespace orvo
