// Labels, buttons, switches and the controls that only display.
#include "gui/widgets/busy_spinner.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/clock_display.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/text_label.h"
#include "gui/widgets/toggle_switch.h"
#include "gui/widgets/value_item.h"
#include "tests/host/gui/widgets/widget_test.h"

namespace orvo {
namespace {

using Controls = WidgetTest;

// The addresses are compared, not the pixels, so the node must hold the very image that
// ResolveImage() returns.
bool ShowsImage(const CViewNode* node, ImageId image) {
  return node->GetShowImage() && node->GetImage() == &ResolveImage(image);
}

TEST_F(Controls, ALabelFollowsItsTextButKeepsItsLeastHeight) {
  // FixedHeight acts as a least height here: one line needs less than 30, so the label stays at 30
  // until the text needs more.
  auto* label = Add<CTextLabel>(
      page, {Width(80), AutoHeight(), Font(14), Wrapping(TextMode::WrapWords), Set(PropertyId::FixedHeight, 30)},
      Text(u"One"));
  EXPECT_EQ(label->GetNode()->GetHeight(), 30);
  label->SetData(TextBytes(u"Several Several Several"));
  // At a width of 80 each word gets a line of its own: 3 * 18 + 4 = 58, which is above the least
  // height.
  EXPECT_EQ(label->GetNode()->GetHeight(), 3 * 18 + 4);
  label->SetData(TextBytes(u""));
  // An empty text takes the label to 0, even though its least height is 30.
  EXPECT_EQ(label->GetNode()->GetHeight(), 0);
  EXPECT_EQ(label->GetText(), u"");

  // With an automatic width the 80 letters stay on one line, so the width grows and the height is
  // that of a single line.
  label = Add<CTextLabel>(page, {AutoHeight(), AutoWidth(), Margins(4, 6), Font(14)}, Text(String(80, u'W')));
  EXPECT_EQ(label->GetNode()->GetHeight(), 6 + 18 + 4);
  EXPECT_GE(label->GetContentNode()->GetWidth(), label->GetTextObject()->MeasureWidth());
}

TEST_F(Controls, AButtonSizesItselfToItsTextOrItsTextToItself) {
  auto* sized = Add<CPushButton>(page,
                                 {Height(30), Enable(PropertyId::TextHostAutoSize), Icon(ImageId::ChevronUp),
                                  Set(PropertyId::IconPlacement, IconPlacement::Left), Set(PropertyId::IconSize, 24)},
                                 Text(u"Language"));
  // The icon starts at 2 and ends at 26, and the text begins 3 further on, at 29. With 4 left
  // after the text, that makes 24 + 9 besides the text's own width.
  EXPECT_EQ(sized->GetNode()->GetWidth(), 24 + sized->GetTextObject()->MeasureWidth() + 9);
  EXPECT_EQ(sized->GetIconNode()->GetX(), 2);
  EXPECT_EQ(sized->GetChildHost()->GetX(), 29);

  auto* fixed = Add<CPushButton>(page, {Size(130, 35), Style(style::kButton)}, Text(u"Standardwerte laden"));
  EXPECT_EQ(fixed->GetTextObject()->GetText(), u"Standardwerte laden");
  // The button stays 130 wide and the text has to fit into 120, yet none of its letters may be
  // lost.
  EXPECT_LE(fixed->GetTextObject()->MeasureWidth(), 120);
  // No fitting can save 200 letters, so here the end is cut and marked with dots.
  fixed->SetText(String(200, u'x'));
  EXPECT_TRUE(fixed->GetTextObject()->GetText().ends_with(u"x..."));
  EXPECT_LE(fixed->GetTextObject()->MeasureWidth(), 120);
}

// A tile beside its icon keeps its height: a text that needs more lines ends with dots on the last line that fits.
TEST_F(Controls, AWrappedTextBesideAnIconEndsWithDotsWhereItsControlEnds) {
  const auto tile = [this](StringView text) {
    return Add<CPushButton>(
        page,
        {Size(271, 54), Font(12), Icon(ImageId::ChevronUp), Set(PropertyId::IconPlacement, IconPlacement::Left),
         Set(PropertyId::IconSize, 44), Set(PropertyId::AutoSize, false)},
        Text(text));
  };
  // This name needs several lines but fits whole, so it must come through unchanged. It is also
  // the measure for the longer one.
  const String name = u"UEFI OS (SATA6G_1: QEMU HARDDISK, NSID 2, EFI system partition)";
  auto* fits = tile(name);
  EXPECT_EQ(fits->GetTextObject()->GetText(), name);

  const String longer = name + u" on the second disk of the third controller of the fourth bridge";
  auto* cut = tile(longer);
  const String shown = cut->GetTextObject()->GetText();
  ASSERT_TRUE(shown.ends_with(u"...")) << ToAscii(shown);
  // Without its three dots the shown text must be an unchanged beginning of the full one.
  EXPECT_TRUE(longer.starts_with(StringView(shown).substr(0, shown.size() - 3)));
  EXPECT_LE(cut->GetTextObject()->GetNode()->GetHeight(), 54);
  // A cut down to little more than the dots would pass the checks above, so a least length is
  // asked for as well.
  EXPECT_GT(shown.size(), name.size() / 2) << "as much as the lines hold";
}

TEST_F(Controls, AButtonReportsWhatItsPropertiesAskFor) {
  std::vector<int> actions;
  const Handler note = [&](WidgetAction action, EventValue) { actions.push_back(static_cast<int>(action)); };
  auto* tab = Add<CPushButton>(page, {Size(100, 30), Enable(PropertyId::ActivateOnFocus)}, Text(u"Tab"), note);
  auto* button = Add<CPushButton>(page, {At(0, 50), Size(100, 30), Enable(PropertyId::ReportHover)}, Text(u"Ok"), note);
  Focus(tab);
  ClickOn(tab, 5, 5);
  // Getting the focus and the click after it give one 9 together, not two. The exchange empties
  // the list for the next button.
  EXPECT_THAT(std::exchange(actions, {}), ElementsAre(9));
  ClickOn(button, 5, 5);
  // The order is part of the check: four reports that the tab does not send come before the 9.
  EXPECT_THAT(std::exchange(actions, {}), ElementsAre(28, 27, 26, 29, 9));

  button->SetState(ControlState::Disabled);
  // The point differs from the last one, so the pointer really moves. A disabled button must
  // report neither that nor the click.
  ClickOn(button, 6, 6);
  EXPECT_THAT(actions, IsEmpty());
}

TEST_F(Controls, AToggleAsksForItsOtherHalf) {
  auto* toggle = Add<CToggleSwitch>(page, {Style(style::kToggle)}, {ValueType::Check, {1}}, Record());
  ClickOn(toggle, 10, 10);
  // The switch is on, and its other half begins at x 68. Clicks at 10 and 67 ask for nothing.
  ClickOn(toggle, 67, 10);
  EXPECT_THAT(TakeReports(), IsEmpty());
  ClickOn(toggle, 68, 10);
  // The click asks for 0 but does not change the switch, which stays on until it is given new
  // data.
  EXPECT_TRUE(toggle->IsOn());

  // The first byte alone decides. Read together the two bytes would not be zero, and Enter would
  // not ask for 1.
  toggle->SetData({0, 7});
  Focus(toggle);
  Type(u"\r");
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(0), Activated(1)));
  // The pointer still rests on the switch after the click at 68, so the picture is the one for
  // hovered and focused.
  EXPECT_TRUE(ShowsImage(toggle->GetChildHost(), ImageId::ToggleOffHoveredFocused));
}

