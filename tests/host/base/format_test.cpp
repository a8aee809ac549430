/*
 * Compares formatted text with literal results, first for conversions that build a string, then
 * for output cut to a buffer or to the debug log's line limit.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include "base/debug.h"
#include "tests/fake/firmware.h"

namespace orvo {
namespace {

TEST(Format, Conversions) {
  constexpr EFI_GUID kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;
  // An unknown conversion such as %q prints its letter and takes no argument, so the 3 is left for
  // %d; a specification that ends early prints nothing. An argument of the wrong type is used up
  // and prints as empty, and %d without an argument gives 0.
  const std::pair<String, const char*> cases[] = {
      {Format(u"%04d|%3d|%02x|%04X|%10d", 42, 7, 5, 0xabc, -12), "0042|  7|05|0ABC|       -12"},
      {Format(u"%d %x %lx %p", -1, -1, -1, 0x1234abcd5678), "-1 ffffffff ffffffffffffffff 1234ABCD5678"},
      {Format(u"%d %ld", INT32_MIN, INT64_MIN), "-2147483648 -9223372036854775808"},
      {Format(u"%*d", 6, 7), "     7"},
      {Format(u"%g %G", kGuid, &kGuid), "8a91b1e1-56c7-4adc-abeb-1c2ca1729eff 8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"},
      {Format(u"%r %r %r", EFI_SUCCESS, EFI_NOT_FOUND, EFI_ERROR_BIT | 40),
       "EFI_SUCCESS EFI_NOT_FOUND Status Code(28)"},
      {Format(u"%r", EFI_ERROR_BIT | 1ULL << 61 | 2), "EFI_NOT_AVAILABLE_YET"},
      {Format(u"%s %a %S %c%%", u"wide", "narrow", Ascii("owned"), u'c'), "wide narrow owned c%"},
      {Format(u"%q%lu%d%05", 3), "qu3"},
      {Format(u"[%s][%d][%s]", 5), "[][0][]"},
      {FormatVolts(1242, u" V") + FormatVolts(-5, u"V") + FormatVolts(12000, u""), "1.242 V-0.005V12.000"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ToAscii(text), expected);
}

TEST(Format, CutsAtTheLimitAndAlwaysTerminates) {
  char16_t text[9];
  // The limit of 5 counts the terminator; the result is the length stored, not the eight
  // characters of the full text.
  EXPECT_EQ(FormatWideString(text, 5, u"Boot%04X", 1), 4u);
  EXPECT_EQ(StringView(text), u"Boot");
  EXPECT_EQ(FormatWideString(text, 1, u"%r", EFI_SUCCESS), 0u);
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(FormatWideStringUnbounded(text, u"Boot%04X", 0x1F), 8u);
  EXPECT_EQ(StringView(text), u"Boot001F");
  EXPECT_EQ(FormatWideString(nullptr, 5, u"x"), kFormatFailed);
}

TEST(DebugPrint, MarksOnlyALineThatWasCut) {
  Ascii& log = fake::Platform().debugLog;
  DebugPrint("%a", Ascii(2007, 'x'));
  EXPECT_EQ(std::exchange(log, ""), Ascii(2007, 'x'));
  DebugPrint("%a", Ascii(2008, 'x'));
  // The 29 characters of the marker replace the end of the line, so 1978 of the x remain.
  EXPECT_EQ(log.size(), 2007u);
  EXPECT_TRUE(log.ends_with("x... DEBUG BUFFER OVERFLOW!!!\n"));
}

}  // namespace
}  // namespace orvo
