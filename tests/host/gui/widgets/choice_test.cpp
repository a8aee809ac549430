// The option list, the combo box and the markup of their texts.
#include <set>

#include "gui/containers/free_layout_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/widgets/combo_box.h"
#include "gui/widgets/option_text.h"
#include "tests/host/gui/widgets/widget_test.h"

namespace orvo {
namespace {

// Reported() is given the action as a number, so the enum value is cast once here.
constexpr int kCancelled = static_cast<int>(WidgetAction::Cancel);

// Both lists that this fixture's tests open are 300 wide, which leaves a click at x 900 outside
// them.
class OptionList : public WidgetTest {
 protected:
  COptionList* AddList(Value value) {
    // DismissOnOutsideRelease is what lets a click beside the list come back as a cancel. The list
    // takes the focus at once because the tests send keys without choosing a target first.
    auto* list =
        Add<COptionList>(page, {Width(300), Style(style::kOptionList), Enable(PropertyId::DismissOnOutsideRelease)},
                         std::move(value), Record());
    Focus(list);
    return list;
  }
};

TEST_F(OptionList, KeysMoveByRowAndPageAndKeepTheRowInView) {
  COptionList* list = AddList(Choice(NumberedOptions(25)));
  // Ten of the 25 rows are in view, and 8 pixels are added to their height.
  EXPECT_EQ(list->GetNode()->GetHeight(), 10 * list->GetRow(0)->GetNode()->GetHeight() + 8);
  // Each step starts from the index the one before it left. With rows 0 to 9 in view, Page Down
  // goes from 1 to 19, the last row of the next ten, and then stops at 24. With 15 to 24 in view,
  // Page Up goes to 5, the first row of the ten before. Up at 0 and Down at 24 stay where they
  // are.
  const std::pair<uint16_t, int> steps[] = {{SCAN_UP, 0},         {SCAN_DOWN, 1},  {SCAN_PAGE_DOWN, 19},
                                            {SCAN_PAGE_DOWN, 24}, {SCAN_DOWN, 24}, {SCAN_PAGE_UP, 5},
                                            {SCAN_END, 24},       {SCAN_HOME, 0}};
  for (const auto& [key, index] : steps) {
    PressKeys({key});
    // A wrong index would spoil all later steps, so the test ends here instead of going on.
    ASSERT_EQ(list->GetCurrentIndex(), index);
    EXPECT_TRUE(list->GetNode()->GetBounds().Contains(list->GetRow(index)->GetNode()->GetBounds()));
  }
}

TEST_F(OptionList, StillListensAfterPlusAndMinus) {
  COptionList* list = AddList(Choice(NumberedOptions(3)));
  // Minus and plus wrap round and report at once: from 0 to 2, then from 2 back to 0. Enter
  // reports the 0 a second time.
  Type(u"-+\r");
  ClickOn(list->GetRow(1), 20, 5);
  // Down reports nothing. Escape and the click outside each report a cancel with the value 0, so
  // the list goes on reporting after the first cancel.
  PressKeys({SCAN_DOWN, SCAN_ESC});
  Click({900, 700});
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(2), Activated(0), Activated(0), Activated(1),
                                         Reported(kCancelled, 0), Reported(kCancelled, 0)));
  EXPECT_EQ(list->GetCurrentIndex(), 1);
  // The current index and the focused row are kept apart: here the index is 1 while row 0 has the
  // focus.
  EXPECT_TRUE(list->GetRow(0)->IsFocused());
}

TEST_F(OptionList, IndexesFollowAShorterOrEmptySetOfOptions) {
  COptionList* list = AddList(Choice(NumberedOptions(8), 7));
  // The index stood at 7, past the end of the two options that remain.
  list->SetOptions(Choice(NumberedOptions(2)).options);
  // No option has the value 500, so the list must fall back on the first one, which Enter then
  // reports as 0.
  list->SetData(ValueBytes(uint16_t{500}));
  // Rows made for the eight options still exist and can be fetched, but those past the new count
  // are hidden.
  EXPECT_FALSE(list->GetRow(2)->GetNode()->IsVisible());
  Type(u"\r");
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(0)));

  // With no options there is no row to step to and nothing to wrap round, so even plus and Enter
  // must report nothing.
  list->SetOptions(Choice({}).options);
  PressKeys({SCAN_DOWN, SCAN_END, SCAN_PAGE_DOWN});
  Type(u"+\r");
  EXPECT_THAT(TakeReports(), IsEmpty());
}

