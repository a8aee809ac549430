// Puts the label's text over the picture, centred on it unless the sheet says where.
#include "gui/widgets/labeled_icon.h"

#include "gui/control/value_text.h"
#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

constexpr int kLabelFontSize = 9;
constexpr int kRightShadow = 3;  // the label is centred on the picture without it

}  // namespace

CLabeledIcon::CLabeledIcon(CViewNode* parent) : CImageView(parent), label_(GetBaseNode()->Add<CTextObject>()) {
  label_->SetFontSize(ScaleFont(kLabelFontSize));
  label_->SetMode(TextMode::OneLineCharacters);
  label_->SetHorizontalAlign(TextAlign::Center);
  label_->GetNode()->SetAutoSize(true);
}

void CLabeledIcon::ApplyProperties(const PropertyList& properties) {
  CImageView::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::LabelX) labelPosition_.x = record.Int();
    if (record.id == PropertyId::LabelY) labelPosition_.y = record.Int();
  }
  ApplyFontTo(label_);
  const ControlStyle& style = GetStyle();
  label_->GetNode()->SetBackgroundColor(style.background.normal);
  label_->GetNode()->SetTextColor(style.text.normal != 0 ? style.text.normal : kOpaqueWhite);
}

void CLabeledIcon::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  if (!GetData().empty()) label_->SetText(LoadString(GetData()));

  CViewNode* label = label_->GetNode();
  if (labelPosition_ != kCentred) return label->SetPosition(labelPosition_.x, labelPosition_.y);
  const CViewNode* content = GetContentNode();
  label->SetPosition((content->GetWidth() - kRightShadow) / 2 - label->GetWidth() / 2,
                     content->GetHeight() / 2 - label->GetHeight() / 2);
}

}  // namespace orvo
