// Searches among a container's children.
#include "gui/containers/focus_search.h"

#include "gui/input/focus_manager.h"

namespace orvo {
namespace {

CViewNode* FindFocusableFrom(CViewNode* start, Direction direction) {
  return direction == Direction::Forward ? CViewNode::FindNextFocusable(start) : CViewNode::FindPrevFocusable(start);
}

}  // namespace

std::optional<Direction> DirectionOf(SetupAction action) {
  if (action == SetupAction::Left || action == SetupAction::Up) return Direction::Backward;
  if (action == SetupAction::Right || action == SetupAction::Down) return Direction::Forward;
  return std::nullopt;
}

SetupAction KeyOf(Notice notice) {
  static constexpr std::pair<Notice, SetupAction> kKeys[] = {
      {Notice::MoveLeft, SetupAction::Left},       {Notice::MoveRight, SetupAction::Right},
      {Notice::MoveUp, SetupAction::Up},           {Notice::MoveDown, SetupAction::Down},
      {Notice::PageUp, SetupAction::PageUp},       {Notice::PageDown, SetupAction::PageDown},
      {Notice::MoveToFirst, SetupAction::Home},    {Notice::MoveToLast, SetupAction::End},
      {Notice::NextField, SetupAction::NextField},
  };
  for (const auto& [known, key] : kKeys) {
    if (known == notice) return key;
  }
  return SetupAction::None;
}

bool IsVerticalMove(Notice notice) {
  return KeyOf(notice) != SetupAction::None && !IsHorizontalMove(notice) && notice != Notice::NextField;
}

CViewNode* ChildHolding(const CViewNode* host, CViewNode* descendant) {
  while (descendant && descendant->GetParent() != host) descendant = descendant->GetParent();
  return descendant;
}

CViewNode* FindFocusableFromEnd(const CViewNode* host, Direction direction) {
  return FindFocusableFrom(direction == Direction::Forward ? host->GetFirstChild() : host->GetLastChild(), direction);
}

CViewNode* FindFocusableBeyond(const CViewNode* host, CViewNode* current, Direction direction) {
  const CViewNode* child = ChildHolding(host, current);
  if (!child) return FindFocusableFromEnd(host, direction);
  return FindFocusableFrom(direction == Direction::Forward ? child->GetNextSibling() : child->GetPrevSibling(),
                           direction);
}

CViewNode* FindFocusableAround(const CViewNode* host, CViewNode* current, Direction direction) {
  CViewNode* found = FindFocusableBeyond(host, current, direction);
  return found ? found : FindFocusableFromEnd(host, direction);
}

bool GiveFocus(CViewNode* node) {
  if (!node) return false;
  CFocusManager& focus = CFocusManager::Instance();
  focus.SetFocus(node);
  return focus.GetFocusedNode() == node;
}

void PassFocusThrough(CViewNode* node) {
  CViewNode* focused = CFocusManager::Instance().GetFocusedNode();
  if (!node || node == focused) return;
  node->FocusIn();
  node->FocusOut();

  // The containers that the two share must go on from the node that really has the focus.
  if (!focused) return;
  SetLastFocusedNode(focused);
  focused->NotifyOwnerAncestor(Notice::FocusEntered);
}

}  // namespace orvo
