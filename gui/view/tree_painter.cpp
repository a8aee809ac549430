// Paints nodes back to front: a node's background, its image, what its owner drew, then its children.
#include "gui/view/tree_painter.h"

#include <algorithm>

#include "gui/canvas/blend.h"
#include "gui/canvas/box_blur.h"
#include "gui/view/compositor.h"
#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

uint8_t Fade(uint8_t alpha, uint8_t factor) { return static_cast<uint8_t>(alpha * factor / kOpaqueAlpha); }

}  // namespace

TreePainter::TreePainter(Bitmap& target, KeptBackdrop* backdrop)
    : target_(target), canvas_(target), backdrop_(backdrop), screen_(CScreenCompositor::Instance().GetScreenRect()) {}

void TreePainter::PaintArea(CViewNode* root, const Rect& area) {
  CanvasSaver saver(canvas_);
  area_ = area.Intersection(target_.Bounds());
  canvas_.ClipRect(area_);
  const CViewNode* cover = FindCover(root, area_);
  plain_.reset();
  untouched_ = true;
  if (const CViewNode* keeper = BackdropStart(root, cover)) {
    CopyBackdrop();
    cover = keeper;
  } else if (!cover) {
    plain_ = Premultiply(kOpaqueBlack);
  }
  PaintNode(root, area_, kOpaqueAlpha, cover);
  WritePlainColor();
}

// Most areas start with a plain colour, and a background over all of them is often a tint: the colour that they make
// together is worked out once, and written once, where blending it pixel by pixel costs an emulator dearly.
void TreePainter::PaintBackground(const Rect& bounds, Color color, const Rect& area) {
  const Pixel pixel = Premultiply(color);
  const bool whole = area == area_ && bounds.Contains(area_);
  if (whole && plain_) {
    plain_ = BlendPixel(pixel, *plain_);
  } else if (whole && untouched_ && AlphaOf(pixel) == kOpaqueAlpha) {
    plain_ = pixel;
  } else {
    WritePlainColor();
    canvas_.DrawRect(bounds, Paint::Fill(color));
  }
}

void TreePainter::WritePlainColor() {
  untouched_ = false;
  if (!plain_) return;
  for (int y = area_.top; y < area_.bottom; ++y) FillRow(target_.Row(y) + area_.left, area_.Width(), *plain_);
  plain_.reset();
}

bool IsPaintedOver(const CViewNode* node, const CViewNode* keeper) {
  if (node->IsInside(keeper)) return true;
  if (keeper->IsInside(node)) return false;
  // Below the nearest common ancestor, the branch that comes later is painted later.
  const CViewNode* branch = keeper;
  while (branch->GetParent() && !node->IsInside(branch->GetParent())) branch = branch->GetParent();
  if (!branch->GetParent()) return false;  // in another tree
  const CViewNode* other = node;
  while (other->GetParent() != branch->GetParent()) other = other->GetParent();
  for (const CViewNode* later = branch->GetNextSibling(); later; later = later->GetNextSibling()) {
    if (later == other) return true;
  }
  return false;
}

bool TreePainter::IsPaintedStraight(const CViewNode* node) {
  const Rect bounds = node->GetBounds();
  if (!node->visible_ || node->rotation_ != 0) return false;
  for (const CViewNode* ancestor = node->parent_; ancestor; ancestor = ancestor->parent_) {
    if (!ancestor->visible_ || ancestor->rotation_ != 0 || ancestor->useLayer_) return false;
    if (ancestor->clip_ && !ancestor->GetBounds().Contains(bounds)) return false;
  }
  return true;
}

const CViewNode* TreePainter::BackdropStart(const CViewNode* root, const CViewNode* cover) const {
  if (!backdrop_ || !backdrop_->node || !backdrop_->bounds.Contains(area_)) return nullptr;
  const CViewNode* keeper = backdrop_->node;
  if (!keeper->keepBackdrop_ || !keeper->IsInside(root) || keeper->GetBounds() != backdrop_->bounds) return nullptr;
  // A cover over the keeper, or inside it, hides more of what lies beneath than the copy would.
  if (cover && IsPaintedOver(cover, keeper)) return nullptr;
  return IsPaintedStraight(keeper) ? keeper : nullptr;
}

