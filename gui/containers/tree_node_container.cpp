// The tree row. Its header (bar, icons and label) is made of small nodes, however high the subtree under it grows.
#include "gui/containers/tree_node_container.h"

#include <utility>

#include "gui/containers/vertical_list_container.h"
#include "gui/control/text_fitting.h"
#include "gui/control/value_text.h"

namespace orvo {
namespace {

constexpr int kIndent = 20;
constexpr int kActionBand = 23;  // at the right end of the header
constexpr int kActionIconInset = 5;
constexpr Color kFocusedBar = 0x55FFFFFF;
constexpr Color kHoveredBar = 0x33FFFFFF;

// Where the action icon lights up: x from the right end, y from the top.
constexpr Rect kActionZone{-14, 7, -4, 22};

int HeaderHeight() {
  constexpr int kHeaderHeight = 23;
  return ScaleY(kHeaderHeight);
}

CTreeNodeContainer* RowOf(const CViewNode* node) { return node->GetOwnerAs<CTreeNodeContainer>(); }

template <typename T>
T* FindAround(const CViewNode* node) {
  while ((node = node->GetParent())) {
    if (T* owner = node->GetOwnerAs<T>()) return owner;
  }
  return nullptr;
}

// The first row from `node` on, over its later or earlier siblings, that can take the focus.
CTreeNodeContainer* FindRow(const CViewNode* node, Direction direction) {
  for (; node; node = direction == Direction::Forward ? node->GetNextSibling() : node->GetPrevSibling()) {
    CTreeNodeContainer* row = RowOf(node);
    if (row && row->IsEnabled() && node->IsVisible() && node->GetHeight() != 0) return row;
  }
  return nullptr;
}

// At its own size, in the middle of the header's height.
void ShowIcon(CViewNode* node, const ImageRef& icon) {
  if (!icon.IsSet()) return node->SetShowImage(false);
  node->ShowImage(icon);
  const Bitmap& picture = ResolveImage(icon);
  ResizeAlong(node, Axis::X, picture.Width());
  ResizeAlong(node, Axis::Y, picture.Height());
  MoveAlong(node, Axis::Y, HeaderHeight() / 2 - picture.Height() / 2);
}

}  // namespace

void TreeLayout::Arrange(CViewNode*) {
  int y = gaps.margin.y;
  for (CViewNode* child : items_) {
    if (!child->IsVisible()) continue;
    MoveTo(child, {gaps.margin.x + kIndent, y});
    y += child->GetHeight() + gaps.spacing.y;
  }
  contentHeight_ = HeightOf(items_, gaps.margin.y);
}

CTreeNodeContainer::CTreeNodeContainer(CViewNode* parent)
    : CControl(parent),
      bar_(GetContentNode()->AddNode()),
      expandIcon_(GetContentNode()->AddNode()),
      actionIcon_(GetContentNode()->AddNode()),
      host_(GetContentNode()->AddNode()),
      layout_(host_->SetLayout<TreeLayout>()),
      label_(host_->Add<CTextObject>()) {
  SetClassInfo(kClassInfo);
  bar_->SetHeight(HeaderHeight());
  GetStyle().fontSize = ScaleFont(label_->GetFontSize());
  label_->GetNode()->SetTextColor(kOpaqueWhite);
  label_->GetNode()->SetAutoWidth(true);
  label_->GetNode()->SetHeight(HeaderHeight());
  host_->AddListener(NodeChange::Relaid, [this] { OnHeightChanged(); });
}

void CTreeNodeContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) ApplyOwnProperty(record);
  ApplyFontTo(label_);
  const CViewNode* parent = GetNode()->GetParent();
  if (parent && GetNode()->GetWidth() == 0) GetNode()->SetWidth(parent->GetWidth());

  layout_->gaps = LayoutGaps::Scaled(GetStyle().layout);
  followsContent_ = GetNode()->GetAutoHeight();
  host_->Arrange();
  OnHeightChanged();
}

