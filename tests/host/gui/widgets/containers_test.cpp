// Placing, scrolling, dragging and moving the focus in the containers.
#include "gui/containers/flow_container.h"
#include "gui/containers/free_layout_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/linear_scroll_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/containers/sliding_page.h"
#include "gui/containers/sliding_panel.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/control/widget_host.h"
#include "gui/widgets/push_button.h"
#include "tests/host/gui/widgets/widget_test.h"

namespace orvo {
namespace {

// Buttons stand in for the children of most containers here, since they have a fixed size and can
// take the focus.
class Containers : public WidgetTest {
 protected:
  using Buttons = std::vector<CPushButton*>;

  static Buttons AddButtons(CControl* container, int count, int width, int height) {
    Buttons buttons;
    for (const String& name : NumberedOptions(count)) {
      // The handler does nothing, so pressing or dragging a button adds no report to those of the
      // container under test.
      buttons.push_back(
          Add<CPushButton>(container, {Size(width, height)}, Text(name), [](WidgetAction, EventValue) {}));
    }
    // The callers read positions at once, so the layout has to be settled before the buttons are
    // returned.
    Rest();
    return buttons;
  }

  // The points are in the order the buttons were made, not in their order on the screen, so after
  // a drop they show where each button went.
  static std::vector<Point> Positions(const Buttons& buttons) {
    std::vector<Point> positions;
    for (const CPushButton* button : buttons) positions.push_back(PositionOf(button->GetNode()));
    return positions;
  }

  // The data is the list of numbers in their present order, and a drop reports the whole list
  // again through lastValue. Orientation 0 stacks the tiles from top to bottom.
  CLinearScrollContainer* AddStrip(const std::vector<uint16_t>& order, int height = 600) {
    return Add<CLinearScrollContainer>(
        page, {Size(200, height), Set(PropertyId::Orientation, 0), ListSpacing(5, 10), Interactive(false)},
        {.data = ToBytes(ElementBytes(order))}, Record());
  }