void TreePainter::CopyBackdrop() {
  const Rect& bounds = backdrop_->bounds;
  for (int y = area_.top; y < area_.bottom; ++y) {
    const Pixel* row = backdrop_->pixels.Row(y - bounds.top) + (area_.left - bounds.left);
    std::copy_n(row, area_.Width(), target_.Row(y) + area_.left);
  }
  untouched_ = false;
}

// The target holds, in all of the node's area, what was painted before it: or the plain colour that it all has.
void TreePainter::KeepBackdrop(const CViewNode* node) {
  const Rect bounds = node->GetBounds();
  if (backdrop_->node != node || backdrop_->pixels.Width() != bounds.Width() ||
      backdrop_->pixels.Height() != bounds.Height()) {
    backdrop_->Drop();
    backdrop_->pixels = Bitmap::CreateUninitialized(bounds.Width(), bounds.Height());
    if (backdrop_->pixels.IsEmpty()) return;
  }
  for (int y = bounds.top; y < bounds.bottom; ++y) {
    Pixel* row = backdrop_->pixels.Row(y - bounds.top);
    if (plain_) {
      FillRow(row, bounds.Width(), *plain_);
    } else {
      std::copy_n(target_.Row(y) + bounds.left, bounds.Width(), row);
    }
  }
  backdrop_->node = node;
  backdrop_->bounds = bounds;
}

bool TreePainter::CachesEverything(const CViewNode* node) {
  return node->useColorMatrix_ || node->keepContent_ || node->opaque_ || node->scale_ != 1;
}

bool TreePainter::ShowsImageDirectly(const CViewNode* node) {
  const Bitmap* image = node->image_;
  return node->showImage_ && image && image->Width() == node->width_ && image->Height() == node->height_ &&
         !CachesEverything(node);
}

bool TreePainter::IsSolid(const CViewNode* node) {
  if (!node->drawable_ || CachesEverything(node)) return false;
  return AlphaOf(node->backgroundColor_) == kOpaqueAlpha ||
         (node->showImage_ && node->image_ && node->image_->IsOpaque() &&
          PictureArea(node->GetBounds(), *node->image_) == node->GetBounds());
}

CViewNode* TreePainter::FindCover(CViewNode* node, const Rect& area) {
  if (!node->visible_ || !node->GetBounds().Contains(area)) return nullptr;
  if (node->alpha_ != kOpaqueAlpha || node->rotation_ != 0 || node->useLayer_) return nullptr;
  for (CViewNode* child = node->last_; child; child = child->previous_) {
    if (CViewNode* cover = FindCover(child, area)) return cover;
  }
  return IsSolid(node) ? node : nullptr;
}

void TreePainter::PaintNode(CViewNode* node, Rect area, uint8_t parentAlpha, const CViewNode* cover) {
  if (!node->visible_) return;
  if (node->blurBackdrop_ && !cover) {
    WritePlainColor();
    BlurScreenBitmap(target_);
  }
  const Rect bounds = node->GetBounds();
  const uint8_t alpha = Fade(parentAlpha, node->alpha_);
  if (alpha == 0 || !bounds.Intersects(screen_)) return;  // off the screen

  if (node->rotation_ == 0) {
    if (!node->clip_ || bounds.Contains(area)) return PaintSubtree(node, area, alpha, cover);
    if (!bounds.Intersects(area)) return;
  }

  CanvasSaver saver(canvas_);
  if (node->clip_) {
    area = area.Intersection(bounds);
    canvas_.ClipRect(bounds);
  }
  if (node->rotation_ != 0 && !area.IsEmpty()) {
    WritePlainColor();
    const auto degrees = static_cast<float>(node->rotation_);
    canvas_.Rotate(degrees, node->AbsolutePivot());
    area = Transform::Rotation(-degrees, node->AbsolutePivot()).Map(area).Enclosing().Grown(1);
  }
  PaintSubtree(node, area, alpha, cover);
}

