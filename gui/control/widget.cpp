// A widget's box and gestures.
#include "gui/control/widget.h"

#include "gui/control/kept_boxes.h"

namespace orvo {
namespace {

// The shadow fades out this far before the node's edge.
constexpr int kShadowMargin = 2;
constexpr float kBorderWidth = 1;

// Strip by strip, so that the inside of the box, where no shadow falls, is not blurred.
void DrawBoxShadow(Canvas& canvas, const Rect& box, const BoxStyle& style) {
  const Paint paint{
      .color = style.shadowColor, .blurRadius = style.shadowSize - kShadowMargin, .blurStyle = BlurStyle::Outer};
  if (paint.blurRadius <= 0) return;
  const int corner = std::clamp(style.cornerRadius, 0, std::min(box.Width(), box.Height()) / 2);
  for (const Rect& strip : FrameBetween(box.Grown(paint.blurRadius), box.Grown(-corner))) {
    CanvasSaver saver(canvas);
    canvas.ClipRect(strip);
    canvas.DrawRoundRect(box, static_cast<float>(style.cornerRadius), paint);
  }
}

}  // namespace

CWidget::CWidget(CViewNode* parent) : CElement(parent), content_(GetNode()->AddNode()) {
  CViewNode* node = GetNode();
  drag_.target.node = resize_.target.node = fling_.Target().node = node;
  content_->SetClip(true);
  content_->SetPosition(box_.paddingX, box_.paddingY);
  node->SetDrawable(true);
  JoinParentLayout();
}

void CWidget::OnDraw(Canvas& canvas) {
  const CViewNode* node = GetNode();
  const Rect box = Rect::At(0, 0, node->GetWidth(), node->GetHeight()).Grown(-box_.shadowSize);
  if (box.IsEmpty()) return;
  const BoxLook look{node->GetWidth(),    node->GetHeight(),    box_.fillColor,  box_.borderColor,
                     box_.shadowColor,    box_.cornerRadius,    box_.shadowSize, node->GetDrawShadow(),
                     node->GetDrawFill(), node->GetDrawBorder()};
  if (!look.shadow && !look.fill && !look.border) return;
  DrawKeptBox(canvas, look, [&](Canvas& target) {
    const auto radius = static_cast<float>(box_.cornerRadius);
    if (look.shadow) DrawBoxShadow(target, box, box_);
    if (look.fill) target.DrawRoundRect(box, radius, Paint::Fill(box_.fillColor));
    if (look.border) {
      // Through the centres of the box's outermost pixels, where a line is sharp.
      target.DrawRoundRect(RectF(box).Grown(-kBorderWidth / 2), radius, Paint::Stroke(box_.borderColor, kBorderWidth));
    }
  });
}

void CWidget::OnPointerDown(const PointerEvent& event) {
  if (gestures_.drag) {
    GetNode()->BringToFront();
    drag_.Begin();
  } else if (gestures_.fling) {
    fling_.OnPress();
  } else if (gestures_.resize) {
    resize_.Begin();
  } else {
    CElement::OnPointerDown(event);
  }
}

void CWidget::OnPointerUp(const PointerEvent& event) {
  drag_.End();
  fling_.OnRelease();
  resize_.End();
  if (gestures_.drag || (!gestures_.fling && !gestures_.resize)) CElement::OnPointerUp(event);
}

// A node that sizes itself to the content node includes that node's margin. Handing the margin back would make both
// grow without end.
void CWidget::OnWidthChanged() {
  const CViewNode* node = GetNode();
  const int margin = node->GetAutoWidth() || node->GetAutoSize() ? content_->GetMarginX() : 0;
  content_->SetWidth(node->GetWidth() - 2 * box_.paddingX - margin);
}

void CWidget::OnHeightChanged() {
  const CViewNode* node = GetNode();
  const int margin = node->GetAutoHeight() || node->GetAutoSize() ? content_->GetMarginY() : 0;
  content_->SetHeight(node->GetHeight() - 2 * box_.paddingY - margin);
}

void CWidget::OnRemoved() {
  drag_.Cancel();
  fling_.Stop();
  resize_.Cancel();
}

}  // namespace orvo
