// Sizes a node to its text, and draws the text with its shadow or glow.
#include "gui/text/text_object.h"

namespace orvo {
namespace {

constexpr int kFallbackFontSize = 12;
constexpr float kDefaultLineGap = 4;
// Below the last line of an automatically sized text, for its descenders.
constexpr int kBottomRoom = 4;
// A shadow is moved and blurred by its size less this.
constexpr int kShadowCore = 2;
// A picture of a line of help is about 64 KiB.
constexpr size_t kMostPictureBytes = 512 * 1024;

}  // namespace

int MeasureWrappedHeight(StringView text, int fontSize, int width, TextMode mode) {
  CTextLayout layout;
  layout.font = {FindTypeface({}), fontSize > 0 ? fontSize : kFallbackFontSize};
  layout.spacingExtra = kDefaultLineGap;
  layout.mode = mode;
  layout.rect = Rect::At(0, 0, width, 0);
  layout.SetText(text);
  return static_cast<int>(layout.MeasureHeight()) + kBottomRoom;
}

CTextObject::CTextObject(CViewNode* parent) : CElement(parent) {
  SetClassInfo(kClassInfo);
  layout_.spacingExtra = kDefaultLineGap;
  layout_.verticalAlign = VerticalAlign::Middle;
  GetNode()->SetDrawable(true);
  JoinParentLayout();
}

void CTextObject::SetText(StringView text) {
  if (text.empty() && text_.empty()) return;
  if (text != text_) {
    text_ = text;
    layout_.SetText(text_);
    GetNode()->Invalidate();
  }
  SizeToText();
}

void CTextObject::SetLineSpacing(float multiplier, float extra) {
  Change(layout_.spacingMultiplier, multiplier);
  Change(layout_.spacingExtra, extra);
}

void CTextObject::SetShadow(int size, Color color) {
  Change(shadowSize_, size);
  Change(shadowColor_, color);
}

TextFont CTextObject::CurrentFont() const {
  return {FindTypeface(fontKey_), fontSize_ > 0 ? fontSize_ : kFallbackFontSize};
}

int CTextObject::MeasureWidth() const { return MeasureTextWidth(layout_.GetVisibleText(), CurrentFont()); }

void CTextObject::PrepareLayout(int width, int height, int shift) {
  layout_.font = CurrentFont();
  layout_.rect = Rect::At(padding_.x + xOffset_ + shift, padding_.y + shift, width - 2 * padding_.x - rightInset_,
                          height - 2 * padding_.y);
}

int CTextObject::ShadowMargin() const { return GetNode()->GetShadow() ? 2 * shadowSize_ : 0; }

int CTextObject::FittingWidth() const { return MeasureWidth() + 2 * padding_.x + rightInset_ + ShadowMargin(); }

int CTextObject::FittingHeight(int width) {
  PrepareLayout(width, 0);
  return static_cast<int>(layout_.MeasureHeight()) + 2 * padding_.y + kBottomRoom + ShadowMargin();
}

void CTextObject::SizeToText() {
  CViewNode* node = GetNode();
  if (node->GetAutoSize()) {
    const int width = FittingWidth();
    const int room = node->GetParent() ? node->GetParent()->GetWidth() : 0;
    node->SetHeight(FittingHeight(room > 0 ? room : width));
    node->SetWidth(width);
  } else if (node->GetAutoHeight()) {
    node->SetHeight(FittingHeight(node->GetWidth()));
  } else if (node->GetAutoWidth()) {
    node->SetWidth(FittingWidth());
  }
}

void CTextObject::KeepPictures(size_t count) {
  if (!keptPictures_) keptPictures_ = std::make_unique<KeptPictures<Look>>(count, kMostPictureBytes);
}

CTextObject::Look CTextObject::CurrentLook() const {
  const CViewNode* node = GetNode();
  const TextFont font = CurrentFont();
  return {text_,
          node->GetWidth(),
          node->GetHeight(),
          node->GetTextColor(),
          node->GetShadow(),
          node->GetShadowBlurStyle(),
          fontKey_,
          font.typeface,
          font.size,
          layout_.spacingMultiplier,
          layout_.spacingExtra,
          layout_.mode,
          layout_.horizontalAlign,
          layout_.verticalAlign,
          layout_.caret,
          padding_,
          rightInset_,
          xOffset_,
          glowRadius_,
          shadowSize_,
          shadowColor_};
}

void CTextObject::OnDraw(Canvas& canvas) {
  if (!keptPictures_) return DrawText(canvas);
  const CViewNode* node = GetNode();
  keptPictures_->Draw(canvas, CurrentLook(), node->GetWidth(), node->GetHeight(),
                      [this](Canvas& target) { DrawText(target); });
}

void CTextObject::DrawText(Canvas& canvas) {
  const CViewNode* node = GetNode();
  if (node->GetShadow()) {
    const int spread = shadowSize_ - kShadowCore;
    PrepareLayout(node->GetWidth(), node->GetHeight(), spread);
    layout_.DrawPlain(canvas, {.color = shadowColor_, .blurRadius = spread});
  }
  PrepareLayout(node->GetWidth(), node->GetHeight());
  layout_.Draw(canvas,
               {.color = node->GetTextColor(), .blurRadius = glowRadius_, .blurStyle = node->GetShadowBlurStyle()});
}

}  // namespace orvo
