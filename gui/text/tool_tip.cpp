// Lays the tooltip out around its text.
#include "gui/text/tool_tip.h"

#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

constexpr int kFontSize = 12;
constexpr int kInset = 3;
constexpr int kInitialSize = 100;

}  // namespace

CToolTip::CToolTip(CViewNode* parent) : CElement(parent), text_(GetNode()->Add<CTextObject>()) {
  text_->SetFontSize(ScaleFont(kFontSize));
  CViewNode* textNode = text_->GetNode();
  textNode->SetTextColor(kOpaqueBlack);
  textNode->SetAutoHeight(true);
  textNode->SetPosition(kInset, kInset);

  GetNode()->SetVisible(false);
  GetNode()->SetSize(kInitialSize, kInitialSize);
  GetNode()->SetBackgroundColor(kOpaqueWhite);
}

// The inset counts on both sides, so a box 200 wide leaves 194 for the text.
void CToolTip::OnWidthChanged() { text_->GetNode()->SetWidth(GetNode()->GetWidth() - 2 * kInset); }

// The box takes its height from the text node, which has auto height, so the text must be set
// before that height is read.
void CToolTip::SetText(StringView text) {
  text_->SetText(text);
  GetNode()->SetHeight(text_->GetNode()->GetHeight() + 2 * kInset);
}

// The order matters: the width decides where the text wraps, the wrapped text decides the height,
// and the height limits y. On a screen 800 wide, a box of 200 asked for at x 700 lands at 600.
void CToolTip::Show(Point position, int width, StringView text) {
  CViewNode* node = GetNode();
  node->SetWidth(width);
  SetText(text);
  node->SetPosition(std::min(position.x, ScreenWidth() - width),
                    std::min(position.y, ScreenHeight() - node->GetHeight()));
  node->SetVisible(true);
  node->BringToFront();
}

void CToolTip::Hide() { GetNode()->SetVisible(false); }

}  // namespace orvo
