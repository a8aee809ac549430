// The frame around another driver's window: a title bar by which the user drags it, and the window's pixels.
#pragma once

#include "gui/control/control.h"
#include "uefi/board/embedded_window_host.h"

namespace orvo {

// Where the host says its window is; empty when it names an absurd one.
Rect QueryWindowBounds(EmbeddedWindowHost& host);

class CEmbeddedWindowFrame final : public CControl {
 public:
  CEmbeddedWindowFrame(CViewNode* parent, EmbeddedWindowHost& host);

  // Puts the frame around the host's window and shows these Blt pixels in it.
  void Refresh(ByteSpan pixels);
  // The same with the pixels that the host has.
  void RefreshFromHost();
  // What the window shows, or null.
  const Bitmap* GetPicture() const { return picture_->GetImage(); }

  bool IsDragging() const { return dragging_; }
  bool IsOverTitleBar() const { return overTitleBar_; }

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  EmbeddedWindowHost& host_;
  CViewNode* picture_;
  bool dragging_ = false;
  bool overTitleBar_ = false;
};

}  // namespace orvo
