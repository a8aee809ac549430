// The character screen: drawing, measuring, wrapping, and what a flush sends to the console.
#include <gmock/gmock.h>

#include "engine/startup/hii_protocols.h"
#include "tests/fake/firmware.h"
#include "text/screen/color_escapes.h"
#include "text/screen/console.h"
#include "text/screen/drawing.h"
#include "text/screen/metrics.h"
#include "text/screen/screen_buffer.h"
#include "text/screen/wrapping.h"

namespace orvo {
namespace {

using fake::Console;
using testing::ElementsAre;

// Each test starts from a freshly connected fake console and a cleared global text buffer. Drawing
// only changes that buffer; Flush carries it to the console, where rows, attributes and character
// counts are checked.
class TextScreen : public testing::Test {
 protected:
  void SetUp() override {
    fake::ConnectConsoles();
    LocateHiiProtocols();
    ClearTextScreen();
  }

  // Returns how many characters went to the console.
  size_t Flush() {
    const size_t before = Console().charactersWritten;
    // With every row marked, a count of zero shows that unchanged cells are held back by
    // comparison, not by skipping clean rows.
    MarkAllRowsDirty();
    FlushTextScreen();
    return Console().charactersWritten - before;
  }
};

TEST_F(TextScreen, AFlushSendsLittleMoreThanWhatChanged) {
  EXPECT_EQ(Flush(), 0u);
  DrawTextAt(0, 2, String(100, u'a'));
  EXPECT_EQ(Flush(), 100u);
  DrawTextAt(40, 2, u"b");
  EXPECT_EQ(Flush(), 1u);
  DrawTextAt(3, 2, u"c");
  EXPECT_EQ(Flush(), 4u);
  EXPECT_EQ(Console().Row(2), u"aaac" + String(36, u'a') + u"b" + String(59, u'a'));
}

TEST_F(TextScreen, TheSameBoxAppearsAgainAfterAClear) {
  // The second round fails if a clear leaves the flush believing that the first box is still
  // shown.
  for (int round = 0; round < 2; ++round) {
    DrawShadowedBox({10, 5, 4, 3}, 0x1F, true, true);
    Flush();
    EXPECT_EQ(Console().Row(5), u"          ┌──┐");
    EXPECT_EQ(Console().At(11, 6).attribute, 0x1F);
    EXPECT_EQ(Console().At(15, 8).attribute, 0x00);
    ClearTextScreen();
  }
}

TEST_F(TextScreen, NothingReachesPastTheEdges) {
  DrawTextAt(95, 30, String(500, u'x'), 0x1F);
  DrawTextAt(0, 31, u"below");
  DrawTextAt(SIZE_MAX - 3, 0, u"far");
  PutCharAtCell(u'x', TextScreenBuffer::kCapacity);
  FillScreenArea({65530, 65530, 20, 20}, 0x4F);
  // 90 + SIZE_MAX wraps to 89, so clipping cannot rely on that sum.
  FillScreenArea({90, 25, SIZE_MAX, SIZE_MAX}, 0x2F);
  Flush();
  // Five cells remain from column 95 of 100, but the bottom-right one stays empty: a character
  // there would scroll the console.
  EXPECT_EQ(Console().Row(30), String(95, u' ') + u"xxxx");
  EXPECT_EQ(Console().Row(0), u"");
  EXPECT_EQ(Console().At(98, 29).attribute, 0x2F);
  EXPECT_EQ(Console().At(99, 29).attribute, 0x07);
  EXPECT_EQ(Console().At(90, 30).attribute, 0x07);

  // A console may be larger than the buffers.
  SetScreenGeometry(240, 56);
  DrawBoxFrame({0, 0, 240, 56});
  EXPECT_EQ(ScreenRows(), 12u);
}

TEST_F(TextScreen, WideGlyphsTakeTwoCellsAndLeaveNoHalves) {
  DrawTextAt(0, 0, u"a日本語b");
  DrawTextAt(30, 1, u"語");
  Flush();
  EXPECT_EQ(Console().At(7, 0).character, u'b');
  EXPECT_EQ(GetStringDisplayWidth(u"a日本語b"), 8u);
  // The dots leave four cells: a and 日 take three, and 本 would need a fifth.
  EXPECT_EQ(Ellipsize(u"a日本語b", 7), u"a日...");

  // Columns 2 and 3 hold the right half of 日 and the left half of 本, so both glyphs go and columns
  // 1 to 4 turn blank.
  FillScreenArea({2, 0, 2, 1}, 0x07);
  DrawTextAt(30, 1, u"x");
  Flush();
  EXPECT_EQ(Console().Row(0), u"a    語b");
  EXPECT_EQ(Console().At(31, 1).character, u' ');
}

TEST_F(TextScreen, EscapeSequencesColourTheTextAndTakeNoRoom) {
  const std::pair<const char16_t*, int> cases[] = {
      {u"\x1B[1;34;47mX", 0x79}, {u"\x1B[44mX", 0x17}, {u"\x1B[1;31;m\x1B[mX", 0x07}};
  for (const auto& [text, expected] : cases) {
    DrawTextAt(0, 0, text, 0x07);
    EXPECT_EQ(ActiveTextScreen().cells[0], (TextCell{u'X', static_cast<uint8_t>(expected)}));
    EXPECT_EQ(ActiveTextScreen().cells[1], TextCell{});
  }
  EXPECT_EQ(ParseColorEscape(u"\x1B[;44;m", 0x17), 0x10);
  // Three forms vanish: a real escape, one spelled out as backslash, x1b, and one cut off at the
  // end.
  EXPECT_EQ(StripColorEscapes(u"a\x1B[1m\\x1b[44mb\x1B[3"), u"ab");
}

TEST_F(TextScreen, WrapsAtBlanksAndCarriesColoursOver) {
  EXPECT_THAT(WrapText(u"alpha beta", 7), ElementsAre(u"alpha", u"beta"));
  EXPECT_THAT(WrapText(u"abcdefghij", 4), ElementsAre(u"abcd", u"efgh", u"ij"));
  // CR LF, LF and CR each count as one break, and a final break opens no further line.
  EXPECT_THAT(WrapText(u"a\r\n\nb\rc\n", 9), ElementsAre(u"a", u"", u"b", u"c"));
  EXPECT_THAT(WrapText(u"日本", 1), ElementsAre(u"日", u"本"));
  EXPECT_THAT(WrapText(u"ab", 0), ElementsAre(u"a", u"b"));
  EXPECT_THAT(WrapText(u"\x1B[44mab cd", 3), ElementsAre(u"\x1B[44mab", u"\x1B[44mcd"));
  // Unlike a whole sequence, an unfinished one is wrapped as text, its escape character filling
  // the third cell.
  EXPECT_THAT(WrapText(u"ab\x1B[4", 3), ElementsAre(u"ab\x1B", u"[4"));
}

TEST_F(TextScreen, WithoutAModeOfItsSizeTheScreenFallsBackToTheSmallest) {
  Console().SetModes({{80, 25}, {128, 40}}, 1);
  SelectTextMode();
  EXPECT_EQ(Console().state.Mode, 0);
  EXPECT_EQ(ScreenColumns(), 80u);
  // The bottom row is not counted, hence 24 of 25.
  EXPECT_EQ(ScreenRows(), 24u);
}

}  // namespace
}  // namespace orvo
