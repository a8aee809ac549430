// Places the children of the view node that owns it.
#pragma once

namespace orvo {

class CViewNode;

class CLayoutManager {
 public:
  virtual ~CLayoutManager() = default;

  // Never entered twice for one node: changes that it causes run it again afterwards.
  virtual void Arrange(CViewNode* node) = 0;

  // Followed by an Arrange. The child's owner may be a CWidget whose derived parts are not constructed yet.
  virtual void OnChildAdded(CViewNode* /*node*/, CViewNode* /*child*/) {}
  // Followed by an Arrange. The child is unlinked but still alive. Not called when the whole node goes.
  virtual void OnChildRemoved(CViewNode* /*node*/, CViewNode* /*child*/) {}

  // Restores the order of children that BringToFront disturbed (see CViewNode::ReorderChildren).
  virtual void Relink(CViewNode* /*node*/) {}
};

}  // namespace orvo
