// View nodes: the tree, the events that go to owners, the listeners and the focus search.
#include "gui/view/view_node.h"

#include <algorithm>

#include "base/state_reset.h"
#include "gui/input/focus_manager.h"
#include "gui/input/pointer_router.h"
#include "gui/timing/timer_service.h"
#include "gui/view/compositor.h"

namespace orvo {
namespace {

// Null or a live node: SetLastFocusedNode refuses a removed one, and ForgetRemovedNodes clears the
// pointer as soon as its node is marked as removed, before it can be deleted.
CViewNode* lastFocusedNode = nullptr;

// Detached subtrees that wait for DeleteRemovedNodes. Remove returns early for a node that is
// already marked, so no subtree is entered twice. The vector is never destroyed, so it can still
// be used while static objects are torn down.
std::vector<CViewNode*>& RemovedRoots() {
  static auto* roots = new std::vector<CViewNode*>;
  return *roots;
}

// Everything outside the tree that points into it.
void ForgetRemovedNodes() {
  // These checks rest on the removed_ marks, so Retire must have gone over the subtree first, and
  // the nodes must still be allocated.
  if (lastFocusedNode && lastFocusedNode->IsRemoved()) lastFocusedNode = nullptr;
  CFocusManager::Instance().ForgetRemovedNodes();
  CPointerRouter::Instance().ForgetRemovedNodes();
  CTimerService::Instance().ForgetRemovedNodes();
  CScreenCompositor::Instance().ForgetRemovedNodes();
}

// The owner of the node, or else of its nearest owned ancestor.
void SendToNearestOwner(CViewNode* node, void (CElement::*handler)(const PointerEvent&), const PointerEvent& event) {
  if (!node->GetOwner()) node = node->GetOwnedAncestor();
  // With no owner all the way up, the event is dropped.
  if (node) (node->GetOwner()->*handler)(event);
}

}  // namespace

CViewNode* LastFocusedNode() { return lastFocusedNode; }

void SetLastFocusedNode(CViewNode* node) { lastFocusedNode = IsLive(node) ? node : nullptr; }

CViewNode::~CViewNode() {
  // Only a node that is deleted without Remove comes in here. Its Retire marks all descendants
  // too, so their own destructors skip this step.
  if (!removed_) {
    Retire();
    ForgetRemovedNodes();
  }
  // The owner goes first, while the children that it may point to still exist.
  owner_.reset();
  while (CViewNode* child = last_) {
    Unlink(child);
    delete child;
  }
}

CViewNode* CViewNode::AddNode() {
  CViewNode* child = AddChild(std::make_unique<CViewNode>());
  child->textColor_ = textColor_;
  return child;
}

CViewNode* CViewNode::AddChild(std::unique_ptr<CViewNode> owned) {
  CViewNode* child = owned.release();
  Link(child, nullptr);
  child->parent_ = this;
  // The child gets childOrigin_ only if it has no origin yet and does not keep its own; in the
  // other cases this node becomes its origin.
  child->AdoptOrigin(childOrigin_ && !child->origin_ && !child->keepOrigin_ ? childOrigin_ : this);
  // A child added to a removed node counts as removed at once, and is deleted together with that
  // node.
  if (removed_) child->Retire();
  // A subtree may have been invalidated before it was attached, when its new ancestors could not
  // be told.
  if (child->renderBelow_) RequestRender();
  child->InvalidateRect();
  return child;
}

void CViewNode::NotifyChildAdded(CViewNode* child) {
  if (!layout_) return;
  layout_->OnChildAdded(this, child);
  Arrange();
}

void CViewNode::RemoveChild(CViewNode* child) {
  if (child && child->parent_ == this) child->Remove();
}

void CViewNode::Remove() {
  if (removed_) return;
  // The repaint is requested while the node is still linked and unmarked, since afterwards its
  // place in the tree is lost.
  InvalidateRect();
  const bool wasOrigin = Retire();
  ForgetRemovedNodes();
  RemovedRoots().push_back(this);

  CViewNode* parent = std::exchange(parent_, nullptr);
  origin_ = nullptr;
  if (!parent) return;
  parent->Unlink(this);
  for (CViewNode* ancestor = parent; ancestor; ancestor = ancestor->parent_) {
    // These links may lead to any node of the removed subtree, not just to its top, so the mark is
    // tested instead of comparing with this node.
    for (CViewNode** link : {&ancestor->currentChild_, &ancestor->highlightedNode_, &ancestor->childOrigin_}) {
      if (!IsLive(*link)) *link = nullptr;
    }
    // A node placed relative to a removed one may be anywhere in the tree, so the search runs
    // once, from the root.
    if (wasOrigin && !ancestor->parent_) ancestor->ReplaceRemovedOrigins();
  }
  if (!parent->layout_) return;
  // The layout manager is told after the unlinking, so it arranges the remaining children only.
  // The removed node is still allocated during the call.
  parent->layout_->OnChildRemoved(parent, this);
  parent->Arrange();
}

bool CViewNode::Retire() {
  removed_ = true;
  for (const Listener& entry : listeners_) entry.listener->Cancel();
  if (owner_) owner_->OnRemoved();
  if (std::exchange(blurBackdrop_, false)) CScreenCompositor::Instance().CountBlurredBackdrops(-1);
  DropOwnCaches();

  bool wasOrigin = servesAsOrigin_;
  // The |= calls Retire on every child; a short-circuiting || would leave the later ones unmarked
  // after the first true.
  for (CViewNode* child : Children()) wasOrigin |= child->Retire();
  return wasOrigin;
}

void CViewNode::ReplaceRemovedOrigins() {
  if (origin_ && origin_->removed_) SetOrigin(parent_);
  for (CViewNode* child : Children()) child->ReplaceRemovedOrigins();
}

void CViewNode::DeleteRemovedNodes() {
  // The list is emptied before the first deletion, so a subtree that a destructor removes goes
  // into the new list and waits for the next call.
  for (CViewNode* root : std::exchange(RemovedRoots(), {})) delete root;
}

// Puts the child in front of `before`, or at the end if that is null. With children A, B and
// `before` B, X takes A as its previous node, B's back link turns to X, and A's next link follows:
// A, X, B.
void CViewNode::Link(CViewNode* child, CViewNode* before) {
  child->next_ = before;
  child->previous_ = std::exchange(before ? before->previous_ : last_, child);
  (child->previous_ ? child->previous_->next_ : first_) = child;
}

// Leaves parent_ alone: Restack links the child into the same parent again, and Remove has already
// cleared it.
void CViewNode::Unlink(CViewNode* child) {
  (child->previous_ ? child->previous_->next_ : first_) = child->next_;
  (child->next_ ? child->next_->previous_ : last_) = child->previous_;
  child->next_ = child->previous_ = nullptr;
}

void CViewNode::Restack(CViewNode* child, CViewNode* before) {
  if (child->parent_ != this || child == before || child->next_ == before) return;
  // Painted before and after other nodes, so both places change, and what lies beneath it.
  child->InvalidateRect();
  if (child->keepBackdrop_) CScreenCompositor::Instance().ForgetBackdropOf(child);
  Unlink(child);
  Link(child, before);
  child->InvalidateRect();
}

void CViewNode::MoveChildToEnd(CViewNode* child) { Restack(child, nullptr); }

void CViewNode::MoveChildToStart(CViewNode* child) { Restack(child, first_); }

void CViewNode::BringToFront() {
  if (parent_) parent_->MoveChildToEnd(this);
  NotifyListeners(NodeChange::BroughtToFront);
}

void CViewNode::SendToBack() {
  if (parent_) parent_->MoveChildToStart(this);
}

void CViewNode::ReorderChildren(std::span<CViewNode* const> order) {
  // From the top down, so that a child that is in its place already is neither moved nor repainted.
  CViewNode* above = nullptr;
  // Children A, B, C, D with the order C, A: A goes to the end, giving B, C, D, A, then C goes in
  // front of A, giving B, D, C, A.
  for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
    CViewNode* child = *entry;
    if (!child || child->parent_ != this) continue;
    Restack(child, above);
    above = child;
  }
}

