// Keeps the frame and the host's window in the same place.
#include "gui/embedded/embedded_window_frame.h"

#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

constexpr Color kFrameColor = 0xFFF08040;
constexpr Color kBlankWindowColor = 0xFFEFEFEF;
constexpr int kFrameWidth = 2;
constexpr int kWindowHeightsPerTitleBar = 5;

}  // namespace

Rect QueryWindowBounds(EmbeddedWindowHost& host) {
  uint32_t left = 0, top = 0, width = 0, height = 0;
  host.GetPosition(&host, 0, &top, &left);
  host.GetSize(&host, &width, &height);
  if (std::max({left, top, width, height}) > Bitmap::kMaxSide) return {};
  return Rect::At(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

CEmbeddedWindowFrame::CEmbeddedWindowFrame(CViewNode* parent, EmbeddedWindowHost& host)
    : CControl(parent), host_(host), picture_(GetContentNode()->AddNode()) {
  GetNode()->SetBackgroundColor(kFrameColor);
  picture_->SetBackgroundColor(kBlankWindowColor);
  for (CViewNode* node : {GetNode(), picture_}) {
    node->SetInteractive(true);
    node->SetAcceptsPointer(true);
  }
}

void CEmbeddedWindowFrame::Refresh(ByteSpan pixels) {
  const Rect window = QueryWindowBounds(host_);
  const int titleBar = window.Height() / kWindowHeightsPerTitleBar;
  // The host learns of a drag only when it ends.
  if (!dragging_) GetNode()->SetPosition(window.left - kFrameWidth, window.top - titleBar);
  GetNode()->SetSize(window.Width() + 2 * kFrameWidth, titleBar + window.Height() + kFrameWidth);
  picture_->SetPosition(kFrameWidth, titleBar);
  picture_->SetSize(window.Width(), window.Height());
  picture_->SetShowImage(true);
  picture_->SetImageFromPixels(pixels, EmbeddedWindowHost::kGuid);
}

void CEmbeddedWindowFrame::RefreshFromHost() {
  const Rect window = QueryWindowBounds(host_);
  Bitmap frame = Bitmap::Create(window.Width(), window.Height());
  auto* pixels = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(frame.Row(0));
  if (pixels) host_.CopyFrame(&host_, &pixels);
  Refresh(ElementBytes(frame.Pixels()));
}

void CEmbeddedWindowFrame::OnPointerEnter(const PointerEvent& event) { overTitleBar_ = event.hit == GetNode(); }

void CEmbeddedWindowFrame::OnPointerLeave(const PointerEvent& /*event*/) { overTitleBar_ = false; }

void CEmbeddedWindowFrame::OnPointerDown(const PointerEvent& event) {
  EnabledGestures().drag = overTitleBar_ = event.hit == GetNode();
  CControl::OnPointerDown(event);
  dragging_ = true;
}

void CEmbeddedWindowFrame::OnPointerUp(const PointerEvent& event) {
  CControl::OnPointerUp(event);
  EnabledGestures().drag = dragging_ = overTitleBar_ = false;

  CViewNode* node = GetNode();
  node->SetPosition(std::max(0, std::min(node->GetX(), ScreenWidth() - node->GetWidth())),
                    std::max(0, std::min(node->GetY(), ScreenHeight() - node->GetHeight())));
  host_.SetPosition(&host_, 0, picture_->GetAbsoluteY(), picture_->GetAbsoluteX());
}

}  // namespace orvo
