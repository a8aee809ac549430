// The date and time pickers.
#include "gui/containers/page_container.h"
#include "gui/control/value_text.h"
#include "gui/theme/palette.h"
#include "gui/theme/styles.h"
#include "gui/widgets/date_picker.h"
#include "gui/widgets/time_picker.h"
#include "tests/host/support/toolkit.h"

namespace orvo {
namespace {

// Opens date and time pickers on a page, edits them by keys, typed digits and clicks, and checks
// what they report. The picker's callback turns its reports into one short string: an opening
// bracket when live refresh goes off as the editor opens, a closing one when it comes back, and
// between them the committed value or "none". An empty pair therefore means that the editor closed
// without a report. Add has to come first, since it makes the picker, and gives it the focus that
// Open's Enter key needs.
class PickerTest : public ToolkitTest {
 protected:
  PickerTest() { page->GetNode()->SetSize(1024, 768); }

  template <typename Picker>
  void Add(ValueType type) {
    picker = page->GetChildHost()->Add<Picker>();
    picker->ApplyProperties(BuildPropertyList({At(100, 100), Style(style::kPicker), Interactive()}));
    picker->SetValueType(type);
    picker->SetCallback([this, type](BoundItem*, WidgetAction action, EventValue value) {
      if (action == WidgetAction::Tick) reports += value.As<LiveRefresh>() == LiveRefresh::Off ? u"(" : u")";
      if (action == WidgetAction::Activate) reports += value ? *ValueToText(value.GetBytes(), type) : u"none";
    });
    picker->SetState(ControlState::Normal);
    picker->UpdateFocusRegistration();
    CFocusManager::Instance().FocusFirst();
  }

  void Open(const EFI_TIME& value) {
    // The value has to be in place before Enter opens the editor, which starts its fields from it.
    picker->SetData(ValueBytes(value));
    Type(u"\r");
  }
  Ascii Reports() { return ToAscii(std::exchange(reports, {})); }
  Ascii Edit(const EFI_TIME& value, std::initializer_list<uint16_t> keys) {
    Open(value);
    for (const uint16_t key : keys) Press(key);
    Type(u"\r");
    return Reports();
  }