void TreePainter::PaintSubtree(CViewNode* node, const Rect& area, uint8_t alpha, const CViewNode* cover) {
  if (node->keepBackdrop_ && backdrop_ && !cover && (plain_ || !untouched_) && area.Contains(node->GetBounds()) &&
      IsPaintedStraight(node)) {
    KeepBackdrop(node);
  }
  if (node->useLayer_ && layerRoot_ != node) {
    if (!node->layer_) RenderLayer(node);
    WritePlainColor();
    return canvas_.DrawBitmap(*node->layer_, node->absolute_.x, node->absolute_.y, {.alpha = alpha});
  }

  CViewNode* child = node->first_;
  if (cover && cover != node) {
    while (!cover->IsInside(child)) child = child->next_;
    PaintNode(child, area, alpha, cover);
    child = child->next_;
  } else if (node->drawable_ && node->GetBounds().Intersects(area)) {
    PaintContent(node, area, alpha);
  }
  for (; child; child = child->next_) PaintNode(child, area, alpha, nullptr);
}

void TreePainter::PaintContent(CViewNode* node, const Rect& area, uint8_t alpha) {
  const Rect bounds = node->GetBounds();
  const Color background = node->backgroundColor_;
  if (background != 0 && !CachesEverything(node)) {
    PaintBackground(bounds, WithAlpha(background, Fade(AlphaOf(background), alpha)), area);
  }
  if (ShowsImageDirectly(node)) {
    WritePlainColor();
    canvas_.DrawBitmap(*node->image_, bounds.left, bounds.top, {.alpha = alpha});
  }

  if (std::exchange(node->contentDirty_, false)) UpdateCache(node);
  const Rect& used = node->cache_.UsedBounds();
  if (used.IsEmpty()) return;
  WritePlainColor();
  const BitmapPaint paint{alpha, node->useColorMatrix_ ? node->colorMatrix_.get() : nullptr};
  canvas_.DrawBitmap(node->cache_.GetBitmap(), used, used.Moved(bounds.left, bounds.top), paint);
}

void TreePainter::UpdateCache(CViewNode* node) {
  // Of a cache that holds nothing, or that memory refused, there is no part to keep.
  const Rect area =
      node->cache_.GetBitmap().IsEmpty() ? Rect::At(0, 0, node->width_, node->height_) : node->StaleArea();
  node->staleAreas_.clear();
  if (!node->keepContent_) node->cache_.Erase(area);
  node->cache_.Redraw(node->width_, node->height_, area, [node](Canvas& canvas) {
    if (!node->keepContent_) canvas.AssumeBlank();
    if (node->scale_ != 1) canvas.Scale(node->scale_, node->scale_);
    if (CachesEverything(node)) canvas.DrawColor(node->backgroundColor_);
    if (node->showImage_ && node->image_ && !ShowsImageDirectly(node)) {
      canvas.DrawBitmap(*node->image_, PictureArea(Rect::At(0, 0, node->width_, node->height_), *node->image_));
    }
    if (node->owner_) node->owner_->OnDraw(canvas);
  });
  node->cache_.GetBitmap().SetOpaque(node->opaque_);
}

void TreePainter::RenderLayer(CViewNode* node) {
  auto layer = std::make_unique<Bitmap>(Bitmap::Create(node->width_, node->height_));
  TreePainter painter(*layer);
  painter.layerRoot_ = node;
  painter.canvas_.Translate(static_cast<float>(-node->absolute_.x), static_cast<float>(-node->absolute_.y));
  painter.PaintSubtree(node, node->GetBounds(), kOpaqueAlpha, nullptr);
  node->layer_ = std::move(layer);
}

}  // namespace orvo
