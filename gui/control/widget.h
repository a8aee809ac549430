// The base of every widget: an element with a box (shadow, fill and border), a clipping content node inside its
// padding for the parts of derived classes, and the pointer gestures.
#pragma once

#include "gui/input/gestures.h"
#include "gui/view/view_node.h"

namespace orvo {

struct BoxStyle {
  int paddingX = 30;
  int paddingY = 30;
  Color fillColor = 0x80FFFFFF;
  Color borderColor = 0xFF404040;
  Color shadowColor = kOpaqueBlack;
  int cornerRadius = 5;
  int shadowSize = 10;  // the box lies this far inside the node
};

// What a press on the widget starts. Of those enabled, the first counts.
struct Gestures {
  bool drag = false;
  bool fling = false;
  bool resize = false;
};

class CWidget : public CElement {
 public:
  explicit CWidget(CViewNode* parent);

  CViewNode* GetContentNode() const { return content_; }
  // Invalidate the node after changing the look.
  BoxStyle& Box() { return box_; }
  const BoxStyle& Box() const { return box_; }

  Gestures& EnabledGestures() { return gestures_; }
  CDragTracker& GetDragTracker() { return drag_; }
  CFlingScroller& GetFlingScroller() { return fling_; }
  CResizeTracker& GetResizeTracker() { return resize_; }

  CWidget* AsWidget() override { return this; }
  void OnDraw(Canvas& canvas) override;
  // Without a gesture both go to the parent node, and so does the release that ends a drag.
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // The content node follows, less the padding.
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnRemoved() override;

 private:
  CViewNode* content_;
  BoxStyle box_;
  Gestures gestures_;
  CDragTracker drag_;
  CFlingScroller fling_;
  CResizeTracker resize_;
};

}  // namespace orvo