  CPageContainer* page = Top()->Add<CPageContainer>();
  CPicker* picker = nullptr;
  String reports;
};

TEST_F(PickerTest, DateFieldsWrapAndOnlyRealDatesAreCommitted) {
  Add<CDatePicker>(ValueType::Date);
  // Editing starts on the day, with the month to its right and the year after that. 2000 has a
  // February 29.
  EXPECT_EQ(Edit({2000, 2, 28}, {SCAN_UP}), "(02/29/2000)");
  // 2100 is no leap year, so stepping down from day 1 wraps to 28.
  EXPECT_EQ(Edit({2100, 2, 1}, {SCAN_DOWN}), "(02/28/2100)");
  // Left from the day wraps round to the year, where 2100 steps on to 1990. Left again reaches the
  // month, where 12 steps on to 1.
  EXPECT_EQ(Edit({2100, 12, 5}, {SCAN_LEFT, SCAN_UP, SCAN_LEFT, SCAN_UP}), "(01/05/1990)");
  EXPECT_EQ(Edit({2023, 1, 31}, {SCAN_RIGHT, SCAN_UP}), "(02/28/2023)");
  // The day is cut to the month only on commit. On the way through February the field still holds
  // 31, so March gets it back.
  EXPECT_EQ(Edit({2023, 1, 31}, {SCAN_RIGHT, SCAN_UP, SCAN_UP}), "(03/31/2023)");
  EXPECT_EQ(Focused(), picker->GetNode());
  EXPECT_EQ(CFocusManager::Instance().Query(FocusQuery::Last), picker->GetNode());
}

TEST_F(PickerTest, TimeFieldsWrapAndLeaveTheDateAlone) {
  Add<CTimePicker>(ValueType::Time);
  // Each field wraps by itself: hour 23 to 0, minute 0 to 59, second 59 to 0, with no carry into
  // its neighbour.
  EXPECT_EQ(Edit({2024, 3, 7, 23, 0, 59}, {SCAN_UP, SCAN_RIGHT, SCAN_DOWN, SCAN_RIGHT, SCAN_UP}), "(00:59:00)");
  EXPECT_EQ(ValueToText(picker->GetData(), ValueType::Date), u"03/07/2024");
  // A commit only reports the new time. The picker goes on showing its old data until SetData is
  // called.
  EXPECT_EQ(picker->GetText(), u"23:00:59");
}

// In the keys, ^ stands for the up arrow.
TEST_F(PickerTest, TypedDigitsFillAFieldMoveOnAndStayInRange) {
  Add<CDatePicker>(ValueType::Date);
  // Two digits fill the day, two the month, and the rest is the year. In the last case 00 is
  // raised to day 1, another 00 to month 1, and the lone 2 to 1990.
  const struct {
    StringView keys;
    const char* committed;
  } cases[] = {
      {u"15092031\r", "(09/15/2031)"}, {u"4502\r", "(02/29/2024)"},  // the day is kept within the month that follows
      {u"0713\r", "(12/07/2024)"},                                   // the month at most 12
      {u"1^\r", "(03/02/2024)"},                                     // an arrow ends the typing, and steps
      {u"00002\r", "(01/01/1990)"},                                  // a year left short is at least 1990
  };
  for (const auto& [keys, committed] : cases) {
    Open({2024, 3, 7});
    for (const char16_t key : keys) key == u'^' ? Press(SCAN_UP) : Type(StringView(&key, 1));
    EXPECT_EQ(Reports(), committed) << ToAscii(keys).c_str();
  }
}

TEST_F(PickerTest, TypedTimeFieldsStayInRange) {
  Add<CTimePicker>(ValueType::Time);
  Open({2024, 3, 7, 1, 2, 3});
  // 23 fills the hour, 61 is cut to minute 59, and the single 7 is second 07.
  Type(u"23617\r");
  EXPECT_EQ(Reports(), "(23:59:07)");
}

TEST_F(PickerTest, OnlySetAndEnterCommit) {
  Add<CDatePicker>(ValueType::Date);
  const Point upMonth{184, 112}, set{140, 192}, cancel{230, 192};
  // Set commits the changed month, Cancel reports that there is no value, and a click outside just
  // closes the editor.
  for (const auto& [last, expected] : {std::pair{set, "(04/07/2024)"}, {cancel, "(none)"}, {Point{600, 600}, "()"}}) {
    Open({2024, 3, 7});
    Click(upMonth);
    EXPECT_TRUE(picker->IsOpen());
    Click(last);
    EXPECT_EQ(Reports(), expected);
  }

  Open({2024, 3, 7});
  // Escape drops the changed day without any report.
  for (const uint16_t key : {SCAN_UP, SCAN_END, SCAN_ESC}) Press(key);
  EXPECT_EQ(Reports(), "()");
  picker->SetState(ControlState::Disabled);
  EXPECT_FALSE(picker->OnKey(SetupAction::Enter));
}

// The editor is made when it first opens. Made then, after the picker's look changed, it must look as one that was
// there all along and followed the changes.
TEST_F(PickerTest, AnEditorMadeWhenFirstOpenedLooksAsOneMadeAtOnce) {
  using PropertyId::FieldWidth, PropertyId::FieldHeight, PropertyId::LayoutMarginX, PropertyId::LayoutSpacingX;
  using PropertyId::SetImage, PropertyId::SetImageFocused, PropertyId::CancelImage, PropertyId::DownImageFocused;
  using PropertyId::UpImage;
  constexpr Property kChanges[] = {
      Font(20),
      TextColor(palette::kAccent),
      Background(palette::kFillFocused),
      Width(220),
      SetPair(FieldWidth, 64, FieldHeight, 34),
      SetPair(LayoutMarginX, 6, LayoutSpacingX, 4),
      SetPair(SetImage, ImageId::PickerUp, SetImageFocused, ImageId::PickerUpHovered),
      SetPair(CancelImage, ImageId::PickerDown, DownImageFocused, ImageId::PickerDownHovered),
      Set(UpImage, ImageId::PickerDownHovered),
  };
  const auto screenOfAnOpenEditor = [&](bool madeAtOnce) {
    page = Top()->Add<CPageContainer>();
    page->GetNode()->SetSize(1024, 768);
    page->GetNode()->SetBackgroundColor(palette::kBlack);
    MoveTo({900, 700});
    Add<CDatePicker>(ValueType::Date);
    // Opening and closing once makes the editor before the changes arrive, so it has to follow
    // them. Otherwise it is made by the Open after them.
    if (madeAtOnce) {
      Open({2024, 3, 7});
      Press(SCAN_ESC);
    }
    picker->ApplyProperties(BuildPropertyList(kChanges));
    Open({2031, 9, 15});
    Settle();
    // This is a copy, because the fake screen is drawn over before the second picture is taken.
    // That one has another field in focus, a changed value and the pointer elsewhere.
    std::vector<uint32_t> screens = fake::Graphics().pixels;
    Press(SCAN_RIGHT);
    Press(SCAN_UP);
    MoveTo({150, 200});
    Settle();
    screens.insert(screens.end(), fake::Graphics().pixels.begin(), fake::Graphics().pixels.end());
    Press(SCAN_ESC);
    // The page is removed, deleted and painted away, so that the second run starts on the same
    // screen as the first.
    page->GetNode()->Remove();
    CViewNode::DeleteRemovedNodes();
    Settle();
    return screens;
  };
  const std::vector<uint32_t> madeAtOnce = screenOfAnOpenEditor(true);
  // One empty pair comes from the early opening and one from the real one. The run below opens
  // only once.
  EXPECT_EQ(Reports(), "()()");
  EXPECT_TRUE(screenOfAnOpenEditor(false) == madeAtOnce);
  EXPECT_EQ(Reports(), "()");
}

}  // namespace
}  // namespace orvo
