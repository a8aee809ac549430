// Breaking, measuring and drawing text.
#include "base/firmware_files.h"
#include "gui/text/tool_tip.h"
#include "tests/host/support/toolkit.h"

namespace orvo {
namespace {

// Objects sit in the top-left corner of the root, so a position inside a text is also its position
// on the screen. Text is white on black, which is what Ink looks for.
class TextTest : public ToolkitTest {
 protected:
  CTextObject* AddText(StringView text, int width, int height) {
    auto* object = Top()->Add<CTextObject>();
    object->GetNode()->SetSize(width, height);
    object->GetNode()->SetTextColor(kOpaqueWhite);
    object->SetText(text);
    return object;
  }

  // Of all that is not black in the top-left corner of the screen.
  static Rect Ink() {
    // Settling first puts pending changes on the screen. The empty rectangle grows by one pixel at
    // a time, so an all-black corner returns it still empty, and ink beyond 400 by 200 goes
    // unseen.
    Settle();
    Rect ink;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 400; ++x) ink = ColorAt(x, y) ? ink.Union(Rect::At(x, y, 1, 1)) : ink;
    }
    return ink;
  }

  // Must match the size that a new text object draws with: the automatic width below is checked
  // against what this font measures.
  const TextFont font{FindTypeface({}), 18};
};

TEST_F(TextTest, LinesBreakAtWordsOrCharacters) {
  struct Case {
    StringView text, room;
    size_t line;
  };
  // A line takes the spaces and the line feed that end it, even past the room: ab with three
  // spaces gives 5, and ab with two spaces and a line feed gives 5 as well. A word too long for
  // the line breaks between characters, one character is taken however narrow the room, and a
  // surrogate pair is kept whole, which gives 2.
  for (const auto& [text, room, line] : {Case{u"ab cd", u"ab c", 3},
                                         {u"abcdef", u"abc", 3},
                                         {u"ab\ncd", u"ab cd ef", 3},
                                         {u"ab   cd", u"ab", 5},
                                         {u"ab  \ncd", u"ab", 5},
                                         {u"Wab", u"i", 1},
                                         {u"\U0001F600a", u"i", 2},
                                         {u"ab cd", u"ab cd", 5}}) {
    EXPECT_EQ(FitWords(text, font, MeasureTextWidth(room, font)), line) << ToAscii(text);
  }
  // A character need not fit whole to count here: room for one and a half of the letter a gives 2.
  EXPECT_EQ(FitCharacters(u"abc", font, MeasureTextWidth(u"a", font) * 1.5f), 2u);
}

TEST_F(TextTest, ColourSequencesRecolourWhatFollows) {
  AddText(u"\x1B[1;32mII \\x1b[;44;mNOTE \x1B[;99;mX", 400, 40)->SetFontSize(30);
  // The ground has to differ from black, or the black X could not be told from it.
  Top()->SetBackgroundColor(0xFF000080);
  Settle();
  EXPECT_GT(CountPixels({0, 0, 25, 40}, 0xFFFFFF), 20);
  // White ends with the first two letters, so the sequence spelled out as a backslash and x1b
  // takes effect just like the real escape character.
  EXPECT_EQ(CountPixels({25, 0, 400, 40}, 0xFFFFFF), 0);
  EXPECT_GT(CountPixels({25, 0, 110, 40}, 0xFFFF10), 100);
  EXPECT_GT(CountPixels({100, 0, 400, 40}, 0x000000), 10);
}

TEST_F(TextTest, TextIsAlignedInItsNode) {
  // HIH reads the same from both ends, so equal margins mean that it is centred. The vertical
  // check relies on the alignment that a new object starts with.
  CTextObject* text = AddText(u"HIH", 200, 100);
  text->SetHorizontalAlign(TextAlign::Center);
  Rect ink = Ink();
  EXPECT_NEAR(ink.left, 200 - ink.right, 2);
  EXPECT_NEAR(ink.top, 100 - ink.bottom, 2);

  text->SetHorizontalAlign(TextAlign::Right);
  text->SetVerticalAlign(VerticalAlign::Bottom);
  text->SetRightInset(10);
  ink = Ink();
  // The inset moves the right edge from 200 to 190. Capitals have no descenders, so their ink ends
  // 5 above the node's bottom edge.
  EXPECT_NEAR(ink.right, 189, 2);
  EXPECT_EQ(ink.bottom, 95);
}

