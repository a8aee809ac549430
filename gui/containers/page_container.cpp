// Moves the focus through the page's regions, offers the keys that no control took, and slides the page in.
#include "gui/containers/page_container.h"

#include "base/state_reset.h"
#include "gui/containers/axis.h"
#include "gui/input/focus_manager.h"
#include "gui/view/root_window.h"

namespace orvo {
namespace {

// Serves input on two paths: OnKey works on the focus manager's list and reports what is left
// over, while OnNotify steps between this node's children as mode_ directs or hands the notice to
// the owner ancestor. A slide or fade runs from StartSlideIn through OnAnimationStep to
// OnAnimationEnd. One idle flag is shared by all pages: it is lowered at the start of a run and
// raised at its end, on removal during a run and on reset.
constexpr uint32_t kSlideMilliseconds = 400;

bool gPageSlideIdle = true;

// Pages are left out: each would begin the same step again.
void OfferEndAround(CViewNode* node) {
  while ((node = node->GetParent())) {
    if (!node->GetOwnerAs<CPageContainer>() && node->DispatchKey(SetupAction::End)) return;
  }
}

}  // namespace

bool PageSlideIdle() { return gPageSlideIdle; }
void SetPageSlideIdle(bool idle) { gPageSlideIdle = idle; }

CPageContainer::CPageContainer(CViewNode* parent) : CControl(parent) {
  SetClassInfo(kClassInfo);
  GetAnimator().SetDuration(kSlideMilliseconds);
}

void CPageContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::NavigationMode) mode_ = record.As<NavigationMode>();
    if (record.id == PropertyId::TimerPeriod) timer_.Start(record.Int(), [this] { Report(WidgetAction::Tick); });
    if (record.id == PropertyId::ClipChildren) GetNode()->SetClip(true);
  }
}

void CPageContainer::OnTimer(uint32_t) { Report(WidgetAction::Tick); }

void CPageContainer::OnRemoved() {
  // Only a page whose own animation runs raises the flag, since another page or an open combo box
  // may be holding it down.
  if (GetAnimator().IsRunning()) SetPageSlideIdle(true);
  timer_.Stop();
  CControl::OnRemoved();
}

// ---- Keys that no control has used

bool CPageContainer::OnKey(SetupAction action) {
  if (MoveInFocusList(action)) return true;
  uint8_t consumed = 0;
  Report(ToWidgetAction(action), EventValue::Of(consumed));
  return consumed != 0;
}

bool CPageContainer::MoveInFocusList(SetupAction action) {
  CFocusManager& focus = CFocusManager::Instance();
  const auto focusEither = [&](FocusQuery neighbour, FocusQuery end) {
    // The end is queried only if the neighbour could not take the focus, which is what makes the
    // list go round.
    return GiveFocus(focus.Query(neighbour)) || GiveFocus(focus.Query(end));
  };
  if (DirectionOf(action) == Direction::Backward) return focusEither(FocusQuery::Previous, FocusQuery::LastActive);
  if (DirectionOf(action) == Direction::Forward || action == SetupAction::NextField) {
    return focusEither(FocusQuery::Next, FocusQuery::FirstActive);
  }
  if (action == SetupAction::Home) {
    // Home counts as used whatever FocusFirst achieves, while End counts only if the last control
    // takes the focus.
    focus.FocusFirst();
    return true;
  }
  // For the remaining keys this stays null, GiveFocus fails and OnKey goes on to report the key.
  CViewNode* last = action == SetupAction::End ? focus.Query(FocusQuery::LastActive) : nullptr;
  if (!GiveFocus(last)) return false;
  OfferEndAround(last);
  return true;
}

// ---- Notices from the children

void CPageContainer::OnNotify(Notice notice) {
  CViewNode* node = GetNode();
  if (!node->GetParent()) return;
  if (mode_ == NavigationMode::PassEverythingOn) return node->NotifyOwnerAncestor(notice);

  if (const std::optional<Direction> direction = DirectionOf(KeyOf(notice))) return OnArrow(notice, *direction);
  if (notice == Notice::NextField) {
    return IsPlainRow() ? MoveFocusAround(Direction::Forward) : node->NotifyOwnerAncestor(notice);
  }
  if (notice == Notice::FocusEntered) return IsPlainRow() ? RecordFocusPath() : RecordFocusAndHighlight();
  // A notice that matches none of these tests stops here and does not reach the ancestors.
  if (notice == Notice::Repaint) {
    node->Invalidate();
    node->NotifyOwnerAncestor(notice);
  }
}