bool CViewNode::IsInside(const CViewNode* ancestor) const {
  const CViewNode* node = this;
  while (node && node != ancestor) node = node->parent_;
  return node != nullptr;
}

CViewNode* CViewNode::FindById(int id) {
  // The id is 0 until it is set, so a search for 0 finds the first node without one, often the
  // start itself.
  if (id_ == id) return this;
  for (CViewNode* child : Children()) {
    if (CViewNode* found = child->FindById(id)) return found;
  }
  return nullptr;
}

CViewNode* CViewNode::GetOwnedAncestor() const {
  CViewNode* ancestor = parent_;
  while (ancestor && !ancestor->owner_) ancestor = ancestor->parent_;
  return ancestor;
}

void CViewNode::NotifyOwner(Notice notice) {
  if (owner_) owner_->OnNotify(notice);
}

void CViewNode::NotifyOwnerAncestor(Notice notice) {
  if (CViewNode* ancestor = GetOwnedAncestor()) ancestor->NotifyOwner(notice);
}

void CViewNode::BroadcastNotify(Notice notice) {
  NotifyOwner(notice);
  for (CViewNode* child : Children()) child->BroadcastNotify(notice);
}

void CViewNode::PointerDown(const PointerEvent& event) { SendToNearestOwner(this, &CElement::OnPointerDown, event); }
void CViewNode::PointerUp(const PointerEvent& event) { SendToNearestOwner(this, &CElement::OnPointerUp, event); }
void CViewNode::PointerEnter(const PointerEvent& event) { SendToNearestOwner(this, &CElement::OnPointerEnter, event); }
void CViewNode::PointerLeave(const PointerEvent& event) { SendToNearestOwner(this, &CElement::OnPointerLeave, event); }

