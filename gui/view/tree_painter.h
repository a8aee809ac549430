// Composes a view tree into a bitmap, one area at a time.
//
// It starts at the topmost node that hides all that is behind it, so the pages under the front one cost nothing. An
// owner draws only when its node is reached, and a background colour or an image at its natural size needs no cache.
#pragma once

#include <optional>

#include "gui/view/view_node.h"

namespace orvo {

// What lies beneath a node that keeps its backdrop (background, pictures and nodes painted before it), as its whole
// area was last painted. An area inside the node then starts with a copy of it and is painted from the node on. Whoever
// holds it drops it when what lies beneath may have changed.
struct KeptBackdrop {
  const CViewNode* node = nullptr;
  Rect bounds;  // the node's, on the screen
  Bitmap pixels;

  void Drop() { *this = {}; }
};

// Whether `node` is painted over all that lies beneath `keeper`: it is the keeper, inside it, or after it.
bool IsPaintedOver(const CViewNode* node, const CViewNode* keeper);

class TreePainter {
 public:
  explicit TreePainter(Bitmap& target, KeptBackdrop* backdrop = nullptr);

  // Replaces the pixels of `area` by the tree over black.
  void PaintArea(CViewNode* root, const Rect& area);

 private:
  static bool ShowsImageDirectly(const CViewNode* node);
  static bool CachesEverything(const CViewNode* node);
  static bool IsSolid(const CViewNode* node);
  static CViewNode* FindCover(CViewNode* node, const Rect& area);
  static void UpdateCache(CViewNode* node);
  static void RenderLayer(CViewNode* node);
  // Painting starts with the node, over the target as it is: no ancestor turns it, paints it in a layer or cuts it.
  static bool IsPaintedStraight(const CViewNode* node);
  // The keeper from which painting the area may start, over a copy of its backdrop.
  const CViewNode* BackdropStart(const CViewNode* root, const CViewNode* cover) const;
  void CopyBackdrop();
  void KeepBackdrop(const CViewNode* node);

  // `area` is what may be seen of the node, in its own unturned screen coordinates. `cover` is the descendant with
  // which painting starts, if it has not started yet.
  void PaintNode(CViewNode* node, Rect area, uint8_t parentAlpha, const CViewNode* cover);
  void PaintSubtree(CViewNode* node, const Rect& area, uint8_t alpha, const CViewNode* cover);
  void PaintContent(CViewNode* node, const Rect& area, uint8_t alpha);
  // Fills `bounds` with the colour, or works it into the plain colour that the whole area holds so far.
  void PaintBackground(const Rect& bounds, Color color, const Rect& area);
  // Writes that plain colour, before anything else is drawn over it.
  void WritePlainColor();

  Bitmap& target_;
  Canvas canvas_;
  KeptBackdrop* backdrop_;                // null when none is kept or used
  const CViewNode* layerRoot_ = nullptr;  // the node whose layer is the target
  Rect screen_;                           // the compositor's, asked for once
  Rect area_;                             // the one that PaintArea paints
  std::optional<Pixel> plain_;            // the colour that all of it has, not yet written
  bool untouched_ = false;                // nothing has been drawn in it yet
};

}  // namespace orvo