void CTreeNodeContainer::ApplyOwnProperty(const PropertyRecord& record) {
  CViewNode* label = label_->GetNode();
  if (record.id == PropertyId::HorizontalAlign) label_->SetHorizontalAlign(record.As<TextAlign>());
  if (record.id == PropertyId::VerticalAlign) label_->SetVerticalAlign(record.As<VerticalAlign>());
  if (record.id == PropertyId::AutoSize) label->SetAutoSize(record.Flag());
  if (record.id == PropertyId::TextX) label->SetX(record.Int());
  if (record.id == PropertyId::Expandable) expandable_ = record.Flag();
  if (record.id == PropertyId::ExpandedIcon) expandedImage_ = record.Image();
  if (record.id == PropertyId::CollapsedIcon) collapsedImage_ = record.Image();
  if (record.id == PropertyId::ActionIcon) actionImage_ = record.Image();
  if (record.id == PropertyId::ActionIconHovered) hoveredActionImage_ = record.Image();
}

void CTreeNodeContainer::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  if (GetData().empty()) return;
  const int room = host_->GetWidth() - label_->GetNode()->GetX() - kActionBand;
  FitOnOneLine(label_, ValueToText(GetData(), GetValueType()).value_or(String()), GetStyle().fontSize, room);
}

void CTreeNodeContainer::SetState(ControlState state) {
  CControl::SetState(state);
  ShowRow(IsEnabled() && !ParentRow());
  expanded_ = false;
  RefreshLook();
}

void CTreeNodeContainer::ShowRow(bool show) {
  GetNode()->SetAcceptsPointer(show);
  GetNode()->SetNoParentRelayout(!show);
  if (GetNode()->IsVisible() != show) GetNode()->SetVisible(show);
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  expanded_ = expanded;
  for (const CViewNode* child : layout_->Items()) {
    CTreeNodeContainer* row = RowOf(child);
    if (row && row->IsEnabled()) row->ShowRow(expanded);
  }
  RefreshLook();
}

void CTreeNodeContainer::Activate() {
  if (CanReport()) Report(WidgetAction::Activate, 0);
}

void CTreeNodeContainer::RefreshLook() {
  const EFI_GUID& package = GetStyle().image.normal.package;
  bar_->SetBackgroundColor(IsFocused() ? kFocusedBar : IsHovered() ? kHoveredBar : 0);
  ShowIcon(expandIcon_, {!expandable_ ? ImageId{} : expanded_ ? expandedImage_ : collapsedImage_, package});

  const bool offersAction = IsHovered() && actionImage_ != ImageId{} && hoveredActionImage_ != ImageId{};
  ShowIcon(actionIcon_, {!offersAction ? ImageId{} : overActionIcon_ ? hoveredActionImage_ : actionImage_, package});
  MoveAlong(actionIcon_, Axis::X, host_->GetWidth() - kActionIconInset - actionIcon_->GetWidth());
}

// The free strip at the right of a top row is the scroll bar's; that of a nested row makes up for its indent.
void CTreeNodeContainer::OnWidthChanged() {
  const CViewNode* parent = GetNode()->GetParent();
  const int width = std::max((parent ? parent : GetNode())->GetWidth() - kIndent, 0);
  for (CViewNode* node : {GetContentNode(), host_, bar_}) ResizeAlong(node, Axis::X, width);
}

void CTreeNodeContainer::OnHeightChanged() {
  const int height = followsContent_ ? layout_->ContentHeight() : GetNode()->GetHeight() - 2 * Box().paddingY;
  for (CViewNode* node : {host_, GetContentNode()}) ResizeAlong(node, Axis::Y, height);
}

// ---- Pointer

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  const int width = GetContentNode()->GetWidth();
  if (event.x <= kIndent) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (event.x > width - kActionBand && event.x <= width && event.y >= 1 && event.y <= HeaderHeight()) {
    Activate();
  }
}

void CTreeNodeContainer::OnPointerEnter(const PointerEvent& event) {
  if (!IsEnabled()) return;
  const bool overIcon = kActionZone.Contains(event.x - GetContentNode()->GetWidth(), event.y);
  if (std::exchange(overActionIcon_, overIcon) == overIcon && IsHovered()) return;
  CControl::OnPointerEnter(event);
  RefreshLook();
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  overActionIcon_ = false;
  CControl::OnPointerLeave(event);
  RefreshLook();
}