  CTreeNodeContainer* AddRow(CControl* parent, bool expandable = false) {
    return Add<CTreeNodeContainer>(parent, {Style(style::kTreeRow), Set(PropertyId::Expandable, expandable)},
                                   Text(u"Row"), Record());
  }
};

TEST_F(Containers, AListScrollsWithTheFocusAndShowsWhereItIs) {
  auto* list = Add<CVerticalListContainer>(page, {Size(300, 400)});
  const Buttons rows = AddButtons(list, 100, 280, 40);
  // The thumb covers x 290 to 292, so the pixels at 289 and 293 must differ from it. The last
  // check looks just past one end: above the top, or below the bottom when the thumb is at 0 and
  // nothing lies above.
  const auto thumbSpans = [](int top, int bottom) {
    return Shows(290, top, kOpaqueWhite) && Shows(292, bottom - 1, kOpaqueWhite) && !Shows(293, top, kOpaqueWhite) &&
           !Shows(289, top, kOpaqueWhite) && !Shows(290, top == 0 ? bottom : top - 1, kOpaqueWhite);
  };
  Focus(rows[0]);
  // The rows take 100 * 40 = 4000 pixels and 400 are in view, a tenth, so the thumb is 40 of 400
  // high.
  EXPECT_TRUE(thumbSpans(0, 40));
  // End reaches the last row. The two keys after it must neither leave the list nor wrap to its
  // top.
  PressKeys({SCAN_END, SCAN_DOWN, SCAN_PAGE_DOWN});
  EXPECT_TRUE(rows[99]->IsFocused() && thumbSpans(360, 400));
  // Rows 90 to 99 are in view, so Page Up goes to 80, the first of the ten before them.
  PressKeys({SCAN_PAGE_UP});
  EXPECT_TRUE(rows[80]->IsFocused());
  PressKeys({SCAN_UP});
  // Row 80 was at the top, so one step up scrolls by just one row.
  EXPECT_EQ(rows[79]->GetNode()->GetAbsoluteY(), 0);
  PressKeys({SCAN_HOME, SCAN_UP});
  EXPECT_TRUE(rows[0]->IsFocused() && thumbSpans(0, 40));

  // The thumb can travel 360 pixels while the content travels 3600, so 50 pixels of drag scroll by
  // 500.
  Drag({292, 10}, {292, 60});
  EXPECT_EQ(list->GetListContent()->GetY(), -500);
  // Five rows of 40 fit into 400, so the content has to come back to 0 by itself and the thumb has
  // to go.
  for (size_t index = 5; index < rows.size(); ++index) rows[index]->SetState(ControlState::Hidden);
  Rest();
  EXPECT_EQ(list->GetListContent()->GetY(), 0);
  EXPECT_FALSE(list->GetScrollView()->GetThumb()->IsVisible());
}

TEST_F(Containers, ARemovedChildDoesNotComeBack) {
  auto* list = Add<CVerticalListContainer>(page, {Size(300, 400)});
  const Buttons rows = AddButtons(list, 3, 280, 40);
  rows[1]->GetNode()->Remove();
  Rest();
  // Linking the siblings anew from the first child must not bring the removed one back into the
  // chain.
  RelinkSiblings(rows[0]->GetNode());
  EXPECT_EQ(rows[0]->GetNode()->GetNextSibling(), rows[2]->GetNode());
  // The gap has closed: the third row has moved up from 80 to 40.
  EXPECT_EQ(rows[2]->GetNode()->GetY(), 40);
}

TEST_F(Containers, ATreeOpensAtItsIconAndIsWalkedInReadingOrder) {
  // The list is 50 high and a row 23, so two whole rows fit and moving the focus has to scroll.
  auto* list = Add<CVerticalListContainer>(page, {Size(300, 50)});
  CTreeNodeContainer* first = AddRow(list, true);
  CTreeNodeContainer* child = AddRow(first);
  // The disabled child must be passed over when the keys walk the tree.
  AddRow(first)->SetState(ControlState::Disabled);
  CTreeNodeContainer* lastChild = AddRow(first);
  CTreeNodeContainer* second = AddRow(list);
  // The icon ends at x 20. At 21 the row stays closed, and the next row remains at 23.
  ClickOn(first, 21, 10);
  EXPECT_EQ(second->GetNode()->GetY(), 23);
  ClickOn(first, 20, 10);
  // Three rows of 23 now stand above the second: the first and two of its children. The disabled
  // child adds no height.
  EXPECT_EQ(second->GetNode()->GetY(), 3 * 23);
  ClickOn(first, 270, 10);
  EXPECT_THAT(TakeReports(), ElementsAre(Activated()));

  Focus(first);
  // Down enters the open node, skips the disabled child and leaves by its last child. Up from the
  // row below enters at that last child again. Left closes the node, so the next Down goes
  // straight to the second row.
  const std::pair<uint16_t, CTreeNodeContainer*> steps[] = {
      {SCAN_DOWN, child},   {SCAN_DOWN, lastChild}, {SCAN_DOWN, second}, {SCAN_DOWN, second}, {SCAN_PAGE_DOWN, second},
      {SCAN_UP, lastChild}, {SCAN_PAGE_UP, first},  {SCAN_LEFT, first},  {SCAN_DOWN, second}};
  for (const auto& [key, row] : steps) {
    PressKeys({key});
    ASSERT_TRUE(row->IsFocused()) << key;
    // The lowest line of a 23-pixel row is 22 below its top, and it has to lie inside the list
    // after each key.
    EXPECT_TRUE(list->GetNode()->ContainsPoint(0, row->GetNode()->GetAbsoluteY() + 22));
  }
  // Opening the nodes all at once must not move the focus from the row that has it.
  list->GetNode()->BroadcastNotify(Notice::Expand);
  EXPECT_TRUE(child->GetNode()->IsVisible() && second->IsFocused() && !first->IsFocused());
}

TEST_F(Containers, ARowPacksItsChildrenFromEitherCorner) {
  auto* row = Add<CFreeLayoutContainer>(page, {Width(340), AutoHeight(), LayoutMargins(4, 2), LayoutSpacing(10, 6)});
  Buttons buttons = AddButtons(row, 4, 100, 20);
  // The first three take x 4, 114 and 224. A fourth would end at 434, beyond the width of 340, so
  // it starts a new line at 2 + 20 + 6 = 28.
  EXPECT_THAT(Positions(buttons), ElementsAre(Point{4, 2}, Point{114, 2}, Point{224, 2}, Point{4, 28}));
  EXPECT_EQ(row->GetNode()->GetHeight(), 50);
  // The first child decides for the whole row: hiding it takes the height to 0 although three
  // buttons are still shown.
  buttons[0]->SetState(ControlState::Hidden);
  Rest();
  EXPECT_EQ(row->GetNode()->GetHeight(), 0);

  row =
      Add<CFreeLayoutContainer>(page, {Size(400, 30), Set(PropertyId::PlacementMode, PlacementMode::FromBottomRight)});
  buttons = AddButtons(row, 2, 100, 20);
  // From the bottom right the buttons keep their order from left to right. The last ends at 390 of
  // 400, with a gap of 15 between the two.
  EXPECT_THAT(Positions(buttons), ElementsAre(Point{175, 10}, Point{290, 10}));
  Focus(buttons[1]);
  // Right on the last button wraps round to the first.
  PressKeys({SCAN_RIGHT});
  EXPECT_TRUE(buttons[0]->IsFocused());

  // Nothing is left that could take the focus.
  for (CPushButton* button : buttons) button->SetState(ControlState::Disabled);
  PressKeys({SCAN_RIGHT, SCAN_DOWN});
}

TEST_F(Containers, ADropReportsTheNewOrder) {
  CLinearScrollContainer* strip = AddStrip({5, 6, 7});
  const Buttons tiles = AddButtons(strip, 3, 200, 40);
  EXPECT_THAT(Positions(tiles), ElementsAre(Point{0, 5}, Point{0, 55}, Point{0, 105}));
  // 5 + 40 + 10 + 40 + 10 + 40 + 5 = 150: the outer spacing counts at both ends.
  EXPECT_EQ(strip->GetListContent()->GetHeight(), 150);

  // The second tile spans 55 to 95. Moved by 29 it keeps its place; moved by 30, its lower edge is
  // at 125, the middle of the next tile, and the two change places. The 40 pixels sideways have no
  // effect.
  Drag({50, 60}, {90, 89});
  EXPECT_THAT(LoadArray<uint16_t>(lastValue), ElementsAre(5, 6, 7));
  Drag({50, 60}, {90, 90});
  EXPECT_THAT(LoadArray<uint16_t>(lastValue), ElementsAre(5, 7, 6));
  // The tile at 105 is now the one numbered 6, and dragging it past the top makes it the first.
  Drag({50, 140}, {50, 0});
  EXPECT_THAT(LoadArray<uint16_t>(lastValue), ElementsAre(6, 5, 7));
  EXPECT_THAT(Positions(tiles), ElementsAre(Point{0, 55}, Point{0, 5}, Point{0, 105}));
  // The keys follow the order on the screen: below tiles[1] now comes tiles[0].
  Focus(tiles[1]);
  PressKeys({SCAN_DOWN});
  EXPECT_TRUE(tiles[0]->IsFocused());
}

TEST_F(Containers, ADropKeepsEntriesWithoutATileInTheirPlaces) {
  // The tiles keep pointers into this array as their user data, so it must outlive them.
  static uint16_t numbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // The hook turns a tile's item into its number, which is how the container matches tiles with
  // entries. The takeover has to last until the drag is done.
  const WidgetHostTakeover host(
      {.tileId = [](BoundItem* item) { return std::optional(*reinterpret_cast<uint16_t*>(item)); }});
  // Fourteen entries but twelve tiles: 0x80 and 0xFFFF have none.
  const Buttons tiles = AddButtons(AddStrip({0x80, 0, 1, 0xFFFF, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 12, 200, 30);
  for (size_t index = 0; index < tiles.size(); ++index) {
    tiles[index]->SetUserData(reinterpret_cast<BoundItem*>(&numbers[index]));
  }
  Drag({50, 10}, {50, 700});
  // The two entries without a tile keep index 0 and 3. The others are dealt into the remaining
  // places in the new order of the tiles, which puts 0 last.
  EXPECT_THAT(LoadArray<uint16_t>(lastValue), ElementsAre(0x80, 1, 2, 0xFFFF, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0));
}

TEST_F(Containers, AFlowWrapsSwapsAndCopesWithAChildThatDoesNotFit) {
  auto* flow = Add<CFlowContainer>(page, {Size(250, 200), LayoutSpacing(10, 10)});
  const Buttons tiles = AddButtons(flow, 4, 100, 30);
  // Two tiles and their gap take 210 of 250, and a third would need 320, so it starts the next
  // line at 30 + 10 = 40.
  EXPECT_THAT(Positions(tiles), ElementsAre(Point{0, 0}, Point{110, 0}, Point{0, 40}, Point{110, 40}));
  Drag({10, 50}, {100, 55});
  EXPECT_THAT(Positions(tiles), ElementsAre(Point{0, 0}, Point{110, 0}, Point{110, 40}, Point{0, 40}));
  Focus(tiles[0]);
  PressKeys({SCAN_RIGHT});
  // After the swap tiles[3] begins the second line, and that is where Right goes from the first
  // tile.
  EXPECT_TRUE(tiles[3]->IsFocused());

  // The child is wider than its container. It must still be placed at the start, and a drag with
  // no other tile to swap with must bring it back there.
  const Buttons huge = AddButtons(Add<CFlowContainer>(page, {At(400, 0), Size(50, 20)}), 1, 100, 30);
  Drag({410, 10}, {600, 200});
  EXPECT_THAT(Positions(huge), ElementsAre(Point{0, 0}));
}

TEST_F(Containers, TheArrowsOfAFormTurnTheTabsWhichWrapAndScroll) {
  BoundItem* focusedItem = nullptr;
  auto* book =
      Add<COrvoSetupPageContainer>(page, {Size(1024, 768), Interactive(false)}, {},
                                   [&](WidgetAction, EventValue item) { focusedItem = item.As<BoundItem*>(); });
  auto* strip = Add<CHorizontalListContainer>(book, {Size(250, 30)});
  const Buttons tabs = AddButtons(strip, 4, 100, 30);
  CPushButton* question =
      AddButtons(Add<CPageContainer>(book, {Set(PropertyId::NavigationMode, NavigationMode::Row)}), 1, 9, 9)[0];
  // The pointer serves only as a distinct value to compare. Nothing here reads through it.
  question->SetUserData(reinterpret_cast<BoundItem*>(this));

  // Focusing the first tab before the question makes it the tab from which the arrows count.
  Focus(tabs[0]);
  Focus(question);
  EXPECT_EQ(focusedItem, question->GetUserData());
  PressKeys({SCAN_LEFT});
  EXPECT_TRUE(tabs[3]->IsFocused());
  // Left from the first tab wraps to the last. Four tabs take 400 of a strip of 250, so it scrolls
  // by 150 to show that one whole.
  EXPECT_EQ(strip->GetListContent()->GetX(), -150);
  PressKeys({SCAN_RIGHT});
  EXPECT_EQ(strip->GetListContent()->GetX(), 0);

  // Without wrapping, Left on the first tab stays there.
  strip->ApplyProperties(BuildPropertyList({Enable(PropertyId::NoWrap)}));
  PressKeys({SCAN_LEFT});
  EXPECT_TRUE(tabs[0]->IsFocused());
}

TEST_F(Containers, APageHandlesTheArrowsByItsMode) {
  // The values serve as indexes into the list of all four buttons, so both must keep the same
  // order.
  enum Target { Above, First, Last, Below };
  const struct {
    NavigationMode mode;
    Target down, up, right;  // from the last, the first and the last of its two buttons
  } cases[] = {
      {NavigationMode::Wrap, First, Last, First},         {NavigationMode::Nested, Below, Above, Below},
      {NavigationMode::Row, Last, First, Below},          {NavigationMode::RowPassingDown, Below, First, First},
      {NavigationMode::RowPassingUp, Last, Above, First}, {NavigationMode::RowPassingUpDown, Below, Above, First},
      {NavigationMode::ClosedRow, Last, First, Last},     {NavigationMode::PassEverythingOn, Below, Above, Below},
  };
  CPushButton* above = AddButtons(page, 1, 9, 9)[0];
  auto* region = Add<CPageContainer>(page, {});
  const Buttons inside = AddButtons(region, 2, 9, 9);
  // The elements of a braced list are evaluated from left to right, and the region is already on
  // the page, so the button made here comes after it.
  const Buttons all{above, inside[0], inside[1], AddButtons(page, 1, 9, 9)[0]};
  for (const auto& [mode, down, up, right] : cases) {
    region->ApplyProperties(BuildPropertyList({Set(PropertyId::NavigationMode, mode)}));
    for (const auto& [from, key, to] :
         {std::tuple{Last, SCAN_DOWN, down}, {First, SCAN_UP, up}, {Last, SCAN_RIGHT, right}}) {
      // The focus is set anew for each key, so one result cannot affect the next.
      Focus(all[from]);
      Press(key);
      EXPECT_TRUE(all[to]->IsFocused()) << "mode " << static_cast<int>(mode) << ", key " << key;
    }
  }
  // The region still has the last mode of the table, PassEverythingOn, so End goes on to the page
  // and the focus ends on its last button.
  EXPECT_TRUE(region->OnKey(SetupAction::End));
  EXPECT_TRUE(all[Below]->IsFocused());
}

TEST_F(Containers, ADialogKeepsTheFocusAndItsTimerEndsWithIt) {
  // This button lies outside the dialog, and the wrapping keys below must not reach it.
  AddButtons(page, 1, 9, 9);
  const Properties properties = {Set(PropertyId::TimerPeriod, 10), Interactive(false)};
  auto* dialog = Add<CSlidingPage>(page, properties, {}, Record());
  // Applying the same properties again must not start a second timer: exactly one tick is expected
  // below.
  dialog->ApplyProperties(BuildPropertyList(properties));
  Wait(1050);
  EXPECT_THAT(TakeReports(), ElementsAre(Reported(static_cast<int>(WidgetAction::Tick), 0)));

  const Buttons buttons = AddButtons(dialog, 3, 9, 9);
  // With the third button hidden the second is the last, so Down wraps to the first and Up returns
  // to the second.
  buttons[2]->SetState(ControlState::Hidden);
  Focus(buttons[1]);
  PressKeys({SCAN_DOWN});
  EXPECT_TRUE(buttons[0]->IsFocused());
  PressKeys({SCAN_UP});
  EXPECT_TRUE(buttons[1]->IsFocused());

  dialog->GetNode()->Remove();
  // Ticks from before the removal are dropped, so whatever is reported after the wait would come
  // from a timer that outlived its dialog.
  TakeReports();
  Wait(2100);
  EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(Containers, PagesSlideHomeAndFadeAway) {
  auto* coming = Add<CPageContainer>(page, {At(10, 20), Size(300, 100)});
  auto* going = Add<CPageContainer>(page, {Size(300, 100)});
  // Set before the start, this makes StartSlideIn() fade the page out instead of bringing it in.
  going->SetFadeOut(true);
  going->StartSlideIn();
  coming->StartSlideIn();
  Wait(300);
  EXPECT_TRUE(!PageSlideIdle() && coming->GetNode()->GetX() > 10 && going->GetNode()->GetAlpha() < kOpaqueAlpha);
  // A second start in mid-slide must still end at (10, 20) and not take the position of the moment
  // for the page's place.
  coming->StartSlideIn();
  Wait(450);
  EXPECT_EQ(PositionOf(coming->GetNode()), (Point{10, 20}));
  // The faded page is hidden but gets its full alpha back, so it can be shown again without being
  // transparent.
  EXPECT_TRUE(PageSlideIdle() && !going->GetNode()->IsVisible() && going->GetNode()->GetAlpha() == kOpaqueAlpha);
}

TEST_F(Containers, APanelOpensAtItsCornerAndClosesToTheLeft) {
  CPushButton* outside = AddButtons(page, 1, 9, 9)[0];
  auto* panel = Add<CSlidingPanel>(page, {At(500, 0), Size(200, 300), Set(PropertyId::Orientation, 0)});
  const Buttons buttons = AddButtons(panel, 2, 150, 40);
  // The pointer moves on from where the last call left it, so the order of the calls matters. The
  // wait gives the panel time to open or close.
  const auto isOpenAfter = [panel](int x, int y) {
    MoveTo({x, y});
    Wait(750);
    return panel->IsOpen();
  };
  // The panel covers x 500 to 700 and opens in the last 20 pixels of its width and down to y 20.
  // One pixel outside either limit leaves it closed.
  EXPECT_FALSE(isOpenAfter(679, 20) || isOpenAfter(695, 21));
  // Once open it stays so even with the pointer at y 400, below its 300 pixels.
  EXPECT_TRUE(isOpenAfter(680, 20) && isOpenAfter(600, 400) && isOpenAfter(600, 20));
  Focus(buttons[0]);
  // The second Down stays on the last button. Wrapping round would have put the focus on the
  // first.
  PressKeys({SCAN_DOWN, SCAN_DOWN});
  EXPECT_TRUE(buttons[1]->IsFocused());
  EXPECT_FALSE(isOpenAfter(499, 20));
  // A button of the closed panel must not keep the focus, so it goes to the one outside.
  EXPECT_TRUE(outside->IsFocused());
}

}  // namespace
}  // namespace orvo
