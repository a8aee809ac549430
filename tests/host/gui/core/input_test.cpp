// The event loops: pointer, focus, keys, timers, animations and gestures.
#include "gui/input/pointer_adapter.h"
#include "gui/timing/timer_service.h"
#include "gui/view/compositor.h"
#include "tests/host/gui/core/probe.h"

namespace orvo {
namespace {

// Drives the pointer, focus, key and timer loops by fake input and a fake clock, and checks the
// exact order of the calls they make. Two probes side by side write to one shared log, so the
// order between elements shows as well. The managers are singletons, and the tests reach them
// through the references kept here. Time passes only as the tests move it on, through Wait or
// AdvanceClock.
class InputTest : public ToolkitTest {
 protected:
  // Taking the log also empties it, so each check sees only what happened since the one before.
  std::string Events() { return std::exchange(log, {}); }

  std::string log;
  Probe* a = Top()->Add<Probe>(log, 'a', Rect::At(100, 100, 100, 100));
  Probe* b = Top()->Add<Probe>(log, 'b', Rect::At(300, 100, 100, 100));
  CInputManager& input = CInputManager::Instance();
  CFocusManager& focus = CFocusManager::Instance();
};

TEST_F(InputTest, AClickMovesTheFocusAndAMoveCancelsIt) {
  focus.SetFocus(a->GetNode());
  MoveTo({150, 150});
  Click({350, 150});
  // The press tells the focused probe that it fell elsewhere, but the focus moves only after the
  // release and before the click. The last enter comes when the press has ended and hovering
  // resumes.
  EXPECT_EQ(Events(), "a.in a.enter a.leave b.enter b.down a.elsewhere b.up a.out b.in b.click b.enter ");
  // One pixel of movement with the button held is a drag, so no click follows.
  Drag({350, 150}, {351, 150});
  EXPECT_EQ(Events(), "b.down b.drag b.up b.enter ");
}

TEST_F(InputTest, AReleaseWithin20PixelsIsAClick) {
  // The release also lies 20 pixels lower. (20, 20) still counts as a click though it is about 28
  // away in a straight line, so each axis is measured by itself.
  for (const int distance : {20, 21}) {
    input.DispatchPointer({.position = {110, 110}, .left = true});
    input.DispatchPointer({.position = {110 + distance, 130}});
    EXPECT_EQ(Events(), distance == 20 ? "a.down a.up a.click a.enter " : "a.down a.up a.enter ");
  }
}

TEST_F(InputTest, NoButtonLeavesAPressBehind) {
  Click({150, 150}, PointerButton::Right);
  MoveTo({350, 150});
  EXPECT_EQ(Events(), "a.enter a.enter a.leave b.enter ");

  for (const PointerButton other : {PointerButton::Right, PointerButton::Third}) {
    // A second button during a left press ends it with an up but without a click, and letting go
    // of everything adds no further up.
    for (const PointerButton button : {PointerButton::Left, other, PointerButton::None}) SetButton(button);
    EXPECT_EQ(Events(), "b.down b.up b.enter ");
  }

  focus.SetFocus(a->GetNode());
  input.DispatchPointer({.position = {350, 150}, .left = true});
  // A release off the screen must still end the press. There is no click, and the focus stays
  // where it was.
  input.DispatchPointer({.position = {-5, -5}});
  EXPECT_EQ(Events(), "a.in b.down a.elsewhere b.up b.leave ");
}

TEST_F(InputTest, AHandlerMayRemoveItsOwnNode) {
  // The node is known to the focus list, the timers and the default key target, so its removal has
  // to be noticed in all three.
  focus.SetFocus(b->GetNode());
  CTimerService::Instance().AddNodeTimer(b->GetNode(), 1);
  CScreenCompositor::Instance().SetDefaultKeyTarget(b->GetNode());
  b->onEvent = [&](const std::string& event) {
    if (event != "up") return;
    b->GetNode()->Remove();
    // This nested pass runs while the node's own handler is still on the stack. The node must be
    // detached by then but still usable, as the next line asks it.
    input.PumpOnce();
    log += b->GetNode()->IsRemoved() ? "gone " : "";
  };
  Click({350, 150});
  Press(SCAN_DOWN);
  Wait(300);
  EXPECT_EQ(Events(), "b.in b.enter b.down b.up gone ");
  EXPECT_EQ(focus.Query(FocusQuery::Last), a->GetNode());
}

TEST_F(InputTest, OneKeyAPassGoesToTheFocusAndThenUp) {
  Probe* inner = a->GetNode()->Add<Probe>(log, 'c', Rect{});
  // The inner probe refuses keys, so each key it sees goes on to its parent.
  inner->takesKeys = false;
  CScreenCompositor::Instance().SetDefaultKeyTarget(b->GetNode());
  // With nothing focused the default target gets the keys, in the order typed.
  fake::Keyboard().waiting = {fake::ScanKey(SCAN_UP), fake::ScanKey(SCAN_LEFT), fake::ScanKey(SCAN_RIGHT)};
  Wait(30);
  focus.FocusFirst();
  // A wheel step arrives as the same action as the down arrow.
  SetButton(PointerButton::WheelDown);
  EXPECT_EQ(Events(), "b.key3 b.key1 b.key2 c.in c.key4 a.key4 ");

  for (Probe* probe : {a, inner}) {
    // With a focused, its next sibling gets the key and a hears nothing. The inner probe has no
    // sibling after it, so it gets the key itself and then passes it up.
    probe->GetNode()->SetKeyToNext(true);
    focus.SetFocus(probe->GetNode());
    Press(SCAN_UP);
  }
  EXPECT_EQ(Events(), "c.out a.in b.key3 a.out c.in c.key3 a.key3 ");
}

// The progress box redraws while an operation runs; what is typed meanwhile is for the page that comes after it.
TEST_F(InputTest, AProgressPassLeavesTheKeysWaiting) {
  CScreenCompositor::Instance().SetDefaultKeyTarget(b->GetNode());
  fake::Keyboard().waiting = {fake::ScanKey(SCAN_DOWN)};
  input.RedrawOnce();
  EXPECT_EQ(Events(), "");
  EXPECT_EQ(fake::Keyboard().waiting.size(), 1u);
  Wait(20);
  EXPECT_EQ(Events(), "b.key4 ");
}

TEST_F(InputTest, TheFocusListIsEditedAndQueried) {
  CViewNode *first = a->GetNode(), *last = b->GetNode();
  CViewNode* added[] = {Top()->AddNode(), Top()->AddNode()};
  focus.InsertAfter(first, added);
  // Adding a listed node again with false makes it inactive: First still finds it, FirstActive
  // passes over it.
  focus.Add(added[0], false);
  focus.SetFocus(first);
  focus.SetFocus(added[0]);
  EXPECT_EQ(focus.Query(FocusQuery::Next), added[1]);
  EXPECT_EQ(focus.Query(FocusQuery::Previous), nullptr);

  focus.MoveEntries(std::array{added[0], first});
  EXPECT_EQ(focus.Query(FocusQuery::First), added[0]);
  EXPECT_EQ(focus.Query(FocusQuery::FirstActive), first);
  focus.RemoveEntries(std::array{first});
  focus.EnsureFocus();
  EXPECT_EQ(Focused(), last);
  input.EndMainLoop();
  // Clearing the list sends no focus-out, so the log ends with b's focus-in.
  focus.Clear();
  EXPECT_EQ(Events(), "a.in a.out b.in ");
}

TEST_F(InputTest, EachModalLoopHasItsOwnEnd) {
  int depth = 0;
  focus.SetFocus(a->GetNode());
  // The handler is set after the focus, because the focus event would otherwise start a modal loop
  // by itself.
  a->onEvent = [&](const std::string& event) {
    if (event == "key13") return input.EndModalLoop();
    ++depth;
    input.RunModalLoop();
    --depth;
  };
  fake::Start([&] { input.RunModalLoop(); });
  // Each Enter opens one more loop inside the first, which makes three. Every Escape ends the
  // innermost only: depth goes 2, 1, 0, and the third Escape returns from the outer one.
  fake::Type(u"\r\r");
  for (const int left : {1, 0}) {
    fake::Press(SCAN_ESC);
    EXPECT_EQ(depth, left);
    EXPECT_EQ(fake::CurrentOutcome(), fake::Outcome::Running);
  }
  fake::Press(SCAN_ESC);
  EXPECT_EQ(fake::Finish(), fake::Outcome::Returned);
}

TEST_F(InputTest, TimersCatchUpAndDoNotFireTwiceInsideAModalLoop) {
  int ticks = 0;
  ObjectTimer timer;
  timer.Start(1, [&] {
    ++ticks;
    // The nested pass sees the same overdue timer and must not call this handler again from within
    // itself.
    input.PumpOnce();
  });
  const TimerId page = CTimerService::Instance().AddNodeTimer(a->GetNode(), 10);
  // A period of 1 is 100 milliseconds, so 350 milliseconds are worth three ticks at once.
  fake::AdvanceClock(350'000);
  Settle();
  EXPECT_EQ(ticks, 3);
  timer.Stop();
  Wait(700);
  // The page timer has a period of one second. It fired for a at 1000 of the 1050 milliseconds
  // gone by. Moved to b, it keeps its rhythm and fires there at 2000.
  CTimerService::Instance().SetTimerNode(page, b->GetNode());
  Wait(1000);
  EXPECT_EQ(Events(), "a.timer b.timer ");
  EXPECT_EQ(ticks, 3);
}

TEST_F(InputTest, AnimationsPauseAndReverse) {
  struct Client final : CAnimationClient {
    double t = -1;
    int ends = 0;
    void OnAnimationStep(double progress) override { t = progress; }
    void OnAnimationEnd() override { ++ends; }
  } client;
  CAnimator animator(&client, 1000, EaseLinear);
  animator.SetRepeat(CAnimator::Repeat::AutoReverse);
  animator.Start();
  Wait(400);
  animator.Stop();
  // The pause does not count: 400 and 100 milliseconds of running give 0.5. Another 700 make 1200,
  // which is 200 past the turn, so progress runs back to about 0.8, within the margin.
  Wait(500);
  EXPECT_TRUE(CAnimationManager::Instance().IsIdle());
  animator.Resume();
  Wait(100);
  EXPECT_NEAR(client.t, 0.5, 0.1);
  Wait(700);
  EXPECT_EQ(client.ends, 1);
  EXPECT_NEAR(client.t, 0.75, 0.1);
}

class GestureTest : public ToolkitTest {
 protected:
  GestureTest() {
    node->SetSize(100, 100);
    MoveTo({50, 50});
  }

  // Moves the pressed pointer right at a steady speed.
  static void Swipe(int moves, int step, int milliseconds) {
    CInputManager& input = CInputManager::Instance();
    // The first round is the press. The clock moves before each later step, and the release comes
    // at the last place with no time added, so it does not slow the measured speed.
    for (int i = 0; i <= moves; ++i) {
      if (i > 0) fake::AdvanceClock(milliseconds * 1000);
      input.DispatchPointer({.position = {50 + i * step, 50}, .left = true});
    }
    input.DispatchPointer({.position = {50 + moves * step, 50}});
  }

  CControl* widget = Top()->Add<CControl>();
  CViewNode* node = widget->GetNode();
};

TEST_F(GestureTest, DragsAndResizesKeepToTheirLimits) {
  widget->EnabledGestures().drag = true;
  widget->GetDragTracker().target.x.maximum = 300;
  // The pointer moves by (850, 20). The x limit stops the box at 300, and y follows freely to 20.
  Drag({50, 50}, {900, 70});
  EXPECT_EQ(node->GetBounds(), Rect::At(300, 20, 100, 100));

  widget->EnabledGestures() = {.resize = true};
  widget->GetResizeTracker().target.y.minimum = 60;
  // The drag starts near the lower right corner. The width grows by 30 to 130, and the height
  // would be 100 - 110, so the minimum of 60 holds.
  Drag({390, 110}, {420, 0});
  EXPECT_EQ(node->GetBounds(), Rect::At(300, 20, 130, 60));

  MoveTo({350, 50});
  SetButton(PointerButton::Left);
  // Once the capture is cancelled, moves no longer resize, although the button is still down.
  CInputManager::Instance().CancelPointerCapture();
  MoveTo({500, 500});
  EXPECT_EQ(node->GetWidth(), 130);
}

TEST_F(GestureTest, OnlyALongFastDragFlings) {
  widget->EnabledGestures().fling = true;
  // Both swipes run at 700 pixels a second, so length alone decides: 280 pixels stay put, while
  // 350 go on for about 175 more.
  Swipe(4, 70, 100);
  Wait(600);
  EXPECT_EQ(node->GetX(), 280);

  node->SetX(0);
  Swipe(5, 70, 100);
  Wait(600);
  EXPECT_NEAR(node->GetX(), 350 + 175, 3);

  node->SetX(0);
  widget->GetFlingScroller().SetSnapStep({150, 0});
  Swipe(5, 70, 100);
  Wait(600);
  EXPECT_EQ(node->GetX() % 150, 0);
}

}  // namespace
}  // namespace orvo