TEST_F(Controls, PicturesOnTopGoWithThePointerAndTheFocus) {
  auto* view = Add<CImageView>(
      page, {At(100, 0), Size(24, 24), Image(ImageId::ChevronUp), Image(ImageId::ChevronDown, Look::Hovered)});
  MoveTo({110, 10});
  // The hover picture is drawn on the overlay node, and leaving the view only switches that node's
  // image off.
  EXPECT_TRUE(ShowsImage(view->GetOverlayNode(), ImageId::ChevronDown));
  MoveTo({500, 500});
  EXPECT_FALSE(view->GetOverlayNode()->GetShowImage());

  auto* box = Add<CCheckBox>(page, {Style(style::kCheckBox)}, {}, Record());
  box->SetChecked(true);
  Focus(box);
  Type(u"\r");
  EXPECT_THAT(TakeReports(), ElementsAre(Activated()));
  EXPECT_TRUE(ShowsImage(box->GetOverlayNode(), ImageId::CheckBoxFocused));
  CFocusManager::Instance().KillFocus(box->GetNode());
  // Enter reported a press without changing the box, so the picture for checked is still on the
  // base node.
  EXPECT_TRUE(ShowsImage(box->GetBaseNode(), ImageId::CheckBoxChecked) && !box->GetOverlayNode()->GetShowImage());
}