// ---- Keys and focus

bool CTreeNodeContainer::OnKey(SetupAction action) {
  switch (action) {
    case SetupAction::Left:
    case SetupAction::Right:
      if (!expandable_) return CControl::OnKey(action);
      SetExpanded(action == SetupAction::Right);
      return true;
    case SetupAction::Up:
    case SetupAction::Down:
      if (const CTreeNodeContainer* row = action == SetupAction::Up ? PreviousRow() : NextRow())
        GiveFocus(row->GetNode());
      return true;
    case SetupAction::PageUp:
    case SetupAction::PageDown: TurnPage(action == SetupAction::PageDown); return true;
    case SetupAction::NextField: return CControl::OnKey(action);
    case SetupAction::Enter: Activate(); return true;
    default: return false;
  }
}

CTreeNodeContainer* CTreeNodeContainer::ParentRow() const { return FindAround<CTreeNodeContainer>(GetNode()); }

CTreeNodeContainer* CTreeNodeContainer::PreviousRow() {
  CTreeNodeContainer* row = FindRow(GetNode()->GetPrevSibling(), Direction::Backward);
  if (!row) return ParentRow();
  while (CTreeNodeContainer* last = FindRow(row->host_->GetLastChild(), Direction::Backward)) row = last;
  return row;
}

CTreeNodeContainer* CTreeNodeContainer::NextRow() {
  CTreeNodeContainer* next = FindRow(host_->GetFirstChild(), Direction::Forward);
  for (const CTreeNodeContainer* row = this; row && !next; row = row->ParentRow()) {
    next = FindRow(row->GetNode()->GetNextSibling(), Direction::Forward);
  }
  return next;
}

// The focus goes on row by row until the list has scrolled by a page, or as far as it can.
void CTreeNodeContainer::TurnPage(bool down) {
  const auto* list = FindAround<CVerticalListContainer>(GetNode());
  if (!list) return;
  const CViewNode* content = list->GetListContent();
  const int viewport = list->GetContentNode()->GetHeight();
  const int startY = content->GetY();
  const int page = std::min(down ? content->GetHeight() + startY - viewport : -startY, viewport);

  CTreeNodeContainer* row = this;
  while ((down ? startY - content->GetY() : content->GetY() - startY) < page) {
    row = down ? row->NextRow() : row->PreviousRow();
    if (!row) return;
    GiveFocus(row->GetNode());
  }
}

void CTreeNodeContainer::OnFocusIn() {
  CControl::OnFocusIn();
  ScrollHeaderIntoView();
  RefreshLook();
  if (CanReport()) Report(WidgetAction::FocusGained);
}

void CTreeNodeContainer::OnFocusOut() {
  CControl::OnFocusOut();
  RefreshLook();
}

void CTreeNodeContainer::ScrollHeaderIntoView() {
  auto* list = FindAround<CVerticalListContainer>(GetNode());
  if (!list) return;
  const Rect viewport = list->GetContentNode()->GetBounds();
  const int top = GetNode()->GetAbsoluteY();
  const int wanted = std::max(std::min(top, viewport.bottom - HeaderHeight()), viewport.top);
  if (wanted != top) list->ScrollContentTo(Axis::Y, list->GetListContent()->GetY() + wanted - top);
}

void CTreeNodeContainer::OnNotify(Notice notice) {
  switch (notice) {
    case Notice::Relink: return RelinkSiblings(GetNode());
    case Notice::MoveUp:
    case Notice::MoveDown: OnKey(KeyOf(notice)); return;
    case Notice::ShowFocusedItem:
    case Notice::NextField: return GetNode()->NotifyOwnerAncestor(notice);
    case Notice::Collapse:
    case Notice::Expand: return OnExpandAll(notice == Notice::Expand);
    case Notice::FocusEntered: return RecordFocusPath();
    default: return;
  }
}

// The list goes on from its first row afterwards.
void CTreeNodeContainer::OnExpandAll(bool expand) {
  if (GetNode()->IsVisible() && !PreviousRow()) PassFocusThrough(GetNode());
  SetExpanded(expand);
}

}  // namespace orvo
