// Collects the areas that changed, and paints and sends them once in a pass.
#include "gui/view/compositor.h"

#include "base/state_reset.h"
#include "gui/input/input_manager.h"
#include "gui/view/screen_surface.h"
#include "gui/view/tree_painter.h"

namespace orvo {

CScreenCompositor::CScreenCompositor() {
  CInputManager::Instance().AddRequestHandler(this, RequestKind::Render);
  CInputManager::Instance().AddRequestHandler(this, RequestKind::Paint);
}

namespace {
CScreenCompositor* gScreenCompositor = nullptr;
}  // namespace

CScreenCompositor& CScreenCompositor::Instance() {
  if (!gScreenCompositor) gScreenCompositor = new CScreenCompositor;
  return *gScreenCompositor;
}

void CScreenCompositor::DestroyInstance() { delete std::exchange(gScreenCompositor, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CScreenCompositor::DestroyInstance,
                             [] { return gScreenCompositor == nullptr; }};

bool CScreenCompositor::Attach(CViewNode* screenNode) {
  Detach();
  // Not cleared: the first paint is of the whole screen, and painting an area replaces each of its pixels.
  screen_ = Bitmap::CreateUninitialized(screenNode->GetWidth(), screenNode->GetHeight());
  if (screen_.IsEmpty()) return false;
  screenNode_ = screenNode;
  screenRect_ = screen_.Bounds();
  AddDirtyRect(screenRect_);
  return true;
}

void CScreenCompositor::Detach() {
  backdrop_.Drop();
  screenNode_ = defaultKeyTarget_ = nullptr;
  screenRect_ = {};
  screen_ = {};
  dirty_.clear();
}

void CScreenCompositor::SetDefaultKeyTarget(CViewNode* node) { defaultKeyTarget_ = IsLive(node) ? node : nullptr; }

void CScreenCompositor::ForgetRemovedNodes() {
  SetDefaultKeyTarget(defaultKeyTarget_);
  if (backdrop_.node && backdrop_.node->IsRemoved()) backdrop_.Drop();
  if (screenNode_ && screenNode_->IsRemoved()) Detach();
}

void CScreenCompositor::CountBlurredBackdrops(int change) {
  blurredBackdrops_ += change;
  AddDirtyRect(screenRect_);
}

void CScreenCompositor::ForgetBackdropOf(const CViewNode* node) {
  if (backdrop_.node == node) backdrop_.Drop();
}

void CScreenCompositor::RequestRender() { CInputManager::Instance().Request(RequestKind::Render); }

bool CScreenCompositor::NeedsDirtyRect(const CViewNode* node) const {
  if (!dirty_.empty() && dirty_.front() == screenRect_) return false;
  while (node->IsVisible() && node->GetParent()) node = node->GetParent();
  return node == screenNode_ && node->IsVisible();
}

void CScreenCompositor::AddDirtyRect(const CViewNode* node, Rect area) {
  for (const CViewNode* ancestor = node->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    area = ancestor->Turned(area);
    if (ancestor->GetClip()) area = area.Intersection(ancestor->GetBounds());
  }
  if (backdrop_.node && area.Intersects(backdrop_.bounds) && !IsPaintedOver(node, backdrop_.node)) backdrop_.Drop();
  MarkDirty(area);
}

// Whoever changed the area, it may lie beneath a kept backdrop.
void CScreenCompositor::AddDirtyRect(Rect area) {
  if (area.Intersects(backdrop_.bounds)) backdrop_.Drop();
  MarkDirty(area);
}

void CScreenCompositor::MarkDirty(Rect area) {
  area = area.Intersection(screenRect_);
  if (area.IsEmpty()) return;

  // A grown area may reach entries that it missed before, so each merge starts the search again.
  for (size_t i = 0; i < dirty_.size();) {
    if (dirty_[i].Contains(area)) return;
    if (!dirty_[i].Intersects(area)) {
      ++i;
      continue;
    }
    area = area.Union(dirty_[i]);
    dirty_.erase(dirty_.begin() + i);
    i = 0;
  }
  // A blur mixes every pixel with its neighbours, so it cannot be patched.
  if (dirty_.size() == kMaxDirtyRects || blurredBackdrops_ > 0) {
    dirty_.clear();
    area = screenRect_;
  }
  // While the whole screen waits to be painted, nodes do not report their changes (NeedsDirtyRect).
  if (area == screenRect_) backdrop_.Drop();
  dirty_.push_back(area);
  CInputManager::Instance().Request(RequestKind::Paint);
}

void CScreenCompositor::Refresh() {
  OnRequest(RequestKind::Render);
  OnRequest(RequestKind::Paint);
}

void CScreenCompositor::OnRequest(RequestKind kind) {
  if (!screenNode_) return;
  if (kind == RequestKind::Render) return screenNode_->RenderCache();

  const std::vector<Rect> areas = std::exchange(dirty_, {});
  TreePainter painter(screen_, &backdrop_);
  for (const Rect& area : areas) painter.PaintArea(screenNode_, area);
  CScreenSurface::Instance().BlitRects(areas, screen_);
}

}  // namespace orvo
