// Configuration strings.
#include "base/config_strings.h"

#include <gtest/gtest.h>

#include "tests/host/support/config_grammar.h"

namespace orvo {
namespace {

using test::ConfigBodyFault;
using test::ConfigHdrFault;
using test::ConfigRequestFault;
using test::ConfigRespFault;

// A GUID's first three fields lie in memory low byte first, so EC87D643 opens the header below as
// 43d687ec, while the last eight bytes keep their order.
constexpr EFI_GUID kSetup = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;

TEST(ConfigStrings, AHeaderNamesExactlyOneVarStore) {
  const String header = BuildConfigHeader(kSetup, u"Setup", Bytes{0x7F, 0xFF, 4, 0});
  // Each UTF-16 character of the name becomes four digits, high byte first (S is 0053), and no
  // terminator is written.
  EXPECT_EQ(header, u"GUID=43d687eca4ebb54ba1e53f3e36b20da9&NAME=00530065007400750070&PATH=7fff0400");
  EXPECT_TRUE(ValidateConfigResults(header) && NamesVarStore(header, kSetup, u"Setup"));
  // "Set" is a prefix of the stored name and must not match; the second string puts PATH before
  // NAME.
  EXPECT_FALSE(NamesVarStore(header, kSetup, u"Set") || ValidateConfigResults(u"GUID=00&PATH=00&NAME=00"));
  EXPECT_EQ(BlockRequest(0x1A, 2), u"OFFSET=1a&WIDTH=2");
}

// A vendor node of 0x14 bytes, four of header and sixteen of GUID, then the end node 7F FF 04 00.
constexpr uint8_t kPath[] = {0x01, 0x04, 0x14, 0x00, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89,
                             0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0x7F, 0xFF, 0x04, 0x00};

TEST(ConfigStrings, WhatIsBuiltFollowsTheGrammarOfTheStandard) {
  const String header = BuildConfigHeader(kSetup, u"Setup", kPath);
  const String nameless = BuildConfigHeader(kSetup, u"", kPath);
  const Bytes value{0xAB, 0xCD, 0x0E, 0xF0};
  EXPECT_EQ(ConfigHdrFault(header), u"");
  EXPECT_EQ(ConfigHdrFault(nameless), u"");
  EXPECT_EQ(ConfigRequestFault(header + u"&" + BlockRequest(0x1A, 0x2C)), u"");
  EXPECT_EQ(ConfigRequestFault(nameless + u"&Lang&Host"), u"");
  EXPECT_EQ(ConfigRespFault(header + u"&" + EncodeBlock(value)), u"");
  EXPECT_EQ(ConfigBodyFault(EncodeBlock(value)), u"");
  // The bytes are taken as one little-endian number, so the last byte, F0, is printed first.
  EXPECT_EQ(EncodeBlock(value), u"OFFSET=0&WIDTH=4&VALUE=f00ecdab") << "one number, in lower case";
  for (const Bytes& named : {Bytes{0xFE, 0x0A}, ToBytes(AsBytes(u"Zé\0\0\0\0"))}) {
    const String answer = nameless + u"&" + EncodeNameValue(u"Host_2", named);
    EXPECT_EQ(ConfigRespFault(answer), u"") << ToAscii(answer);
  }
  // A value that reads as text gets four digits for each character, and its trailing zeros are
  // left out.
  EXPECT_EQ(EncodeNameValue(u"Host", ToBytes(AsBytes(u"Zé\0\0\0\0"))), u"Host=005a00e9");
}

// So that the checker above cannot pass whatever it is given.
TEST(ConfigStrings, TheGrammarCheckerRefusesWhatTheStandardDoesNot) {
  const String header = BuildConfigHeader(kSetup, u"Setup", kPath);
  const StringView faulty[] = {
      u"&OFFSET=0&WIDTH=1&VALUE=00&",  // a trailing element separator
      u"&OFFSET=0&WIDTH=1&VALUE=0A",   // an upper-case digit
      u"&OFFSET=0&WIDTH=1&VALUE=",     // no digits
      u"&OFFSET=0&VALUE=01",           // no width
      u"&Lang=0001&",                  // an element that is empty
      u"&2nd=01",                      // a label that begins with a digit
      u"&VALUE=01",                    // a keyword for a label
  };
  for (const StringView body : faulty) EXPECT_NE(ConfigRespFault(header + String(body)), u"") << ToAscii(body);
  EXPECT_NE(ConfigHdrFault(u"GUID=43d687ec&NAME=&PATH=7fff0400"), u"") << "a short GUID";
  EXPECT_NE(ConfigHdrFault(BuildConfigHeader(kSetup, u"Setup", Bytes{1, 4, 4, 0})), u"") << "a path without its end";
  // Three digits cannot make up a character, which takes four.
  EXPECT_NE(ConfigHdrFault(header.substr(0, header.find(u"&NAME")) + u"&NAME=005&PATH=7fff0400"), u"");
  EXPECT_NE(ConfigRequestFault(header + u"&"), u"");
  EXPECT_NE(ConfigBodyFault(u"&" + EncodeBlock(Bytes{1})), u"") << "a body begins with its first element";
}

TEST(ConfigStrings, BlocksLandAtTheirOffsetsAndNowhereElse) {
  // The window is three bytes from offset 0x10, filled with 9 to show what stays untouched. In the
  // third case the number gives bytes 1 to 5 from offset 0xF, so 2, 3 and 4 land in it. In the
  // fourth, offset plus width would wrap to 0x1F and seem to cover the window. In the last, the
  // block behind the second GUID, an ALTCFG one, must not overwrite the first.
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
