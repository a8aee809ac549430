// A clipping viewport over a content node that the user can drag and fling, with a thin scroll bar if wanted.
#pragma once

#include "gui/containers/axis.h"

namespace orvo {

class CScrollView final : public CElement {
 public:
  // A view that scrolls along Axis::Y alone has the scroll bar.
  CScrollView(CViewNode* parent, Axis axis);

  CViewNode* GetContent() const { return content_; }
  // Hidden while the content fits.
  CViewNode* GetThumb() const { return thumb_; }
  void StopFling() { fling_.Stop(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // Navigation and focus notices go on to the container.
  void OnNotify(Notice notice) override;
  void OnWidthChanged() override { UpdateBounds(); }
  void OnHeightChanged() override { UpdateBounds(); }
  void OnRemoved() override { fling_.Stop(); }

 private:
  void UpdateBounds();
  void PlaceThumb();
  bool IsPointerOnThumb() const;

  CViewNode* content_;
  CViewNode* thumb_;
  CFlingScroller fling_;
  bool hasBar_;
  bool pressed_ = false;
};

}  // namespace orvo