void CViewNode::PointerUpElsewhere(const PointerEvent& event) {
  SendToNearestOwner(this, &CElement::OnPointerUpElsewhere, event);
}

void CViewNode::Click(const PointerEvent& event) {
  if (owner_) owner_->OnClick(event);
}

void CViewNode::ThirdButton(const PointerEvent& event) {
  if (owner_) owner_->OnThirdButtonDown(event);
}

void CViewNode::Drag(const PointerEvent& event) {
  if (owner_) owner_->OnDrag(event);
}

bool CViewNode::DispatchKey(SetupAction action) { return owner_ && owner_->OnKey(action); }

bool CViewNode::DispatchKeyToAncestors(SetupAction action) {
  // A handler may remove the subtree it belongs to. The nodes outlive the call, and the climb ends
  // at a removed ancestor or at the cut parent link.
  for (CViewNode* ancestor = parent_; IsLive(ancestor); ancestor = ancestor->parent_) {
    if (ancestor->DispatchKey(action)) return true;
  }
  return false;
}

void CViewNode::FocusIn() {
  if (owner_) owner_->OnFocusIn();
}

void CViewNode::FocusOut() {
  if (owner_) owner_->OnFocusOut();
}

void CViewNode::OnTimer(uint32_t argument) {
  if (owner_) owner_->OnTimer(argument);
}

CChangeListener* CViewNode::AddListener(NodeChange mask, std::function<void()> onNotify) {
  listeners_.push_back({std::make_unique<CChangeListener>(std::move(onNotify)), mask});
  // The listener is allocated by itself, so this pointer stays valid when the vector grows.
  return listeners_.back().listener.get();
}

void CViewNode::RemoveListener(CChangeListener* listener) {
  std::erase_if(listeners_, [listener](const Listener& entry) { return entry.listener.get() == listener; });
}

void CViewNode::NotifyListeners(NodeChange change) {
  for (const auto& [listener, mask] : listeners_) {
    if (static_cast<uint32_t>(mask) & static_cast<uint32_t>(change)) listener->MarkPending();
  }
}

CViewNode* CViewNode::FindFocusable(CViewNode* start, CViewNode* CViewNode::*step, CViewNode* CViewNode::*entry) {
  for (CViewNode* node = start; node; node = node->*step) {
    // An invisible node hides its whole subtree from the search, whereas a disabled one is still
    // entered.
    if (!node->visible_) continue;
    if (node->owner_ && node->interactive_ && node->enabled_) return node;
    // From the current child the search goes in one direction only, so the next line starts again
    // at the outermost child. With children A, B, C, current child C and only B focusable, going
    // forward finds nothing from C, then B from A.
    if (CViewNode* found = FindFocusable(node->currentChild_, step, entry)) return found;
    if (CViewNode* found = FindFocusable(node->*entry, step, entry)) return found;
  }
  return nullptr;
}

CViewNode* CViewNode::FindNextFocusable(CViewNode* start) {
  return FindFocusable(start, &CViewNode::next_, &CViewNode::first_);
}

CViewNode* CViewNode::FindPrevFocusable(CViewNode* start) {
  return FindFocusable(start, &CViewNode::previous_, &CViewNode::last_);
}

void CViewNode::SetCurrentChild(CViewNode* descendant) {
  // Only a true descendant is stored, at any depth. A node that was its own current child would
  // keep UpdateHighlightPath and FindFocusable going without end.
  currentChild_ = descendant && descendant != this && descendant->IsInside(this) ? descendant : nullptr;
}

void CViewNode::UpdateHighlightPath() {
  if (!tracksHighlight_) return;
  const auto highlight = [](CViewNode* node, bool on) {
    node->highlighted_ = on;
    if (node->owner_) node->owner_->OnHighlightChanged();
  };
  // The old node is switched off first. If the path ends at the same node again, its owner is told
  // twice and the node stays highlighted.
  if (CViewNode* previous = std::exchange(highlightedNode_, nullptr)) highlight(previous, false);
  highlightedNode_ = this;
  while (highlightedNode_->currentChild_) highlightedNode_ = highlightedNode_->currentChild_;
  highlight(highlightedNode_, true);
}

void ResetViewNodeState() {
  // Deletion comes first, as destructors run by it may still touch the last focused node.
  CViewNode::DeleteRemovedNodes();
  lastFocusedNode = nullptr;
}

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, ResetViewNodeState,
                             [] { return RemovedRoots().empty() && lastFocusedNode == nullptr; }, StateOrder::First};

}  // namespace orvo
