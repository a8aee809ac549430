// What all controls share: values as text, properties, looks and notices.
#include "gui/control/value_text.h"
#include "tests/host/support/toolkit.h"

namespace orvo {
namespace {

using enum ValueType;
using enum DisplayBase;

// Checks what controls are built from, each by its visible result: typed bytes turned into text
// and back, property sheets flattened into one scaled list, the box drawn for a look, and the
// notices a container hears. The conversions run without a toolkit. The other tests build a small
// view tree on a fake screen and call Settle before they read pixels. The expected numbers of the
// sheet and box tests depend on the size of that screen.
TEST(ValueText, ValuesBecomeText) {
  // The first two bytes of moment are the year, low byte first: 0x07E8 is 2024. Month, day, hour,
  // minute and second follow, as at the start of an EFI_TIME.
  const Bytes ones(8, 0xFF), moment = {0xE8, 0x07, 3, 7, 9, 5, 0};
  // The type decides how many of the eight bytes count: the first 0xFF alone is -1 or 255, all
  // eight are 2^64 - 1.
  EXPECT_EQ(ValueToText(ones, Signed8), u"-1");
  EXPECT_EQ(ValueToText(ones, Unsigned8), u"255");
  EXPECT_EQ(ValueToText(ones, Unsigned64), u"18446744073709551615");
  EXPECT_EQ(ValueToText(ValueBytes(INT64_MIN), Signed64), u"-9223372036854775808");
  // One byte is enough for a 32-bit type, and the text gets no leading zeros.
  EXPECT_EQ(ValueToText(Bytes{0x1F}, Unsigned32, Hexadecimal), u"1F");
  EXPECT_EQ(ValueToText(moment, Date), u"03/07/2024");
  EXPECT_EQ(ValueToText(moment, Time), u"09:05:00");
  EXPECT_EQ(ValueToText(moment, HourMinute), u"09:05");
  EXPECT_EQ(ValueToText(Bytes{'a', 0, 'b', 0}, ValueType::String), u"ab");
  EXPECT_EQ(ValueToText(ones, ValueType::None), std::nullopt);
}

TEST(ValueText, TextBecomesValues) {
  EXPECT_EQ(TextToValue(u"  -42", Signed8), ValueBytes(int64_t{-42}));
  EXPECT_EQ(TextToValue(u"ffff", Unsigned16, Hexadecimal), ValueBytes(uint64_t{65535}));
  EXPECT_EQ(TextToValue(u"12G", Unsigned16, Hexadecimal), std::nullopt);
  // Both numbers are one step past the 64-bit range, so they must give no value instead of
  // wrapping round.
  EXPECT_EQ(TextToValue(u"18446744073709551616", Unsigned64), std::nullopt);
  EXPECT_EQ(TextToValue(u"-9223372036854775809", Signed64), std::nullopt);
  // 0x88 as a signed byte is -120, and the minus sign takes a place. Hexadecimal shows no sign, so
  // 0xFFFF needs 4 even for a signed type. Zero counts as 0 digits.
  EXPECT_EQ(DigitCount(0x88, SignedDecimal, Signed8), 4);
  EXPECT_EQ(DigitCount(0xFFFF, Hexadecimal, Signed16), 4);
  EXPECT_EQ(DigitCount(0, UnsignedDecimal, Unsigned8), 0);
}

class ControlTest : public ToolkitTest {
 protected:
  // Against a layout of 1024 by 768 the scales are 1.25 across and 1.333 down, so a value scaled
  // on the wrong axis, or twice, shows up.
  ControlTest() : ToolkitTest(1280, 1024) {}
};

TEST_F(ControlTest, SheetsAreScaledOnceAndSkipUnknownProperties) {
  static constexpr Property kShared[] = {Font(15), TextColor(0xFF123456)};
  static constexpr PropertySheetRow kSheet[] = {
      {7, {At(100, 100), Set(PropertyId{311}, 1), Style(kShared), ListSpacing(100, -100), Width(-3), Font(12)}}};
  EXPECT_EQ(FindSheetRow(kSheet, 8), nullptr);
  // Records keep the order of the row: the unknown 311 is dropped, Style gives way to its own
  // entries, and At becomes two records. 100 turns into 125 and 133, and font 15 into 18.75, cut
  // to 18. The list spacing and the colour stay as written.
  const PropertyList list = BuildPropertyList(FindSheetRow(kSheet, 7)->properties);
  std::vector<int> values;
  for (const PropertyRecord& record : list) values.push_back(record.Int());
  // On this 5:4 screen fonts follow the horizontal scale, the smaller one.
  EXPECT_THAT(values, testing::ElementsAre(125, 133, 18, static_cast<int>(0xFF123456), 100, -100, -3, 15));
  // The list holds two font sizes, 18 from the style and 15 from Font(12). The later one wins, so
  // a row can override its style.
  EXPECT_EQ(FindProperty(list, PropertyId::FontSize)->Int(), 15);
}

TEST_F(ControlTest, TheBoxWearsTheLookAndZeroKeepsAColour) {
  auto* control = Top()->Add<CControl>();
  // 80 by 30 units become 100 by 40 pixels, so the sample at (90, 6) and the pointer at (10, 35)
  // lie in the box only because it is scaled.
  control->ApplyProperties(BuildPropertyList({Size(80, 30), DrawFill(), DrawBorder(), Fill(0xFF000001),
                                              Fill(0xFF000002, Look::Hovered), Fill(0xFF000003, Look::Disabled)}));
  const auto fill = [&] {
    control->RefreshLook();
    Settle();
    return ColorAt(90, 6);
  };
  EXPECT_EQ(fill(), 1u);
  EXPECT_EQ(ColorAt(3, 20), 0xFFFFFFu);
  EXPECT_EQ(ColorAt(2, 20), 0u);
  MoveTo({10, 35});
  EXPECT_EQ(fill(), 2u);
  control->OnFocusIn();
  // No fill was given for the focused look, so focus leaves the hovered one in place.
  EXPECT_EQ(fill(), 2u);
  control->SetState(ControlState::Disabled);
  EXPECT_EQ(fill(), 3u);
  control->SetState(ControlState::Hidden);
  EXPECT_EQ(fill(), 0u);
}

// A box is drawn once for each look and then copied; the copy must equal the box drawn afresh after each change.
TEST_F(ControlTest, AKeptBoxEqualsTheBoxDrawnAfresh) {
  auto* widget = Top()->Add<CWidget>();
  CViewNode* node = widget->GetNode();
  node->SetSize(120, 40);
  node->SetDrawShadow(true);
  widget->Box() = {.fillColor = 0xC0203040, .borderColor = 0xFF808080, .cornerRadius = 4, .shadowSize = 5};
  // The changes add up on one widget. The first alters nothing, and the third returns to the first
  // border colour, so a look that was drawn earlier is asked for again.
  const std::function<void()> changes[] = {
      [] {},
      [&] { widget->Box().borderColor = 0xFF00C0FF; },
      [&] { widget->Box().borderColor = 0xFF808080; },
      [&] { widget->Box().fillColor = 0xFF102030; },
      [&] { widget->Box().shadowColor = 0x80000000; },
      [&] { widget->Box().shadowSize = 8; },
      [&] { widget->Box().cornerRadius = 9; },
      [&] { node->SetSize(90, 40); },
      [&] { node->SetDrawBorder(false); },
      [&] { node->SetDrawFill(false); },
      [&] { node->SetDrawShadow(false), node->SetDrawBorder(true); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    const auto draw = [&](bool blank) {
      Bitmap picture = Bitmap::Create(node->GetWidth(), node->GetHeight());
      Canvas canvas(picture);
      if (blank) canvas.AssumeBlank();
      widget->OnDraw(canvas);
      return std::vector<Pixel>(picture.Pixels().begin(), picture.Pixels().end());
    };
    const std::vector<Pixel> afresh = draw(false);
    EXPECT_EQ(draw(true), afresh) << "change " << i << ", drawn and kept";
    EXPECT_EQ(draw(true), afresh) << "change " << i << ", kept before";
    node->Invalidate();
    Settle();
    EXPECT_TRUE(ScreenEqualsFullRepaint()) << "change " << i;
  }
}

TEST_F(ControlTest, ContainersHearOfKeysPointerAndFocus) {
  struct Container final : CControl {
    using CControl::CControl;
    void OnNotify(Notice notice) override { heard.push_back(notice); }
    std::vector<Notice> heard;
  };
  auto* container = Top()->Add<Container>();
  auto* control = container->GetContentNode()->Add<CControl>();
  EXPECT_FALSE(control->OnKey(SetupAction::Enter));
  EXPECT_TRUE(control->OnKey(SetupAction::Down));
  control->OnPointerEnter({});
  // A second enter without a leave between them gives no second notice.
  control->OnPointerEnter({});
  control->OnFocusIn();
  EXPECT_THAT(container->heard, testing::ElementsAre(Notice::MoveDown, Notice::PointerEntered, Notice::FocusEntered));
  EXPECT_EQ(LastFocusedNode(), control->GetNode());
  // The focused control is a descendant of the removed node, so removal has to clear the
  // remembered focus for the whole subtree.
  container->GetNode()->Remove();
  EXPECT_EQ(LastFocusedNode(), nullptr);
}

}  // namespace
}  // namespace orvo
