// Shows the label's value as text, grows with it where the sheet lets it, and reports a click.
#include "gui/widgets/text_label.h"

#include "gui/containers/axis.h"
#include "gui/control/value_text.h"

namespace orvo {
namespace {

constexpr int kDefaultTextWidth = 300;

}  // namespace

CTextLabel::CTextLabel(CViewNode* parent) : CResponsiveControl(parent), text_(GetContentNode()->Add<CTextObject>()) {
  text_->SetFontSize(ScaleFont(kDefaultFontSize));
  text_->SetMode(TextMode::OneLineWords);
  text_->GetNode()->SetAutoHeight(true);
  text_->GetNode()->SetWidth(kDefaultTextWidth);
  text_->GetNode()->SetTextColor(GetStyle().text.normal);
}

void CTextLabel::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::HorizontalAlign) text_->SetHorizontalAlign(record.As<TextAlign>());
    if (record.id == PropertyId::VerticalAlign) text_->SetMode(record.As<TextMode>());
    if (record.id == PropertyId::FixedHeight) fixedHeight_ = record.Int();
  }
  ApplyFontTo(text_);

  CViewNode* text = text_->GetNode();
  Color& background = GetStyle().background.normal;
  if (background != 0) text->SetBackgroundColor(background);
  if (background == 0) background = GetNode()->GetBackgroundColor();

  text->SetAutoHeight(GetNode()->GetAutoHeight());
  text->SetAutoWidth(GetNode()->GetAutoWidth());
  if (!text->GetAutoHeight()) fixedHeight_ = GetNode()->GetHeight();
  OnHeightChanged();
}

void CTextLabel::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  if (GetData().empty()) return;
  ShowText(ValueToText(GetData(), GetValueType()).value_or(String()));
}

void CTextLabel::ShowText(StringView text) {
  CViewNode* textNode = text_->GetNode();
  const CViewNode* content = GetContentNode();
  text_->SetText(text);
  if (textNode->GetAutoWidth()) {
    // The height is measured again, now that the text has the room for one line.
    textNode->SetWidth(text_->MeasureWidth() + 1);
    text_->SetText(text);
    ResizeAlong(GetNode(), Axis::X, text.empty() ? 0 : content->GetX() + textNode->GetWidth() + Box().paddingX);
  }
  if (textNode->GetAutoHeight()) {
    const int height = std::max(content->GetY() + textNode->GetHeight() + Box().paddingY, fixedHeight_);
    ResizeAlong(GetNode(), Axis::Y, text.empty() ? 0 : height);
  } else if (!text.empty() && fixedHeight_ != 0) {
    ResizeAlong(GetNode(), Axis::Y, fixedHeight_);
  }
}

void CTextLabel::RefreshLook() { WearColors(CurrentLook(), text_->GetNode()); }

void CTextLabel::OnClick(const PointerEvent&) {
  if (!IsEnabled()) return;
  RefreshLook();
  Report(WidgetAction::LabelClicked);
}

void CTextLabel::OnWidthChanged() {
  CControl::OnWidthChanged();
  if (!text_->GetNode()->GetAutoWidth()) ResizeAlong(text_->GetNode(), Axis::X, GetContentNode()->GetWidth());
}

void CTextLabel::OnHeightChanged() {
  CControl::OnHeightChanged();
  if (!text_->GetNode()->GetAutoHeight()) ResizeAlong(text_->GetNode(), Axis::Y, GetContentNode()->GetHeight());
}

}  // namespace orvo
