// The scroll view. Its thumb is a node of its own, so that scrolling redraws nothing.
#include "gui/containers/scroll_view.h"

#include "gui/containers/focus_search.h"
#include "gui/input/input_manager.h"

namespace orvo {
namespace {

// Keeps the content within the viewport and the thumb in step with it. Size changes of the view or
// its content lead to UpdateBounds, which sets the range of fling_, clamps the content and places
// the thumb; a vertical move of the content places the thumb alone. Presses and releases go to
// fling_, whose target is the content.
constexpr int kThumbInset = 10;  // from the right edge to the thumb's left one
constexpr int kThumbWidth = 3;
constexpr int kVanishedThumbLength = 10;

// The product is formed in 64 bits, since two lengths multiplied may overflow an int. `whole` must
// not be 0; PlaceThumb calls this only once total exceeds a positive viewport.
int Share(int part, int whole, int of) { return static_cast<int>(int64_t{part} * of / whole); }

}  // namespace

CScrollView::CScrollView(CViewNode* parent, Axis axis)
    : CElement(parent),
      content_(GetNode()->AddNode()),
      thumb_(GetNode()->AddNode()),
      fling_(axis),
      hasBar_(axis == Axis::Y) {
  GetNode()->SetClip(true);
  GetNode()->SetAcceptsPointer(true);
  thumb_->SetBackgroundColor(kOpaqueWhite);
  thumb_->SetAcceptsPointer(true);
  thumb_->SetVisible(false);
  fling_.Target().node = content_;
  content_->AddListener(NodeChange::Size, [this] { UpdateBounds(); });
  content_->AddListener(NodeChange::Y, [this] { PlaceThumb(); });
}

// Content that has shrunk is pulled back into view.
void CScrollView::UpdateBounds() {
  GestureTarget& target = fling_.Target();
  target.x = {std::min(GetNode()->GetWidth() - content_->GetWidth(), 0), 0};
  // Content of 1200 in a view of 300 may lie from -900 to 0; content that fits is held at 0.
  target.y = {std::min(GetNode()->GetHeight() - content_->GetHeight(), 0), 0};
  MoveTo(content_, {target.x.Clamp(content_->GetX()), target.y.Clamp(content_->GetY())});
  // Needed even if the content has not moved, because its new size changes the thumb's length.
  PlaceThumb();
}

void CScrollView::PlaceThumb() {
  const int viewport = GetNode()->GetHeight();
  const int total = content_->GetHeight();
  const bool shown = hasBar_ && viewport > 0 && total > viewport;
  if (thumb_->IsVisible() != shown) thumb_->SetVisible(shown);
  if (!shown) return;

  // A view of 300 over 1200 gives 300 - 225 = 75. Scrolled to the end, at -900, the top is 225 and
  // the thumb touches the bottom.
  const int proportional = viewport - Share(total - viewport, total, viewport);
  const int length = proportional != 0 ? proportional : kVanishedThumbLength;
  const int top = std::min(Share(-content_->GetY(), total, viewport), viewport - length);
  ResizeAlong(thumb_, Axis::X, kThumbWidth);
  ResizeAlong(thumb_, Axis::Y, length);
  MoveTo(thumb_, {GetNode()->GetWidth() - kThumbInset, top});
}

// The event's own position may be relative to the row that passed it on.
bool CScrollView::IsPointerOnThumb() const {
  const Point pointer = CInputManager::Instance().PointerPosition();
  const Rect thumb = thumb_->GetBounds();
  return thumb_->IsVisible() && thumb.Union(thumb.Moved(1, 1)).Contains(pointer.x, pointer.y);
}

void CScrollView::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  // For 1200 in a view of 300 the factor on the thumb is -4: its travel of 225 matches 900 of
  // content, in the opposite direction. The height is not 0 here, since PlaceThumb hides the thumb
  // of an empty view.
  fling_.OnPress(IsPointerOnThumb() ? -static_cast<double>(content_->GetHeight()) / GetNode()->GetHeight() : 1);
}

void CScrollView::OnPointerUp(const PointerEvent& event) {
  // A release whose press went elsewhere does not reach fling_, but the base class still gets it.
  if (pressed_) fling_.OnRelease();
  pressed_ = false;
  CElement::OnPointerUp(event);
}

void CScrollView::OnNotify(Notice notice) {
  const bool passedOn = KeyOf(notice) != SetupAction::None || notice == Notice::Relink ||
                        notice == Notice::ShowFocusedItem || notice == Notice::FocusEntered ||
                        notice == Notice::FocusLeft;
  if (passedOn) GetNode()->NotifyOwnerAncestor(notice);
}

}  // namespace orvo
