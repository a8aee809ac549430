// Moves the focus row by row and page by page, and scrolls past the last focusable row to the list's end.
#include "gui/containers/vertical_list_container.h"

#include "gui/input/focus_manager.h"

namespace orvo {

CVerticalListContainer::CVerticalListContainer(CViewNode* parent)
    : CScrollingContainer(parent, Axis::Y), layout_(GetListContent()->SetLayout<VerticalListLayout>()) {
  SetClassInfo(kClassInfo);
  GetListContent()->SetAutoHeight(true);
  // Showing or hiding a row lays the content out, but does not resize it.
  GetListContent()->AddListener(NodeChange::Relaid, [this] { GetListContent()->SizeToChildren(); });
}

void CVerticalListContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  layout_->gaps = ListGaps::Scaled(GetStyle().layout, Axis::Y);
  SetScrolling(Axis::Y, layout_->gaps.spacing);
  GetListContent()->Arrange();
}

void CVerticalListContainer::OnWidthChanged() {
  CScrollingContainer::OnWidthChanged();
  GetListContent()->SetWidth(GetContentNode()->GetWidth());
}

bool CVerticalListContainer::OnKey(SetupAction action) {
  if (action == SetupAction::Up || action == SetupAction::Down) {
    Step(*DirectionOf(action));
  } else if (action == SetupAction::PageUp || action == SetupAction::PageDown) {
    TurnPage(action == SetupAction::PageUp ? Direction::Backward : Direction::Forward);
  } else if (action == SetupAction::Home || action == SetupAction::End) {
    GiveFocus(ScrollToEnd(action == SetupAction::Home ? Direction::Backward : Direction::Forward));
  } else if (action == kShowLastRow) {
    PassFocusThrough(ScrollToEnd(Direction::Forward));
  } else {
    return false;
  }
  return true;
}

void CVerticalListContainer::OnNotify(Notice notice) {
  if (IsVerticalMove(notice)) {
    OnKey(KeyOf(notice));
  } else if (notice == Notice::Relink) {
    RelinkSiblings(GetNode());
  } else if (notice == Notice::ShowFocusedItem) {
    Reveal(CFocusManager::Instance().GetFocusedNode(), Motion::AtOnce);
  } else {
    CScrollingContainer::OnNotify(notice);
  }
}

// Past the last row that takes the focus, the list scrolls on to its end.
void CVerticalListContainer::Step(Direction direction) {
  if (!GetNode()->GetCurrentChild()) return;
  if (!RevealAndFocus(FindNeighbour(direction))) GiveFocus(ScrollToEnd(direction));
}

// Returns the control nearest to that end.
CViewNode* CVerticalListContainer::ScrollToEnd(Direction direction) {
  const bool toTop = direction == Direction::Backward;
  const CViewNode* outermost = nullptr;
  for (const CViewNode* row : layout_->Items()) {
    if (row->IsVisible() && !(toTop && outermost)) outermost = row;
  }
  if (outermost) ScrollTo(outermost, toTop ? ScrollEdge::Start : ScrollEdge::End);
  return FindFocusableFromEnd(GetListContent(), toTop ? Direction::Forward : Direction::Backward);
}

// A row that an edge of the list cuts through is shown whole on the next page.
void CVerticalListContainer::TurnPage(Direction direction) {
  FinishScrolling();
  const Rect list = GetNode()->GetBounds();
  const Rect content = GetListContent()->GetBounds();
  const bool up = direction == Direction::Backward;

  int page = list.Height();
  if (const CViewNode* cut = RowAcross(up ? list.top : list.bottom)) {
    const int rest = up ? list.bottom - EndOf(cut, Axis::Y) : StartOf(cut, Axis::Y) - list.top;
    if (rest > 0) page = rest;
  }
  const int distance = std::min(page, up ? list.top - content.top : content.bottom - list.bottom);
  if (distance <= 0) return;
  ScrollContentTo(Axis::Y, GetListContent()->GetY() + (up ? distance : -distance));
  FocusFirstRowInView();
}

const CViewNode* CVerticalListContainer::RowAcross(int screenY) const {
  for (const CViewNode* row : layout_->Items()) {
    if (row->IsVisible() && StartOf(row, Axis::Y) < screenY && EndOf(row, Axis::Y) > screenY) return row;
  }
  return nullptr;
}

void CVerticalListContainer::FocusFirstRowInView() {
  const Rect list = GetNode()->GetBounds();
  CViewNode* control = FindFocusableFromEnd(GetListContent(), Direction::Forward);
  while (control && control->GetAbsoluteY() < list.top) {
    control = FindFocusableBeyond(GetListContent(), control, Direction::Forward);
  }
  if (control && control->GetAbsoluteY() < list.bottom) GiveFocus(control);
}

}  // namespace orvo
