// Lays out a text and an icon, and dresses them for each look.
#include "gui/widgets/captioned_control.h"

#include "gui/containers/axis.h"
#include "gui/control/text_fitting.h"
#include "gui/control/value_text.h"

namespace orvo {
namespace {

constexpr int kEdgeGap = 2;  // before the first of icon and text, and after the last
constexpr int kIconGap = 5;
constexpr int kWrappedTextPadding = 4;
constexpr uint8_t kHighlightAlpha = 0x14;

// A look without a picture of its own keeps the one that is shown, or else takes the normal one.
void ShowPictureOf(const PerLook<ImageRef>& pictures, Look look, CViewNode* node) {
  if (pictures[look].IsSet()) return node->ShowImage(pictures[look]);
  if (pictures.normal.IsSet() && !node->GetShowImage()) node->ShowImage(pictures.normal);
}

int Centred(int outer, int inner) { return outer / 2 - inner / 2; }

}  // namespace

CCaptionedControl::CCaptionedControl(CViewNode* parent)
    : CResponsiveControl(parent),
      icon_(GetContentNode()->AddNode()),
      textHost_(GetContentNode()->AddNode()),
      text_(textHost_->Add<CTextObject>()),
      fontSize_(ScaleFont(kDefaultFontSize)) {
  text_->SetFontSize(fontSize_);
  text_->GetNode()->SetTextColor(GetStyle().text.normal);
  text_->GetNode()->SetAutoSize(true);
  text_->GetNode()->SetAutoHeight(true);
  GetNode()->SetInteractive(true);
}

void CCaptionedControl::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) ApplyOwnProperty(record);
  ApplyFontTo(text_);
  if (GetStyle().fontSize != 0) fontSize_ = GetStyle().fontSize;

  text_->GetNode()->SetSize(GetNode()->GetWidth() - textX_, GetNode()->GetHeight());
  if (!caption_.empty()) return SetText(String(caption_));
  // An icon that never gets a text stays in the middle.
  icon_->SetPosition(Centred(GetNode()->GetWidth(), icon_->GetWidth()),
                     std::max(Centred(GetNode()->GetHeight(), icon_->GetHeight()), 0));
}

void CCaptionedControl::ApplyOwnProperty(const PropertyRecord& record) {
  CViewNode* text = text_->GetNode();
  switch (record.id) {
    case PropertyId::HorizontalAlign:
      // A text that sizes its node is aligned as a whole, one that wraps line by line.
      if (record.As<Alignment>() != Alignment::None) text_->SetHorizontalAlign(record.As<TextAlign>());
      return text->SetHorizontalAlignment(record.As<Alignment>());
    case PropertyId::VerticalAlign: return text->SetVerticalAlignment(record.As<Alignment>());
    case PropertyId::AutoHeight:
    case PropertyId::TextAutoHeight: return text->SetAutoSize(!record.Flag());
    case PropertyId::AutoSize: return text->SetAutoSize(record.Flag());
    case PropertyId::TextX: textX_ = record.Int(); return text->SetX(textX_);
    case PropertyId::TextHostAutoSize: sizesToText_ = record.Flag(); return;
    case PropertyId::IconSize: return icon_->SetSize(record.Int(), record.Int());
    case PropertyId::TextWidthLimit: textWidthLimit_ = record.Int(); return GetNode()->SetWidth(textWidthLimit_);
    case PropertyId::IconPlacement: placement_ = record.As<IconPlacement>(); return;
    case PropertyId::TextBackground: textBackground_ = record.Argb(); return;
    case PropertyId::TextBackgroundFocused: focusedTextBackground_ = record.Argb(); return;
    default: return;
  }
}

void CCaptionedControl::SetData(Bytes data) {
  CControl::SetData(std::move(data));
  if (GetData().empty()) return;
  const String text = ValueToText(GetData(), GetValueType()).value_or(String());
  if (text != caption_ || text.empty()) SetText(text);
}

void CCaptionedControl::SetText(StringView text) {
  caption_ = text;
  if (placement_ == IconPlacement::Left || placement_ == IconPlacement::Right) return LayOutBesideIcon();
  if (placement_ == IconPlacement::Above) return LayOutBelowIcon();
  LayOutAlone();
}

bool CCaptionedControl::HasIcon() const {
  return std::any_of(std::begin(kAllLooks), std::end(kAllLooks),
                     [this](Look look) { return GetStyle().icon[look].IsSet(); });
}

// For a control that takes its width from the text.
void CCaptionedControl::MeasureCaption() {
  textHost_->SetWidth(textWidthLimit_);
  text_->GetNode()->SetWidth(textWidthLimit_);
  text_->SetText(caption_);
}

