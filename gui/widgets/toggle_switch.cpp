// Shows the switch's picture for its position and look, with its two labels, and reports the position asked for.
#include "gui/widgets/toggle_switch.h"

#include "gui/theme/palette.h"
#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

constexpr int kLabelFontSize = 14;

using Id = PropertyId;

constexpr PerLook<ImageProperties> kOnProperties{
    .normal = {Id::OnFile, Id::OnPackage, Id::OnImage},
    .focused = {Id::OnFileFocused, Id::OnPackageFocused, Id::OnImageFocused},
    .disabled = {Id::OnFileDisabled, Id::OnPackageDisabled, Id::OnImageDisabled},
    .hovered = {Id::OnFileHovered, Id::OnPackageHovered, Id::OnImageHovered},
    .hoveredFocused = {Id::OnFileHoveredFocused, Id::OnPackageHoveredFocused, Id::OnImageHoveredFocused},
};

constexpr PerLook<ImageProperties> kOffProperties{
    .normal = {Id::OffFile, Id::OffPackage, Id::OffImage},
    .focused = {Id::OffFileFocused, Id::OffPackageFocused, Id::OffImageFocused},
    .disabled = {Id::OffFileDisabled, Id::OffPackageDisabled, Id::OffImageDisabled},
    .hovered = {Id::OffFileHovered, Id::OffPackageHovered, Id::OffImageHovered},
    .hoveredFocused = {Id::OffFileHoveredFocused, Id::OffPackageHoveredFocused, Id::OffImageHoveredFocused},
};

}  // namespace

CToggleSwitch::CToggleSwitch(CViewNode* parent) : CResponsiveControl(parent), image_(GetContentNode()->AddNode()) {
  for (CTextObject*& label : labels_) {
    label = image_->Add<CTextObject>();
    label->SetFontSize(ScaleFont(kLabelFontSize));
    label->SetHorizontalAlign(TextAlign::Center);
    label->GetNode()->SetTextColor(palette::kAmber);
  }
}

void CToggleSwitch::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::ToggleLabels) labelMode_ = record.As<ToggleLabels>();
    for (const Look look : kAllLooks) {
      kOnProperties[look].Apply(record, onImages_[look]);
      kOffProperties[look].Apply(record, offImages_[look]);
    }
  }
  for (CTextObject* label : labels_) label->GetNode()->SetVisible(labelMode_ != ToggleLabels::None);
  if (labelMode_ == ToggleLabels::None) return;
  WriteLabels(u"On", u"Off");
  RefreshLook();
}

void CToggleSwitch::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  if (!GetData().empty()) on_ = GetData().front() != 0;
  if (labelMode_ != ToggleLabels::None) WriteLabels(u"ON", u"OFF");
}

// Only the first call counts.
void CToggleSwitch::WriteLabels(StringView on, StringView off) {
  if (!labels_[0]->GetText().empty()) return;
  const bool onOff = labelMode_ == ToggleLabels::OnOff;
  labels_[0]->SetText(onOff ? on : u"PWM");
  labels_[1]->SetText(onOff ? off : u"DC");
}

void CToggleSwitch::Activate() {
  if (GetNode()->IsInteractive()) Report(WidgetAction::Activate, on_ ? 0 : 1);
}

// Files count only in pairs, but for the normal look. Nothing means that the picture stays.
std::optional<ImageRef> CToggleSwitch::ImageFor(Look look) const {
  const ImageRef& on = onImages_[look];
  const ImageRef& off = offImages_[look];
  const ImageRef& current = on_ ? on : off;
  if (look == Look::Normal) return current.file || !off.file ? current : off;
  if (on.file && off.file) return current;
  if (look != Look::Focused && !(on.HasResource() && off.HasResource())) return std::nullopt;
  return ImageRef(current.id, current.package);
}

void CToggleSwitch::RefreshLook() {
  const Look look = ShownLook();
  if (const auto image = ImageFor(look)) image_->ShowImage(*image);
  for (CTextObject* label : labels_) Recolor(label->GetNode(), GetStyle().text[look]);
}

void CToggleSwitch::OnClick(const PointerEvent& event) {
  const int half = GetNode()->GetWidth() / 2;
  if (IsEnabled() && (on_ ? event.x > half : event.x < half)) Activate();
}

void CToggleSwitch::OnHoverChanged(const PointerEvent&) {
  if (!CanReport()) return;
  IsHovered() ? Report(WidgetAction::HoverBegan, 0) : Report(WidgetAction::HoverEnded, 1);
}

void CToggleSwitch::OnWidthChanged() {
  CControl::OnWidthChanged();
  PlaceLabels();
}

void CToggleSwitch::OnHeightChanged() {
  CControl::OnHeightChanged();
  PlaceLabels();
}

void CToggleSwitch::PlaceLabels() {
  image_->SetSize(GetContentNode()->GetWidth(), GetContentNode()->GetHeight());
  const int half = image_->GetWidth() / 2;
  for (CTextObject* label : labels_) label->GetNode()->SetSize(half - Box().shadowSize, image_->GetHeight());
  labels_[0]->GetNode()->SetX(Box().shadowSize);
  labels_[1]->GetNode()->SetX(half);
}

}  // namespace orvo
