// The strip of draggable tiles and its layout.
#include "gui/containers/linear_scroll_container.h"

#include "base/containers.h"
#include "gui/control/widget_host.h"
#include "gui/input/focus_manager.h"

namespace orvo {
namespace {

Point PointAlong(Axis axis, int along, int across) {
  return axis == Axis::X ? Point{along, across} : Point{across, along};
}

// The index of the entry that a tile stands for. Entries that other tiles have taken do not count.
std::optional<size_t> FindEntry(const CViewNode* tile, size_t position, std::span<const uint16_t> order,
                                const std::vector<size_t>& taken) {
  const CControl* control = tile->GetControl();
  const std::optional<uint16_t> id = control ? gWidgetHost.tileId(control->GetUserData()) : std::nullopt;
  for (size_t index = 0; index < order.size(); ++index) {
    if ((id ? order[index] == *id : index == position) && !Contains(taken, index)) return index;
  }
  return std::nullopt;
}

}  // namespace

void CLinearLayout::Arrange(CViewNode*) {
  int position = gaps.start;
  extent_ = 0;
  for (CViewNode* child : items_) {
    if (!child->IsVisible()) continue;
    Place(child, PointAlong(gaps.axis, position, Along(SlotOf(child), Across(gaps.axis))));
    position += LengthOf(child, gaps.axis);
    extent_ = position + gaps.start;
    position += gaps.spacing;
  }
}

Point CLinearLayout::Confine(const CViewNode* node, const CViewNode* child) const {
  return PointAlong(gaps.axis, ClampInside(node, child, gaps.axis, gaps.start),
                    Along(SlotOf(child), Across(gaps.axis)));
}

CLinearScrollContainer::CLinearScrollContainer(CViewNode* parent)
    : CScrollingContainer(parent, Axis::Both), layout_(GetListContent()->SetLayout<CLinearLayout>()) {
  GetListContent()->AddListener(NodeChange::Relaid, [this] { FitContentToTiles(); });
}

void CLinearScrollContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  const LayoutParameters& parameters = GetStyle().layout;
  const Axis axis = OrientationOf(parameters);
  layout_->gaps = ListGaps::Scaled(parameters, axis);
  SetScrolling(axis, layout_->gaps.spacing);

  const int breadth = LengthOf(GetNode(), Across(axis)) + parameters.extraExtent;
  for (CViewNode* node : {GetContentNode(), GetScrollView()->GetNode(), GetListContent()}) {
    ResizeAlong(node, Across(axis), breadth);
  }
  GetListContent()->Relayout();
}

void CLinearScrollContainer::FitContentToTiles() { ResizeAlong(GetListContent(), ListAxis(), layout_->Extent()); }

bool CLinearScrollContainer::OnKey(SetupAction action) {
  const std::optional<Direction> direction = DirectionOf(action);
  if (!direction) return FocusEndOfPage(action);
  if (!RevealAndFocus(FindNeighbour(*direction))) {
    GetNode()->NotifyOwnerAncestor(direction == Direction::Backward ? Notice::MoveUp : Notice::MoveDown);
  }
  return true;
}

void CLinearScrollContainer::OnNotify(Notice notice) {
  const bool alongStrip = ListAxis() == Axis::X ? IsHorizontalMove(notice) : IsVerticalMove(notice);
  if (!alongStrip) return CScrollingContainer::OnNotify(notice);
  OnKey(KeyOf(notice));
}

void CLinearScrollContainer::OnPointerUp(const PointerEvent&) {
  if (layout_->Items().empty()) return;
  std::vector<uint16_t> order = OrderAfterDrop(layout_->EndDrag(GetListContent()));
  CFocusManager::Instance().MoveEntries(layout_->Items());
  SetData(ToBytes(ElementBytes(order)));
  Report(WidgetAction::Activate, EventValue::OfArray(std::span(order)));
}

std::vector<uint16_t> CLinearScrollContainer::OrderAfterDrop(std::span<CViewNode* const> tilesBefore) const {
  const std::vector<uint16_t> before = LoadArray<uint16_t>(GetData());
  std::vector<const CViewNode*> tiles;
  std::vector<size_t> entries;
  for (size_t position = 0; position < tilesBefore.size(); ++position) {
    const std::optional<size_t> entry = FindEntry(tilesBefore[position], position, before, entries);
    if (!entry) continue;
    tiles.push_back(tilesBefore[position]);
    entries.push_back(*entry);
  }

  // The tiles' entries share out the places that they had among themselves.
  std::vector<size_t> places = entries;
  std::sort(places.begin(), places.end());
  auto place = places.begin();
  std::vector<uint16_t> after = before;
  for (const CViewNode* tile : layout_->Items()) {
    const auto known = std::find(tiles.begin(), tiles.end(), tile);
    if (known != tiles.end()) after[*place++] = before[entries[known - tiles.begin()]];
  }
  return after;
}

}  // namespace orvo