// A file browser's rows begin with a date: a long name that wrapped would go on under it.
TEST_F(OptionList, RowsOfAOneLineListStayOneLineHigh) {
  const std::vector<String> options = {u"short",
                                       u"12/29/2026 10:02  5000  A very long file name for the update image "
                                       u"of the board, longer than any list is wide.cap"};
  COptionList* wrapping = AddList(Choice(options));
  // NoWrap is the one difference between the two lists, which share width, style and options.
  auto* oneLine = Add<COptionList>(page, {Width(300), Style(style::kOptionList), Enable(PropertyId::NoWrap)},
                                   Choice(options), Record());
  EXPECT_GT(wrapping->GetRow(1)->GetNode()->GetHeight(), wrapping->GetRow(0)->GetNode()->GetHeight());
  EXPECT_EQ(oneLine->GetRow(1)->GetNode()->GetHeight(), oneLine->GetRow(0)->GetNode()->GetHeight());
  // Without this check both rows of the one-line list could have grown together and still be
  // equal.
  EXPECT_EQ(oneLine->GetRow(0)->GetNode()->GetHeight(), wrapping->GetRow(0)->GetNode()->GetHeight());
}

TEST(OptionText, MarkupThatIsCutShortIsPlainTextAndItsLengthIsClamped) {
  constexpr StringView kColored = u"[:C,FF,FF102030,80a0B0C0]Warm";
  const auto styled = ParseColorPrefix(kColored);
  EXPECT_EQ(styled->text, u"Warm");
  EXPECT_EQ(styled->color, 0xFF102030);
  // The third field is written 80a0B0C0 but reads as 80 00 B0 C0: the small a counts as a zero
  // digit, and the digits after it keep their places.
  EXPECT_EQ(styled->background, 0x8000B0C0);
  // The prefix is 25 characters long with its closing bracket, so each cut from 0 to 24 lacks the
  // bracket and must be taken as plain text.
  for (size_t length = 0; length < 25; ++length) EXPECT_FALSE(ParseColorPrefix(kColored.substr(0, length)));

  // The length field says 40 while three letters follow, so the marker must stop at the end of the
  // text.
  std::vector<String> options{u"Off", u"On", u"[:M,40,R....]Hot"};
  EXPECT_EQ(ParseMarker(options)->text, u"Hot");
  // Changing the M to N leaves an entry that is still recognised as hidden but no longer gives a
  // marker.
  options[2][2] = u'N';
  EXPECT_TRUE(HasHiddenEntry(options) && !ParseMarker(options));
  // Twelve characters end just before the closing bracket at index 12, which turns the entry into
  // an ordinary option.
  options[2].resize(12);
  EXPECT_FALSE(HasHiddenEntry(options));
}

// Nine rows of 50 fill the 450 pixels of the list exactly, and each combo box of 34 sits in its
// row with a margin of 8 above and below. The first has room for its list below it, the last has
// not.
class ComboBox : public WidgetTest {
 protected:
  ComboBox() {
    list = Add<CVerticalListContainer>(page, {Size(800, 450)});
    for (int index = 0; index < 9; ++index) {
      auto* row = Add<CFreeLayoutContainer>(list, {Size(780, 50), LayoutMargins(8, 8), Style(style::kRow)});
      rows.push_back(row);
      // Option 23 of 25 is chosen from the start, so a list that opened at its top would not show
      // the chosen row.
      combos.push_back(
          Add<CComboBox>(row, {Size(280, 34), Style(style::kComboBox)}, Choice(NumberedOptions(25), 23), Record()));
    }
  }