// For a text that must make do with the width of its control, and with a height that does not grow: the lines that
// do not fit give way to dots at the end of the last one that does.
void CCaptionedControl::FitCaption(int width, std::optional<int> height) {
  CViewNode* text = text_->GetNode();
  if (text->GetAutoSize() && caption_.find(u'\n') == String::npos) {
    return FitOnOneLine(text_, caption_, fontSize_, width);
  }
  const bool autoSize = text->GetAutoSize();
  text_->SetMode(TextMode::WrapWords);
  text_->SetFontSize(fontSize_);
  text->SetAutoSize(false);
  text->SetWidth(width);
  text_->SetText(height ? FitIntoPixelHeight(caption_, fontSize_, width, *height) : caption_);
  text->SetAutoSize(autoSize);
}

int CCaptionedControl::FrameWidth() { return GetNode()->GetDrawBorder() ? Box().shadowSize + kEdgeGap : 0; }

void CCaptionedControl::LayOutAlone() {
  const CViewNode* text = text_->GetNode();
  if (sizesToText_) {
    MeasureCaption();
    return GetNode()->SetWidth(text->GetWidth() + 2 * textX_);
  }
  const int frame = FrameWidth();
  const int left = GetContentNode()->GetX() + std::max(textX_, frame);
  FitCaption(GetNode()->GetWidth() - left - std::max(reservedRight_, frame));
  if (GetNode()->GetAutoHeight() && text->GetHeight() > GetNode()->GetHeight()) {
    GetNode()->SetHeight(text->GetHeight() + kWrappedTextPadding);
  }
}

void CCaptionedControl::LayOutBesideIcon() {
  CViewNode* own = GetNode();
  CViewNode* text = text_->GetNode();
  const int iconWidth = icon_->GetWidth();
  if (sizesToText_) {
    MeasureCaption();
  } else {
    const int room = own->GetWidth() - GetContentNode()->GetX() - iconWidth - kIconGap - reservedRight_;
    textHost_->SetWidth(room);
    FitCaption(room - textX_ - kEdgeGap - FrameWidth(),
               own->GetAutoHeight() ? std::nullopt : std::optional<int>(own->GetHeight()));
  }
  const int textWidth = textX_ + text->GetWidth();
  if (!HasIcon()) return own->SetWidth(textWidth);
  if (sizesToText_) own->SetWidth(iconWidth + textWidth + kIconGap + 2 * kEdgeGap);

  const bool iconFirst = placement_ == IconPlacement::Left;
  textHost_->SetWidth(textWidth);
  textHost_->SetX(iconFirst ? iconWidth + kIconGap : kEdgeGap);
  icon_->SetX(iconFirst ? kEdgeGap : textWidth + kIconGap);
  text->SetY(Centred(own->GetHeight(), text->GetHeight()));
  if (icon_->GetHeight() < own->GetHeight()) icon_->SetY(Centred(own->GetHeight(), icon_->GetHeight()));
}

void CCaptionedControl::LayOutBelowIcon() {
  CViewNode* text = text_->GetNode();
  textHost_->SetWidth(textWidthLimit_);
  FitCaption(textWidthLimit_);
  if (!HasIcon()) return;

  GetNode()->SetSize(textWidthLimit_, icon_->GetHeight() + text->GetHeight());
  icon_->SetPosition(Centred(textWidthLimit_, icon_->GetWidth()), 0);
  textHost_->SetPosition(0, icon_->GetHeight());
  textHost_->SetHeight(text->GetHeight());
  text->SetPosition(Centred(textWidthLimit_, text->GetWidth()), 0);
}

void CCaptionedControl::WearLook(CViewNode* picture) {
  const ControlStyle& style = GetStyle();
  const Look look = IsOnlyHighlighted() ? Look::Focused : ShownLook();

  ShowPictureOf(style.image, look, picture);
  if (look == Look::Normal && !style.image.normal.IsSet()) picture->SetShowImage(false);
  if (placement_ != IconPlacement::None) ShowPictureOf(style.icon, look, icon_);

  Recolor(text_->GetNode(), IsOnlyHighlighted() ? style.highlightedText : style.text[look]);
  const Color background = style.background[look];
  if (look == Look::Normal || (background != 0 && !style.image[look].IsSet())) {
    GetNode()->SetBackgroundColor(IsOnlyHighlighted() ? WithAlpha(background, kHighlightAlpha) : background);
  }

  if (look == Look::Normal || look == Look::Hovered) {
    textHost_->SetBackgroundColor(textBackground_);
  } else if (look != Look::Disabled && focusedTextBackground_ != 0) {
    textHost_->SetBackgroundColor(focusedTextBackground_);
  }
}

void CCaptionedControl::OnHighlightChanged() {
  CControl::OnHighlightChanged();
  RefreshLook();
}

void CCaptionedControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  textHost_->SetWidth(GetContentNode()->GetWidth());
}

void CCaptionedControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  textHost_->SetHeight(GetContentNode()->GetHeight());
}

}  // namespace orvo