TEST_F(Controls, AValueItemIsRemovedAtItsRightEndAndFollowedElsewhere) {
  auto* item = Add<CValueItem>(page, {Size(300, 24), Style(style::kValueItem)}, Text(u"Item"), Record());
  Focus(item);
  // x 277 is still outside the part that removes the item, and Enter does nothing on it either.
  ClickOn(item, 277, 10);
  Type(u"\r");
  EXPECT_THAT(TakeReports(), IsEmpty());
  ClickOn(item, 290, 10);
  Click({50, 10}, PointerButton::Third);
  PressKeys({SCAN_DELETE, SCAN_F4});
  // Delete reports the same 0 as the click at the right end, and F4 the same 3 as the third
  // pointer button.
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(0), Activated(3), Activated(0), Activated(3)));
}

TEST_F(Controls, TheProgressBarFillsItsShare) {
  auto* bar = Add<CProgressBar>(page, {Size(200, 10)}, {.data = ValueBytes(uint64_t{50})});
  Rest();
  // With no maximum set, 50 fills half: 100 of the 200 pixels, so 99 is filled and 100 is not. The
  // outermost pixel belongs to the border.
  EXPECT_TRUE(Shows(0, 0, kOpaqueWhite) && Shows(1, 1, 0xF08040) && Shows(99, 8, 0xF08040) &&
              Shows(100, 1, kOpaqueWhite));
  bar->SetMaximum(3);
  // A third of 200 is 66, so 65 is the last filled pixel. The value is now four bytes wide where
  // it was eight before, and both widths must be read correctly.
  bar->SetData(ValueBytes(uint32_t{1}));
  Rest();
  EXPECT_TRUE(Shows(65, 1, 0xF08040) && Shows(66, 1, kOpaqueWhite));
}

TEST_F(Controls, TheDialReadsItsValueAtItsOwnWidth) {
  const Properties arc = {Size(200, 200), SetPair(PropertyId::StartAngle, 0, PropertyId::EndAngle, 270)};
  // 450 of 900 is half of the 270 degrees, 135, added to the resting angle of 90.
  EXPECT_EQ(Add<CSlider>(page, arc, Number(ValueType::Unsigned64, 450, 0, 900))->GetNeedleAngle(), 225);
  // As a signed byte 200 would be -56, so the type of the value has to decide how it is read.
  EXPECT_EQ(Add<CSlider>(page, arc, Number(ValueType::Unsigned8, 200, 0, 255))->GetText(), u"200");
  // The distance from INT64_MIN to 0 is 2^63, one more than a signed 64-bit number can hold. A
  // value at its minimum must still give the resting angle.
  EXPECT_EQ(Add<CSlider>(page, arc, Number(ValueType::Signed64, INT64_MIN, INT64_MIN, 0))->GetNeedleAngle(), 90);
  // Without a value or an arc it reads nothing but zero, at the needle's resting angle.
  const auto* bare = Add<CSlider>(page, {Size(200, 200)});
  Rest();
  EXPECT_EQ(bare->GetText(), u"0");
  EXPECT_EQ(bare->GetNeedleAngle(), 90);
}