  CVerticalListContainer* list = nullptr;
  std::vector<CFreeLayoutContainer*> rows;
  std::vector<CComboBox*> combos;
};

TEST_F(ComboBox, PicksByKeyboard) {
  CComboBox* combo = combos[0];
  Focus(combo);
  Type(u"\r");
  // PageSlideIdle() is false while the list is open and true again once it has closed.
  EXPECT_FALSE(PageSlideIdle());
  COptionList* dropDown = combo->GetDropDown();
  // The chosen row has to be in view as soon as the list opens, before a key moves it.
  EXPECT_TRUE(dropDown->GetNode()->GetBounds().Contains(dropDown->GetRow(23)->GetNode()->GetBounds()));
  PressKeys({SCAN_DOWN});
  Type(u"\r");
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(24)));
  EXPECT_TRUE(!combo->IsOpen() && PageSlideIdle());
  // The highlight of the row must still be drawn after the list has closed.
  EXPECT_NE(rows[0]->GetHighlightBar()->GetBackgroundColor(), 0u);

  // The value is now 24. Names count from 1, so index 24 reads "Option 25".
  combo->SetData(ValueBytes(uint16_t{24}));
  EXPECT_EQ(combo->GetText(), u"Option 25");
  Type(u"\r");
  // Left closes the list and drops the two steps up without a report.
  PressKeys({SCAN_UP, SCAN_UP, SCAN_LEFT});
  EXPECT_FALSE(combo->IsOpen());
  // Plus on the closed combo box goes on from the stored 24 and wraps to 0. Had the two steps up
  // been kept, it would report 23.
  Type(u"+");
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(0)));

  // Opening brought the row to the front; it is back in its place.
  PressKeys({SCAN_DOWN});
  EXPECT_TRUE(combos[1]->IsFocused());
}

TEST_F(ComboBox, ATypedLetterOrDigitGoesToTheFirstOptionThatBeginsWithItAndOnToTheNext) {
  CComboBox* combo = combos[0];
  // The names differ in case and one begins with a space, so a match has to ignore both.
  combo->SetOptions(Choice({u"Disabled", u"Profile#1", u"profile#2", u" 2 drives", u"Enabled"}).options);
  // Starting on the last option makes the first search wrap round to the top.
  combo->SetData(ValueBytes(uint16_t{4}));
  Focus(combo);
  Type(u"p");  // A closed combo passes letters on.
  EXPECT_FALSE(combo->IsOpen());

  Type(u"\r");
  // Each letter searches on from the current option: p goes from 4 to 1, then to 2, then wraps
  // back to 1. A letter without a match (x) and one whose single match is already current (the
  // second 2) leave the index alone.
  const std::pair<const char16_t*, int> steps[] = {{u"p", 1}, {u"P", 2}, {u"p", 1}, {u"2", 3},
                                                   {u"x", 3}, {u"2", 3}, {u"d", 0}, {u"e", 4}};
  for (const auto& [typed, index] : steps) {
    Type(typed);
    ASSERT_EQ(combo->GetDropDown()->GetCurrentIndex(), index) << ToAscii(typed).c_str();
  }
  EXPECT_TRUE(combo->IsOpen());
  // A letter moves the index without a report. Only Enter picks, so one report is expected for all
  // the typing.
  Type(u"d\r");
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(0)));
}

