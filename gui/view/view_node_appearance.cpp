// View nodes: how they look, and what must be drawn or composed again when that changes.
#include "gui/images/image_cache.h"
#include "gui/view/compositor.h"
#include "gui/view/view_node.h"

namespace orvo {

void CViewNode::SetBackgroundColor(Color color) {
  SetDrawable(true);
  Redraw(backgroundColor_, color);
}

void CViewNode::SetTextColor(Color color) {
  SetDrawable(true);
  Redraw(textColor_, color);
}

void CViewNode::SetDrawFlag(bool& flag, bool on) {
  if (on) SetDrawable(true);
  Redraw(flag, on);
}

void CViewNode::SetDrawable(bool drawable) {
  if (std::exchange(drawable_, drawable) == drawable) return;
  Invalidate();
  if (!drawable) InvalidateRect();
}

void CViewNode::SetShowImage(bool show) { SetDrawFlag(showImage_, show); }

void CViewNode::SetImage(const ImageRef& image) { Redraw(image_, &ResolveImage(image)); }

void CViewNode::ShowImage(const ImageRef& image) {
  SetShowImage(true);
  SetImage(image);
}

void CViewNode::SetImageByPath(const char* path) { Redraw(image_, &GetImageByPath(path)); }

void CViewNode::SetImageFromPixels(std::span<const uint8_t> pixels, const EFI_GUID& name) {
  image_ = &GetImageFromPixels(pixels, width_, height_, name);
  Invalidate();
}

void CViewNode::SetScale(float scale) { Redraw(scale_, scale); }

void CViewNode::SetColorMatrix(const ColorMatrix& matrix) {
  colorMatrix_ = std::make_unique<ColorMatrix>(matrix);
  Invalidate();
}

void CViewNode::SetUseColorMatrix(bool use) { Redraw(useColorMatrix_, use); }

void CViewNode::SetShadow(bool on) {
  Redraw(shadow_, on);
  InvalidateRect();
}

void CViewNode::SetShadowSize(int size) { Recompose(shadowSize_, size); }
void CViewNode::SetAlpha(uint8_t alpha) { Recompose(alpha_, alpha); }
void CViewNode::SetClip(bool clip) { Recompose(clip_, clip); }
void CViewNode::SetRotation(int degrees) { Recompose(rotation_, degrees); }
void CViewNode::SetPivotX(int x) { Recompose(pivot_.x, x); }
void CViewNode::SetPivotY(int y) { Recompose(pivot_.y, y); }

void CViewNode::SetUseLayer(bool use) {
  layer_.reset();
  Recompose(useLayer_, use);
}

void CViewNode::SetKeepBackdrop(bool keep) {
  keepBackdrop_ = keep;
  if (!keep) CScreenCompositor::Instance().ForgetBackdropOf(this);
}

void CViewNode::SetBlurBackdrop(bool blur) {
  if (removed_ || std::exchange(blurBackdrop_, blur) == blur) return;
  CScreenCompositor::Instance().CountBlurredBackdrops(blur ? 1 : -1);
}

uint8_t CViewNode::GetEffectiveAlpha() const {
  return parent_ ? static_cast<uint8_t>(parent_->GetEffectiveAlpha() * alpha_ / kOpaqueAlpha) : alpha_;
}

std::span<Pixel> CViewNode::GetPixels() {
  SetDrawable(true);
  return cache_.GetPixels(width_, height_);
}

void CViewNode::Invalidate() {
  staleAreas_.clear();
  contentDirty_ = renderPending_ = true;
  NotifyListeners(NodeChange::Content);
  RequestRender();
}

void CViewNode::InvalidateArea(const Rect& area) {
  // Beyond these the dirty list of the screen would fill up.
  constexpr size_t kMostStaleAreas = 16;
  const Rect stale = area.Intersection(Rect::At(0, 0, width_, height_));
  if (stale.IsEmpty()) return;
  // A dirty cache without stale areas is stale all over.
  if (!contentDirty_ || !staleAreas_.empty()) {
    if (staleAreas_.size() == kMostStaleAreas) staleAreas_.assign(1, StaleArea());
    staleAreas_.push_back(stale);
  }
  contentDirty_ = renderPending_ = true;
  NotifyListeners(NodeChange::Content);
  RequestRender();
}

Rect CViewNode::StaleArea() const {
  Rect stale;
  for (const Rect& area : staleAreas_) stale = stale.Union(area);
  return stale.IsEmpty() ? Rect::At(0, 0, width_, height_) : stale;
}

void CViewNode::RequestRender() {
  for (CViewNode* node = this; node && !node->renderBelow_; node = node->parent_) node->renderBelow_ = true;
  CScreenCompositor::Instance().RequestRender();
}

void CViewNode::RenderCache() {
  if (!std::exchange(renderBelow_, false)) return;
  if (std::exchange(renderPending_, false) && drawable_) {
    DropLayersUp();
    CScreenCompositor& compositor = CScreenCompositor::Instance();
    if (compositor.NeedsDirtyRect(this) && (!contentDirty_ || staleAreas_.empty())) {
      compositor.AddDirtyRect(this, Turned(GetBounds()));
    } else if (compositor.NeedsDirtyRect(this)) {
      for (const Rect& area : staleAreas_) compositor.AddDirtyRect(this, Turned(area.Moved(absolute_.x, absolute_.y)));
    }
  }
  for (CViewNode* child : Children()) child->RenderCache();
}

void CViewNode::InvalidateRect() {
  if (parent_) parent_->DropLayersUp();
  CScreenCompositor& compositor = CScreenCompositor::Instance();
  if (compositor.NeedsDirtyRect(this)) compositor.AddDirtyRect(this, PaintedExtent());
}

void CViewNode::DropLayersUp() {
  for (CViewNode* node = this; node; node = node->parent_) {
    if (node->useLayer_) node->layer_.reset();
  }
}

void CViewNode::DropOwnCaches() {
  cache_.Drop();
  layer_.reset();
  contentDirty_ = true;
  staleAreas_.clear();
}

void CViewNode::DropCaches() {
  DropOwnCaches();
  for (CViewNode* child : Children()) {
    if (child->visible_) child->DropCaches();  // the hidden ones have none
  }
}

bool CViewNode::IsCulled() const {
  const CScreenCompositor& compositor = CScreenCompositor::Instance();
  if (!compositor.GetScreenNode()) return false;
  return !visible_ || !GetBounds().Intersects(compositor.GetScreenRect().Grown(1));
}

PointF CViewNode::AbsolutePivot() const {
  return {static_cast<float>(absolute_.x + pivot_.x), static_cast<float>(absolute_.y + pivot_.y)};
}

Rect CViewNode::Turned(const Rect& area) const {
  if (rotation_ == 0 || area.IsEmpty()) return area;
  // Sampling softens the edges of a turned picture beyond its outline.
  constexpr int kSoftEdge = 2;
  const Transform turn = Transform::Rotation(static_cast<float>(rotation_), AbsolutePivot());
  return area.Union(turn.Map(area).Enclosing().Grown(kSoftEdge));
}

Rect CViewNode::PaintedExtent() const {
  if (!visible_ || !IsOnScreen()) return {};
  Rect extent = GetBounds().Grown(shadow_ ? shadowSize_ : 0);
  if (!clip_) {
    for (const CViewNode* child : Children()) extent = extent.Union(child->PaintedExtent());
  }
  return Turned(extent);
}

}  // namespace orvo