void CPageContainer::OnArrow(Notice notice, Direction direction) {
  CViewNode* node = GetNode();
  // Unnamed modes count as rows too. In a row Up and Down never move the focus: they go out if
  // PassesOn allows it and are dropped otherwise.
  const bool isRow = mode_ != NavigationMode::Wrap && mode_ != NavigationMode::Nested;
  if (isRow && IsVerticalMove(notice)) {
    if (PassesOn(notice)) node->NotifyOwnerAncestor(notice);
    return;
  }
  if (Wraps()) return MoveFocusAround(direction);
  // On a Nested page below the top level, Forward from the last child finds nothing beyond and
  // goes to the enclosing owner; a ClosedRow drops it.
  if (GiveFocus(FindFocusableBeyond(node, node->GetCurrentChild(), direction))) return;
  if (mode_ != NavigationMode::ClosedRow) node->NotifyOwnerAncestor(notice);
}

bool CPageContainer::PassesOn(Notice verticalMove) const {
  // MoveUp therefore leaves in modes 4 and 5, MoveDown in 3 and 5.
  const auto alone = verticalMove == Notice::MoveUp ? NavigationMode::RowPassingUp : NavigationMode::RowPassingDown;
  return mode_ == alone || mode_ == NavigationMode::RowPassingUpDown;
}

// Modes without a name count as Row.
bool CPageContainer::IsPlainRow() const {
  return mode_ == NavigationMode::Row || mode_ > NavigationMode::PassEverythingOn;
}

bool CPageContainer::Wraps() const {
  // For Nested and ClosedRow the answer depends on where the page sits, for the others on the mode
  // alone.
  if (mode_ != NavigationMode::Nested && mode_ != NavigationMode::ClosedRow) return !IsPlainRow();
  return GetNode()->GetOwnedAncestor() == CRootWindow::Instance().GetTopNode();
}

void CPageContainer::MoveFocusAround(Direction direction) {
  GiveFocus(FindFocusableAround(GetNode(), GetNode()->GetCurrentChild(), direction));
}

void CPageContainer::RecordFocusAndHighlight() {
  RecordFocusPath();
  GetNode()->UpdateHighlightPath();
}

// ---- Sliding and fading

void CPageContainer::StartSlideIn() {
  // Taken once: read again during a slide, it would be a point on the way, and the page would come
  // to rest there.
  if (!restingPosition_) restingPosition_ = PositionOf(GetNode());
  if (fadeOut_) GetNode()->SetVisible(true);
  // Puts the page at its starting point, or at full alpha for a fade, before the animator runs.
  OnAnimationStep(0);
  GetAnimator().Start();
  SetPageSlideIdle(false);
}

void CPageContainer::StopSlide() {
  // Nothing may have slid yet, and OnAnimationEnd needs a resting position.
  if (!GetAnimator().IsRunning()) return;
  GetAnimator().Stop();
  OnAnimationEnd();
}

void CPageContainer::OnAnimationStep(double t) {
  CViewNode* node = GetNode();
  if (fadeOut_) return node->SetAlpha(static_cast<uint8_t>(Interpolate(kOpaqueAlpha, 0, t)));
  const Point rest = *restingPosition_;
  // With a resting x of 100 and a width of 800, x runs from 900 down to 100.
  MoveTo(node, {Interpolate(rest.x + node->GetWidth(), rest.x, t), rest.y});
}

void CPageContainer::OnAnimationEnd() {
  if (fadeOut_) {
    // Hidden before the alpha is restored, so that the faded page does not flash up again.
    // Clearing fadeOut_ then makes the next run a slide.
    GetNode()->SetVisible(false);
    GetNode()->SetAlpha(kOpaqueAlpha);
    fadeOut_ = false;
  }
  MoveTo(GetNode(), *restingPosition_);
  SetPageSlideIdle(true);
}

void ResetPageContainerState() { gPageSlideIdle = true; }

const StateReset kStateReset{StateLayer::Gui, StateLife::Visit, ResetPageContainerState, [] { return gPageSlideIdle; }};

}  // namespace orvo
