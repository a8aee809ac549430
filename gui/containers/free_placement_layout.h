// Packs the children into rows, around those that keep a fixed position.
#pragma once

#include "gui/containers/ordered_layout.h"

namespace orvo {

// The value of the PlacementMode property. A row in any mode but the first keeps Left and Right to itself.
enum class PlacementMode : uint32_t {
  Plain = 0,
  KeepsTab = 1,  // and Tab too
  KeepsArrows = 2,
  FromBottomRight = 3,
};

class CFreePlacementLayout final : public COrderedLayout {
 public:
  LayoutGaps gaps;
  PlacementMode mode = PlacementMode::Plain;

  // The height that the children up to the first hidden one need, margins included.
  int Extent() const { return extent_; }

  void Arrange(CViewNode* node) override;

 private:
  Point PlaceFromTopLeft(const CViewNode* node, const CViewNode* child, std::span<const Rect> placed) const;
  Point PlaceFromBottomRight(const CViewNode* node, const CViewNode* child, std::span<const Rect> placed) const;
  Point RowBelow(const Rect& area) const;
  int MeasureExtent() const;

  int extent_ = 0;
};

}  // namespace orvo
