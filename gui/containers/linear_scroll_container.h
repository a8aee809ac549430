// A scrolling strip of tiles that the user reorders by dragging.
//
// Its value is an order: an array of 16-bit ids. A drop reports that array with the tiles' entries rearranged; entries
// without a tile keep their places. WidgetHost::tileId says which entry a tile stands for.
#pragma once

#include "gui/containers/reorderable_layout.h"
#include "gui/containers/scrolling_container.h"

namespace orvo {

class CLinearLayout final : public CReorderableLayout {
 public:
  ListGaps gaps;

  // The length that the children need along the axis, with the start offset at both ends.
  int Extent() const { return extent_; }

  void Arrange(CViewNode* node) override;

 private:
  Axis SwapAxis() const override { return gaps.axis; }
  Point Confine(const CViewNode* node, const CViewNode* child) const override;

  int extent_ = 0;
};

class CLinearScrollContainer final : public CScrollingContainer {
 public:
  explicit CLinearScrollContainer(CViewNode* parent);

  void ApplyProperties(const PropertyList& properties) override;
  bool OnKey(SetupAction action) override;
  void OnNotify(Notice notice) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void FitContentToTiles();
  std::vector<uint16_t> OrderAfterDrop(std::span<CViewNode* const> tilesBefore) const;

  CLinearLayout* layout_;
};

}  // namespace orvo
