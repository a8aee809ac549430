// Shows the picture of the current look, with the hovered one on top, both as large as the node's content.
#include "gui/widgets/image_view.h"

namespace orvo {

CImageView::CImageView(CViewNode* parent)
    : CResponsiveControl(parent), base_(GetContentNode()->AddNode()), overlay_(GetContentNode()->AddNode()) {}

void CImageView::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  // On both nodes, a translucent colour would be blended twice.
  base_->SetBackgroundColor(GetStyle().background.normal);
  GetNode()->SetBackgroundColor(0);
}

void CImageView::RefreshLook() {
  const PerLook<ImageRef>& images = GetStyle().image;
  const ImageRef& picture = !IsEnabled() && images.disabled.IsSet() ? images.disabled : images.normal;
  if (picture.IsSet()) base_->ShowImage(picture);

  if (IsEnabled() && IsHovered() && images.hovered.IsSet()) return overlay_->ShowImage(images.hovered);
  overlay_->SetShowImage(false);
}

void CImageView::OnWidthChanged() {
  CControl::OnWidthChanged();
  for (CViewNode* picture : {base_, overlay_}) picture->SetWidth(GetContentNode()->GetWidth());
}

void CImageView::OnHeightChanged() {
  CControl::OnHeightChanged();
  for (CViewNode* picture : {base_, overlay_}) picture->SetHeight(GetContentNode()->GetHeight());
}

}  // namespace orvo