TEST_F(Controls, TheClockFollowsMidnightAndLeavesNoTimerBehind) {
  fake::Runtime().time = {.Year = 2024, .Month = 12, .Day = 31, .Hour = 23, .Minute = 59};
  // Other timers may be running, so the counts are compared with this one and not with zero.
  const size_t timersBefore = CTimerService::Instance().RunningTimers();
  auto* clock = Add<CClockDisplay>(page, {Style(style::kClock)}, {}, Record());
  EXPECT_EQ(CTimerService::Instance().RunningTimers(), timersBefore + 1);
  // The time jumps over midnight and the end of the year, so date, time and weekday all have to
  // change.
  fake::Runtime().time = {.Year = 2025, .Month = 1, .Day = 1, .Hour = 9, .Minute = 5};
  ClickOn(clock, 160, 8);
  EXPECT_EQ(clock->GetDateText() + u' ' + clock->GetTimeText() + u' ' + clock->GetWeekdayText(),
            u"01/01/2025 09:05 Wednesday");
  EXPECT_THAT(TakeReports(), ElementsAre(Activated()));
  clock->GetNode()->Remove();
  Rest();  // Removed nodes are deleted between two events.
  // The clock's timer ends when the node is deleted, not at Remove(), so counting before the rest
  // would be too early.
  EXPECT_EQ(CTimerService::Instance().RunningTimers(), timersBefore);
}

TEST_F(Controls, TheSpinnerCountsItsFramesDown) {
  auto* spinner = Add<CBusySpinner>(page, {Size(31, 31)});
  std::vector<uint32_t> frames;
  // The callback is set before the spinner starts, so the first frame is recorded too.
  spinner->SetTickCallback([&](uint64_t) { frames.push_back(static_cast<uint32_t>(spinner->CurrentImage())); });
  spinner->SetSpeed(SpinnerSpeed::SixFrames);
  spinner->SetRunning(true);
  while (frames.size() < 7 && spinner->IsRunning()) Wait(10);
  // The callback holds references to local variables, so the spinner is stopped before they go out
  // of scope.
  spinner->SetRunning(false);
  Rest();
  // Six pictures are counted down from 1844 to 1839. The seventh entry shows the return to the
  // first.
  EXPECT_THAT(frames, ElementsAre(1844, 1843, 1842, 1841, 1840, 1839, 1844));
}

TEST_F(Controls, AnImageButtonEndsInPlaceWhenTransitionsOverlap) {
  auto* button = Add<CImageButton>(page, {Size(128, 28), Image(ImageId::ToggleOn)});
  // The second transition starts while the first is still under way, as the check that the base
  // node is away from 0 shows.
  for (const ImageId image : {ImageId::ToggleOff, ImageId::ToggleOnFocused}) {
    button->SetImageId(image);
    button->StartTransition();
    Rest();
    EXPECT_GT(button->GetBaseNode()->GetX(), 0);
  }
  // The overlay shows the picture being replaced, which is the one from the first transition and
  // not the button's original.
  EXPECT_TRUE(ShowsImage(button->GetOverlayNode(), ImageId::ToggleOff));
  Wait(400);
  // However the transitions overlapped, the base node must end exactly on the button, and the old
  // picture must be gone.
  EXPECT_EQ(button->GetBaseNode()->GetBounds(), button->GetNode()->GetBounds());
  EXPECT_FALSE(button->GetOverlayNode()->GetShowImage());
}

}  // namespace
}  // namespace orvo