TEST_F(ComboBox, PicksByPointerAndClosesOnAClickElsewhere) {
  // The focus starts on another combo box, so a single click has to open one that is not focused.
  Focus(combos[3]);
  ClickOn(combos[0], 265, 17);
  ASSERT_TRUE(combos[0]->IsOpen());
  // An open combo box has its row brought to the front among its siblings. A new layout in that
  // state must still leave the row at the top of the list.
  list->GetListContent()->Relayout();
  EXPECT_EQ(rows[0]->GetNode()->GetY(), 0);
  ClickOn(combos[0]->GetDropDown()->GetRow(20), 50, 5);
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(20)));

  ClickOn(combos[0], 20, 17);
  ASSERT_TRUE(combos[0]->IsOpen());
  // Nothing was picked, so the click closes the list and the owner of the combo box hears nothing.
  Click({900, 700});
  EXPECT_FALSE(combos[0]->IsOpen());
  EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(ComboBox, OpensWhereItsListIsSeenWhole) {
  for (CComboBox* combo : combos) {
    Focus(combo);
    Type(u"\r");
    EXPECT_TRUE(list->GetNode()->GetBounds().Contains(combo->GetDropDown()->GetNode()->GetBounds()));
  }
  // The last combo box spans 408 to 442 of 450, which leaves 8 pixels below it. Its list therefore
  // opens upwards and ends 6 pixels above the box.
  EXPECT_EQ(combos.back()->GetDropDown()->GetNode()->GetBounds().bottom, combos.back()->GetNode()->GetAbsoluteY() - 6);
}

// A closed list makes its rows only when it opens: one whose rows were made for other options shows the new ones as a
// list that never had any rows does.
TEST_F(ComboBox, AListGivenOtherOptionsWhileClosedOpensAsOneThatHadThemFromTheStart) {
  // The pixels are read before Escape, while the list is still on the screen.
  const auto opened = [&](CComboBox* combo) {
    Focus(combo);
    Type(u"\r");
    const Rect box = combo->GetDropDown()->GetNode()->GetBounds();
    std::vector<uint32_t> pixels;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) pixels.push_back(ColorAt(x, y));
    }
    PressKeys({SCAN_ESC});
    // The two combo boxes stand in different rows, so the box is moved to top 0. Left, right and
    // height remain to be compared.
    return std::pair(box.Moved(0, -box.top), pixels);
  };
  const ValueOptions others = Choice({u"Disabled", u"Enabled", u"Auto", u"Manual"}).options;
  // This opening makes rows for 25 options in the first combo box. The second stays closed, so its
  // rows are first made for the four new ones.
  opened(combos[0]);
  for (CComboBox* combo : {combos[0], combos[1]}) {
    combo->SetOptions(others);
    combo->SetData(ValueBytes(uint16_t{2}));
  }
  const auto [reused, reusedPixels] = opened(combos[0]);
  const auto [fresh, freshPixels] = opened(combos[1]);
  EXPECT_EQ(reused, fresh);
  EXPECT_EQ(reused.Height(), 4 * combos[1]->GetDropDown()->GetRow(0)->GetNode()->GetHeight() + 8);
  EXPECT_TRUE(reusedPixels == freshPixels);
  // Two lists without any text would also be equal, so the number of colours must show that
  // something was drawn.
  EXPECT_GT(std::set(freshPixels.begin(), freshPixels.end()).size(), 8u) << "no texts were drawn";
  EXPECT_EQ(combos[0]->GetDropDown()->GetRow(2)->GetText(), u"Auto");
}

TEST_F(ComboBox, AMarkerTakesThePlaceOfTheValueUntilItIsSwitchedOff) {
  // The value stays on option 1, "On", so any other text or colour comes from the third entry.
  const auto show = [&](StringView third) {
    combos[0]->SetOptions(Choice({u"Off", u"On", String(third)}).options);
    combos[0]->SetData(ValueBytes(uint16_t{1}));
    return std::tuple(combos[0]->GetText(), combos[0]->GetTextObject()->GetNode()->GetTextColor(),
                      combos[0]->GetNode()->GetDrawBorder());
  };
  // The length 03 takes "Hot" from "Hot!". The marker also brings its own colour and removes the
  // border.
  EXPECT_EQ(show(u"[:M,03,R....]Hot!"), std::tuple(u"Hot", 0xFFFF0037, false));
  EXPECT_EQ(show(u"[:N,03,R....]Hot!"), std::tuple(u"On", palette::kText, true));
  // The hidden entry gets no row, so two of the three options are listed.
  EXPECT_EQ(combos[0]->GetDropDown()->GetRowCount(), 2);
}

}  // namespace
}  // namespace orvo
