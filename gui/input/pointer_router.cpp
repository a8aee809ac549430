// The router's state changes before an event is sent, because the receiver may run a modal loop.
#include "gui/input/pointer_router.h"

#include <cstdlib>

#include "base/state_reset.h"
#include "gui/input/focus_manager.h"
#include "gui/view/view_node.h"

namespace orvo {
namespace {

// A release this close to its press, with no move reported in between, is a click.
constexpr int kClickTolerance = 20;

PointerEvent EventFor(const CViewNode* receiver, Point position, CViewNode* hit) {
  return {position.x - receiver->GetAbsoluteX(), position.y - receiver->GetAbsoluteY(), hit};
}

bool IsClick(const std::optional<Point>& press, Point release) {
  return press && std::abs(release.x - press->x) <= kClickTolerance &&
         std::abs(release.y - press->y) <= kClickTolerance;
}

}  // namespace

namespace {
CPointerRouter* gPointerRouter = nullptr;
}  // namespace

CPointerRouter& CPointerRouter::Instance() {
  if (!gPointerRouter) gPointerRouter = new CPointerRouter;
  return *gPointerRouter;
}

void CPointerRouter::DestroyInstance() { delete std::exchange(gPointerRouter, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CPointerRouter::DestroyInstance,
                             [] { return gPointerRouter == nullptr; }};

void CPointerRouter::SetRoot(CViewNode* root) {
  root_ = root;
  hovered_ = pressed_ = nullptr;
  pressPoint_.reset();
}

void CPointerRouter::ForgetRemovedNodes() {
  for (CViewNode** node : {&root_, &hovered_, &pressed_}) {
    if (!IsLive(*node)) *node = nullptr;
  }
}

CViewNode* CPointerRouter::HitTest(Point position) const {
  return root_ ? root_->HitTest(position.x, position.y, true) : nullptr;
}

void CPointerRouter::OnMove(Point position) {
  pressPoint_.reset();
  CViewNode* hit = HitTest(position);
  if (hovered_ && hovered_ != hit) {
    CViewNode* left = std::exchange(hovered_, nullptr);
    left->PointerLeave(EventFor(left, position, hit));
  }
  if (pressed_) return pressed_->Drag(EventFor(pressed_, position, hit));
  if (!IsLive(hit)) return;
  hovered_ = hit;
  hit->PointerEnter(EventFor(hit, position, hit));
}

void CPointerRouter::OnLeftDown(Point position) {
  CViewNode* hit = HitTest(position);
  if (!hit) return;
  pressed_ = hit;
  pressPoint_ = position;
  hit->PointerDown(EventFor(hit, position, hit));
}

void CPointerRouter::OnLeftUp(Point position) {
  const bool click = IsClick(std::exchange(pressPoint_, std::nullopt), position);
  CViewNode* pressed = std::exchange(pressed_, nullptr);
  if (!pressed) return;

  CFocusManager& focus = CFocusManager::Instance();
  CViewNode* hit = HitTest(position);
  CViewNode* focused = focus.GetFocusedNode();
  const bool focusIsElsewhere = focused && focused != pressed;
  if (focusIsElsewhere) focused->PointerUpElsewhere(EventFor(hit ? hit : focused, position, hit));
  if (IsLive(pressed)) pressed->PointerUp(EventFor(pressed, position, hit));
  if (!click) return;
  if (focusIsElsewhere) focus.SetFocus(pressed);
  if (IsLive(pressed)) pressed->Click(EventFor(pressed, position, hit));
}

// No element reacts to the right button. It holds the node like a press, but one that the left button holds is kept,
// so that its release arrives.
void CPointerRouter::OnRightDown(Point position) {
  pressPoint_.reset();
  rightHolds_ = !pressed_;
  if (rightHolds_) pressed_ = HitTest(position);
}

void CPointerRouter::OnRightUp(Point /*position*/) {
  if (std::exchange(rightHolds_, false) && !pressPoint_) pressed_ = nullptr;
}

void CPointerRouter::OnThirdButton(Point position) {
  if (CViewNode* hit = HitTest(position)) hit->ThirdButton(EventFor(hit, position, hit));
}

}  // namespace orvo
