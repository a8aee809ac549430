// A row of an option list marks itself current and tells its list when clicked; a row on a page by itself reports
// to its page, and takes Enter.
#include "gui/widgets/list_item.h"

namespace orvo {
namespace {

constexpr int kTextInset = 10;
// On the right, the text keeps clear of the thumb of a list that scrolls, which lies 7 to 10 pixels from the edge.
constexpr int kRightRoom = 16;

}  // namespace

CListItem::CListItem(CViewNode* parent) : CTextLabel(parent) {
  GetStyle().text.normal = kOpaqueWhite;
  CTextObject* text = GetTextObject();
  text->SetMode(TextMode::WrapWords);
  text->SetRightInset(kRightRoom);
  text->GetNode()->SetTextColor(kOpaqueWhite);
  text->GetNode()->SetX(kTextInset);
  text->GetNode()->SetVerticalAlignment(Alignment::Center);
  GetNode()->SetInteractive(true);
  if (parent) GetNode()->SetWidth(parent->GetWidth());
}

void CListItem::ShowAsCurrent(bool current) {
  SetFocused(current);
  RefreshLook();
}

void CListItem::ApplyProperties(const PropertyList& properties) {
  CTextLabel::ApplyProperties(properties);
  GetTextObject()->GetNode()->SetAutoHeight(true);
  const CViewNode* parent = GetNode()->GetParent();
  if (parent && GetNode()->GetWidth() == 0) GetNode()->SetWidth(parent->GetWidth());
}

void CListItem::Activate() {
  if (onActivate_) onActivate_();
}

void CListItem::OnClick(const PointerEvent&) {
  if (IsEnabled()) Activate();
}

void CListItem::OnWidthChanged() {
  CControl::OnWidthChanged();
  CViewNode* text = GetTextObject()->GetNode();
  if (text->GetAutoWidth()) return;
  text->SetWidth(GetContentNode()->GetWidth() - kTextInset);
  if (!GetText().empty()) ShowText(String(GetText()));
}

void CSelectableListItem::Activate() {
  if (CanReport()) Report(WidgetAction::Activate);
}

bool CSelectableListItem::OnKey(SetupAction action) {
  return action != SetupAction::NextField && ActivateOnEnter(action);
}

}  // namespace orvo
