// Keeps the picture of the whole screen, and brings the parts of it that changed up to date and onto the display.
#pragma once

#include <span>
#include <vector>

#include "gui/canvas/bitmap.h"
#include "gui/input/listeners.h"
#include "gui/view/tree_painter.h"

namespace orvo {

class CViewNode;

class CScreenCompositor final : public CRequestHandler {
 public:
  // With more separate areas than this, the whole screen is painted.
  static constexpr size_t kMaxDirtyRects = 40;

  static CScreenCompositor& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // False when there is no memory for the screen bitmap.
  bool Attach(CViewNode* screenNode);
  void Detach();

  CViewNode* GetScreenNode() const { return screenNode_; }
  const Rect& GetScreenRect() const { return screenRect_; }
  // What the display shows, with the pointer; every pixel is opaque.
  const Bitmap& GetScreenBitmap() const { return screen_; }

  // Gets the keys while nothing has the focus.
  CViewNode* GetDefaultKeyTarget() const { return defaultKeyTarget_; }
  void SetDefaultKeyTarget(CViewNode* node);
  void ForgetRemovedNodes();

  // Asks for a render step in the next pass.
  void RequestRender();
  // The part of `area` that the node's ancestors let it show.
  void AddDirtyRect(const CViewNode* node, Rect area);
  void AddDirtyRect(Rect area);
  std::span<const Rect> GetDirtyRects() const { return dirty_; }
  // False when the node is hidden, or the whole screen is to be painted anyway.
  bool NeedsDirtyRect(const CViewNode* node) const;
  void CountBlurredBackdrops(int change);
  // The backdrop kept for the node, if any, is forgotten.
  void ForgetBackdropOf(const CViewNode* node);

  // Renders and paints now, without reading input.
  void Refresh();

  void OnRequest(RequestKind kind) override;

 private:
  CScreenCompositor();
  void MarkDirty(Rect area);

  CViewNode* screenNode_ = nullptr;
  CViewNode* defaultKeyTarget_ = nullptr;
  int blurredBackdrops_ = 0;
  Rect screenRect_;
  Bitmap screen_;
  std::vector<Rect> dirty_;  // no two overlap
  // One at a time: a chart's is over half a megabyte.
  KeptBackdrop backdrop_;
};

}  // namespace orvo
