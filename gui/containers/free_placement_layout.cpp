// First fit: each child moves past every placed one that it runs into.
#include "gui/containers/free_placement_layout.h"

namespace orvo {
namespace {

// For PlacementMode::FromBottomRight.
constexpr int kRightMargin = 10;
constexpr int kRightToLeftGap = 15;

Rect AreaAt(const CViewNode* child, Point position) {
  return Rect::At(position.x, position.y, child->GetWidth(), child->GetHeight());
}

const Rect* FindOverlap(std::span<const Rect> placed, const Rect& area) {
  const auto found =
      std::find_if(placed.begin(), placed.end(), [&](const Rect& other) { return other.Intersects(area); });
  return found == placed.end() ? nullptr : &*found;
}

}  // namespace

void CFreePlacementLayout::Arrange(CViewNode* node) {
  const bool fromRight = mode == PlacementMode::FromBottomRight;
  std::vector<CViewNode*> children = items_;
  if (fromRight) std::reverse(children.begin(), children.end());

  std::vector<Rect> placed;
  for (const CViewNode* child : children) {
    if (child->GetNoParentRelayout()) placed.push_back(AreaAt(child, PositionOf(child)));
  }
  for (CViewNode* child : children) {
    if (child->GetNoParentRelayout()) continue;
    const Point position =
        fromRight ? PlaceFromBottomRight(node, child, placed) : PlaceFromTopLeft(node, child, placed);
    MoveTo(child, position);
    placed.push_back(AreaAt(child, position));
  }
  extent_ = MeasureExtent();
}

// A negative spacing counts as none: the child would never get clear of its neighbour.
Point CFreePlacementLayout::PlaceFromTopLeft(const CViewNode* node, const CViewNode* child,
                                             std::span<const Rect> placed) const {
  Point position = gaps.margin;
  while (const Rect* other = FindOverlap(placed, AreaAt(child, position))) {
    position.x = other->right + std::max(gaps.spacing.x, 0);
    if (position.x + child->GetWidth() > node->GetWidth()) position = RowBelow(*other);
  }
  return position;
}

Point CFreePlacementLayout::PlaceFromBottomRight(const CViewNode* node, const CViewNode* child,
                                                 std::span<const Rect> placed) const {
  Point position{node->GetWidth() - kRightMargin - child->GetWidth(), node->GetHeight() - child->GetHeight()};
  while (const Rect* other = FindOverlap(placed, AreaAt(child, position))) {
    position.x = other->left - child->GetWidth() - kRightToLeftGap;
    if (position.x < 0) position = RowBelow(*other);
  }
  return position;
}

Point CFreePlacementLayout::RowBelow(const Rect& area) const {
  return {gaps.margin.x, area.bottom + std::max(gaps.spacing.y, 0)};
}

int CFreePlacementLayout::MeasureExtent() const {
  const auto firstHidden = std::find_if(items_.begin(), items_.end(), [](auto* child) { return !child->IsVisible(); });
  return HeightOf({items_.begin(), firstHidden}, gaps.margin.y);
}

}  // namespace orvo