TEST_F(TextTest, NodesTakeTheSizeOfTheirText) {
  CTextObject* text = AddText(u"", 60, 5);
  CViewNode* node = text->GetNode();
  node->SetAutoHeight(true);
  text->SetText(u"one two six");
  // At 60 wide each word gets its own line: 3 * 22 + 4 = 70. No Settle is needed, as SetText
  // adjusts the height at once.
  EXPECT_EQ(node->GetHeight(), 3 * 22 + 4);
  text->SetText(String(400, u'\n'));
  // The last line feed adds no line of its own to the height: 400 feeds make 400 lines, not 401.
  EXPECT_EQ(node->GetHeight(), 400 * 22 + 4);
  Settle();

  node->SetAutoSize(true);
  node->SetShadow(true);
  text->SetText(u"one \x1B[;31;mtwo");
  // The colour sequence takes no width, so only the visible words are measured. The height is one
  // line, 22 + 4, and 8 more now that the shadow is on.
  EXPECT_EQ(node->GetBounds(), Rect::At(0, 0, MeasureTextWidth(u"one two", font) + 8, 22 + 4 + 8));
}

TEST_F(TextTest, TheCaretFollowsAFinalLineFeed) {
  CTextObject* text = AddText(u"", 200, 100);
  text->SetVerticalAlign(VerticalAlign::Top);
  text->SetCaret(0);
  // With no text the only ink is the caret, 1 wide and 16 high.
  EXPECT_EQ(Ink(), (Rect{0, 1, 1, 17}));
  text->SetText(u" \n");
  // Index 2 lies after the line feed, so the caret drops by one line of 22, from 1 to 23. The
  // space leaves no ink that would widen the rectangle.
  text->SetCaret(2);
  EXPECT_EQ(Ink(), (Rect{0, 23, 1, 39}));
}

