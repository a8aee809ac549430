// What all lists share: a scroll view under the content node, and keeping the focused child in sight.
#pragma once

#include "gui/containers/focus_search.h"
#include "gui/containers/ordered_layout.h"
#include "gui/containers/scroll_view.h"

namespace orvo {

class CScrollingContainer : public CControl {
 public:
  CScrollView* GetScrollView() const { return scrollView_; }
  // The node that scrolls, and holds the children.
  CViewNode* GetListContent() const { return scrollView_->GetContent(); }
  // Arranges the children and scrolls back to the start.
  void ResetScroll();
  // At once, ending any scrolling that is under way.
  void ScrollContentTo(Axis axis, int position);

  CViewNode* GetChildHost() override { return GetListContent(); }
  // Records the focus path, ignores FocusLeft and passes the rest on.
  void OnNotify(Notice notice) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  enum class Motion { Animated, AtOnce };

  CScrollingContainer(CViewNode* parent, Axis dragAxis);

  // The axis of the list, and the room to leave around a child that is scrolled into view.
  void SetScrolling(Axis axis, int margin);
  Axis ListAxis() const { return axis_; }

  // Jumps to the end of an animated scroll and stops a fling, so that positions can be trusted.
  void FinishScrolling();
  void ScrollTo(const CViewNode* child, ScrollEdge edge, Motion motion = Motion::Animated);
  // Scrolls just enough to show a node of the list, and if there is room the whole child that holds it.
  void Reveal(CViewNode* node, Motion motion = Motion::Animated);
  // False for null.
  bool RevealAndFocus(CViewNode* node);
  CViewNode* FindNeighbour(Direction direction) const;
  // Home and End of the strips, which go to the ends of the page's whole focus list.
  bool FocusEndOfPage(SetupAction action);

 private:
  CScrollView* scrollView_;
  Axis axis_ = Axis::Y;
  int margin_ = 0;
};

}  // namespace orvo
