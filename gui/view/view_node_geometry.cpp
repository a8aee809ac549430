// View nodes: position, size, alignment, layout and hit testing.
#include "gui/view/compositor.h"
#include "gui/view/view_node.h"

namespace orvo {
namespace {

// Layouts settle in two or three rounds. One that keeps changing its mind must not hang setup.
constexpr int kMaxArrangeRounds = 8;

int AlignedPosition(Alignment alignment, int margin, int size, int parentSize) {
  if (alignment == Alignment::Center) return (parentSize - size) / 2;
  return alignment == Alignment::End ? parentSize - margin - size : margin;
}

// How far a span must move to lie inside another; its start counts most.
int DistanceIntoView(int start, int end, int viewStart, int viewEnd) {
  if (start < viewStart) return viewStart - start;
  return end > viewEnd ? viewEnd - end : 0;
}

}  // namespace

void CViewNode::SetX(int x) { Move(x_, x, NodeChange::X, &CElement::OnXChanged); }
void CViewNode::SetY(int y) { Move(y_, y, NodeChange::Y, &CElement::OnYChanged); }
void CViewNode::SetWidth(int width) { Resize(width_, width, NodeChange::Width, &CElement::OnWidthChanged); }
void CViewNode::SetHeight(int height) { Resize(height_, height, NodeChange::Height, &CElement::OnHeightChanged); }

void CViewNode::SetPosition(int x, int y) {
  SetX(x);
  SetY(y);
}

void CViewNode::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void CViewNode::Move(int& coordinate, int value, NodeChange change, void (CElement::*onChanged)()) {
  const bool changed = coordinate != value;
  if (changed) {
    InvalidateRect();
    coordinate = value;
    UpdateAbsolutePosition();
    InvalidateRect();
  }
  AnnounceGeometry(changed, change, onChanged);
}

void CViewNode::Resize(int& length, int value, NodeChange change, void (CElement::*onChanged)()) {
  const bool changed = length != value;
  if (changed) {
    InvalidateRect();
    length = value;
    DropOwnCaches();
    InvalidateRect();
  }
  Arrange();
  if (parent_) parent_->Relayout();
  ApplyAlignment();
  NotifyListeners(NodeChange::Content);
  AnnounceGeometry(changed, change, onChanged);
  if (scrollIntoViewOnResize_) ScrollIntoView();
}

void CViewNode::AnnounceGeometry(bool changed, NodeChange change, void (CElement::*onChanged)()) {
  NotifyListeners(change);
  if (owner_) (owner_.get()->*onChanged)();
  if (changed && parent_) parent_->OnChildGeometryChanged(!noParentRelayout_);
}

void CViewNode::UpdateAbsolutePosition() {
  absolute_ = origin_ ? Point{origin_->absolute_.x + x_, origin_->absolute_.y + y_} : Point{x_, y_};
  if (!cache_.GetBitmap().IsEmpty() && !keepContent_ && IsCulled()) DropOwnCaches();
  for (CViewNode* child : Children()) child->UpdateAbsolutePosition();
}

void CViewNode::AdoptOrigin(CViewNode* origin) {
  origin_ = origin;
  if (origin && origin != parent_) origin->servesAsOrigin_ = true;
  UpdateAbsolutePosition();
}

void CViewNode::SetOrigin(CViewNode* origin) {
  InvalidateRect();
  AdoptOrigin(IsLive(origin) ? origin : nullptr);
  InvalidateRect();
  SetPosition(x_, y_);
}

void CViewNode::SetHorizontalAlignment(Alignment alignment) {
  horizontalAlignment_ = alignment;
  ApplyAlignment();
}

void CViewNode::SetVerticalAlignment(Alignment alignment) {
  verticalAlignment_ = alignment;
  ApplyAlignment();
}

void CViewNode::ApplyAlignment() {
  if (parent_ && horizontalAlignment_ < Alignment::None) {
    SetX(AlignedPosition(horizontalAlignment_, margin_.x, width_, parent_->width_));
  }
  if (parent_ && verticalAlignment_ < Alignment::None) {
    SetY(AlignedPosition(verticalAlignment_, margin_.y, height_, parent_->height_));
  }
  // No size changes here, so the children's children stay where they are.
  for (CViewNode* child : Children()) {
    if (child->horizontalAlignment_ < Alignment::None || child->verticalAlignment_ < Alignment::None) {
      child->ApplyAlignment();
    }
  }
}

void CViewNode::OnChildGeometryChanged(bool relayout) {
  if (arranging_) {
    resizeAfterArrange_ = true;
  } else {
    SizeToChildren();
  }
  if (relayout) Relayout();
}

void CViewNode::SizeToChildren() {
  if (!autoSize_ && !autoWidth_ && !autoHeight_) return;
  int right = 0, bottom = 0;
  for (const CViewNode* child : Children()) {
    if (!child->visible_) continue;
    right = std::max(right, child->x_ + child->width_);
    bottom = std::max(bottom, child->y_ + child->height_);
  }
  if ((autoSize_ || autoWidth_) && right + sizePadding_ != width_) SetWidth(right + sizePadding_);
  if ((autoSize_ || autoHeight_) && bottom != height_) SetHeight(bottom);
}

// Each child that the layout moves asks for another arrangement. Answering at once would recurse as deep as the list
// is long, so the requests are collected and answered by one more round.
void CViewNode::Arrange() {
  if (!layout_) return;
  arrangeAgain_ = true;
  if (std::exchange(arranging_, true)) return;
  for (int round = 0; round < kMaxArrangeRounds && std::exchange(arrangeAgain_, false); ++round) {
    layout_->Arrange(this);
    if (std::exchange(resizeAfterArrange_, false)) SizeToChildren();
  }
  arranging_ = false;
}

void CViewNode::ArrangeOnceAfter(const std::function<void()>& changes) {
  const bool outer = std::exchange(arranging_, true);  // Requests meanwhile are only noted.
  changes();
  arranging_ = outer;
  if (outer) return;
  if (std::exchange(resizeAfterArrange_, false)) SizeToChildren();
  if (std::exchange(arrangeAgain_, false)) Relayout();
}

void CViewNode::Relayout() {
  Arrange();
  NotifyListeners(NodeChange::Relaid);
}

void CViewNode::SetVisible(bool visible) {
  if (visible != visible_) {
    Recompose(visible_, visible);
    if (!visible) DropCaches();
  }
  NotifyListeners(NodeChange::Content);
  Arrange();
  if (parent_) parent_->Relayout();
}

bool CViewNode::IsOnScreen() const { return GetBounds().Intersects(CScreenCompositor::Instance().GetScreenRect()); }

CViewNode* CViewNode::GetClippingAncestor() const {
  CViewNode* ancestor = parent_;
  while (ancestor && !ancestor->clip_) ancestor = ancestor->parent_;
  return ancestor ? ancestor : CScreenCompositor::Instance().GetScreenNode();
}

void CViewNode::ScrollIntoView() {
  const CViewNode* clipping = GetClippingAncestor();
  if (!clipping) return;
  const Rect own = GetBounds(), view = clipping->GetBounds();
  if (!own.IsEmpty() && view.Contains(own)) return;
  SetPosition(x_ + DistanceIntoView(own.left, own.right, view.left, view.right),
              y_ + DistanceIntoView(own.top, own.bottom, view.top, view.bottom));
}

CViewNode* CViewNode::HitTest(int x, int y, bool acceptingOnly) {
  if (!visible_) return nullptr;
  const bool inside = ContainsPoint(x, y);
  if (clip_ && !inside) return nullptr;
  for (CViewNode* child = last_; child; child = child->previous_) {
    CViewNode* hit = child->HitTest(x, y, acceptingOnly);
    if (hit && (!acceptingOnly || hit->acceptsPointer_)) return hit;
  }
  return inside ? this : nullptr;
}

}  // namespace orvo