// A text that keeps its pictures copies one that it drew before: the copy must equal the text drawn afresh after each
// change of what it shows or how, and after coming back to a look that it had.
TEST_F(TextTest, AKeptPictureOfATextEqualsTheTextDrawnAfresh) {
  CTextObject* kept = AddText(u"Half a line of help.", 300, 40);
  CTextObject* afresh = AddText(u"Half a line of help.", 300, 40);
  kept->KeepPictures(3);
  // Both objects get the same change, so the kept pictures are the only difference between them.
  const auto apply = [&](const std::function<void(CTextObject&)>& change) {
    change(*kept);
    change(*afresh);
  };
  // The changes add up, since nothing is reset between them. The third and the fifth bring back an
  // earlier text and an earlier colour, for which an older picture may be used.
  const std::function<void(CTextObject&)> changes[] = {
      [](CTextObject&) {},
      [](CTextObject& text) { text.SetText(u"Another text, in \x1b[;44;mblue\x1b[;37;m and white."); },
      [](CTextObject& text) { text.SetText(u"Half a line of help."); },
      [](CTextObject& text) { text.GetNode()->SetTextColor(0xFF20C0FF); },
      [](CTextObject& text) { text.GetNode()->SetTextColor(kOpaqueWhite); },
      [](CTextObject& text) { text.SetFontSize(24); },
      [](CTextObject& text) { text.GetNode()->SetSize(200, 60); },
      [](CTextObject& text) { text.SetMode(TextMode::WrapWords); },
      [](CTextObject& text) { text.SetHorizontalAlign(TextAlign::Right); },
      [](CTextObject& text) { text.SetVerticalAlign(VerticalAlign::Bottom); },
      [](CTextObject& text) { text.SetLineSpacing(1.5f, 2); },
      [](CTextObject& text) { text.SetPadding(6, 3); },
      [](CTextObject& text) { text.SetRightInset(20); },
      [](CTextObject& text) { text.SetXOffset(-7); },
      [](CTextObject& text) { text.SetCaret(4); },
      [](CTextObject& text) { text.SetGlowRadius(2); },
      [](CTextObject& text) { text.GetNode()->SetShadow(true); },
      [](CTextObject& text) { text.SetShadow(6, 0xFF400000); },
      [](CTextObject& text) { text.GetNode()->SetShadowBlurStyle(BlurStyle::Outer); },
      [](CTextObject& text) { text.SetFontSize(18); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    apply(changes[i]);
    // OnDraw is called directly on a bitmap of the node's current size, so the compositor has no
    // part in the result. The pixels are copied out because the bitmap ends with the call.
    const auto draw = [](CTextObject& text) {
      Bitmap picture = Bitmap::Create(text.GetNode()->GetWidth(), text.GetNode()->GetHeight());
      Canvas canvas(picture);
      canvas.AssumeBlank();
      text.OnDraw(canvas);
      return std::vector<Pixel>(picture.Pixels().begin(), picture.Pixels().end());
    };
    const std::vector<Pixel> expected = draw(*afresh);
    // The first draw may have to make the picture and the second may copy it; both have to match.
    EXPECT_EQ(draw(*kept), expected) << "change " << i << ", drawn and kept";
    EXPECT_EQ(draw(*kept), expected) << "change " << i << ", kept before";
  }
}

TEST_F(TextTest, TheToolTipFitsItsLines) {
  CToolTip* tip = CRootWindow::Instance().GetToolTip();
  tip->Show({1000, 10}, 306, u"a\nb\nc");
  // A tip 306 wide at x 1000 would run past the right edge at 1024, so it moves left to 718, while
  // y stays at 10.
  EXPECT_EQ(tip->GetNode()->GetBounds(), Rect::At(1024 - 306, 10, 306, 58));
}

TEST_F(TextTest, EveryTypefaceReachesAllScripts) {
  for (const FontKey& key : {FontKey(), FontKey(kSecondFontGuid), FontKey(kThirdFontGuid)}) {
    for (const char32_t character : std::u32string_view(U"éЖフ风팬°"))
      EXPECT_TRUE(FindTypeface(key)->Covers(character));
  }
}

// What a glyph is, copied while it is good.
struct DrawnGlyph {
  int32_t advance;
  int16_t left, top;
  uint16_t width, height;
  // One byte for each pixel, width * height of them; a glyph without a picture has none.
  std::vector<uint8_t> coverage;
  bool operator==(const DrawnGlyph&) const = default;
};

DrawnGlyph Draw(Typeface& typeface, char32_t character, int size) {
  const Glyph& glyph = typeface.GetGlyph(character, size);
  return {glyph.advance, glyph.left,   glyph.top,
          glyph.width,   glyph.height, {glyph.coverage, glyph.coverage + size_t{glyph.width} * glyph.height}};
}

// A pair of typefaces, the second behind the first as a setup's fonts are: made at once, or read when first needed.
struct FontPair {
  // The parameter hides the member of the same name, hence this->second. The deferred reader
  // captures this, so a pair must stay where it was built, and it moves the file out, so the file
  // can be handed over only once.
  explicit FontPair(bool deferred, Buffer second) {
    first = Typeface::Create(ReadFirmwareSection(kFirstFontGuid));
    if (deferred) {
      this->second = Typeface::CreateDeferred([this, file = std::make_shared<Buffer>(std::move(second))] {
        ++reads;
        return std::move(*file);
      });
    } else {
      this->second = Typeface::Create(std::move(second));
    }
    // The two fall back on each other through raw pointers, which makes a ring; without a second,
    // the first falls back on itself. A lookup has to end even so.
    first->SetFallback(this->second ? this->second.get() : first.get());
    if (this->second) this->second->SetFallback(first.get());
  }
  // Asked of the second when it is missing, a setup asks the first.
  Typeface& Second() { return second ? *second : *first; }

  std::unique_ptr<Typeface> first, second;
  int reads = 0;
};

TEST_F(TextTest, AFontReadWhenFirstNeededDrawsAsOneReadAtOnce) {
  constexpr std::u32string_view kCharacters = U"Aé\u3000フ风\u25A0\U0001F600";
  for (const bool missing : {false, true}) {
    FontPair atOnce(false, missing ? Buffer() : ReadFirmwareSection(kThirdFontGuid));
    FontPair deferred(true, missing ? Buffer() : ReadFirmwareSection(kThirdFontGuid));
    EXPECT_EQ(Draw(*deferred.first, U'A', 18), Draw(*atOnce.first, U'A', 18));
    EXPECT_EQ(deferred.reads, 0) << "a character of the first font needs no other";
    for (const char32_t character : kCharacters) {
      for (const int size : {13, 18}) {
        EXPECT_EQ(Draw(*deferred.first, character, size), Draw(*atOnce.first, character, size));
        EXPECT_EQ(Draw(deferred.Second(), character, size), Draw(atOnce.Second(), character, size));
      }
      EXPECT_EQ(deferred.first->Covers(character), atOnce.first->Covers(character));
    }
    // One read serves all the characters and sizes, and an empty file is not asked for again
    // either.
    EXPECT_EQ(deferred.reads, 1);
  }
}

// Runs without the fixture, so the fonts are loaded here by hand.
TEST(Fonts, TheBuiltInOneServesABoardWithoutAny) {
  LoadSetupFonts();
  EXPECT_GT(MeasureTextWidth(u"Setup", {FindTypeface({}), 18}), 30);
}

}  // namespace
}  // namespace orvo
