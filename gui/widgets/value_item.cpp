// Shows an entry, with its remove icon under the pointer; Delete or a click on the icon removes it, F4 or the third
// button follows it.
#include "gui/widgets/value_item.h"

#include <utility>

#include "uefi/text_input.h"

namespace orvo {
namespace {

// Draws a captioned entry with a small icon at its right end and turns clicks, the third button
// and two keys into requests, reported as the value of an Activate action. The pointer handlers
// keep overRemoveIcon_ in step with the pointer, and RefreshLook picks the icon's picture from
// that flag and the hover state. The entry does not take itself out of its list: it only reports
// what was asked for.
constexpr int kIconSize = 10;
constexpr int kIconInset = 5;
constexpr int kRemoveBand = 23;  // a click counts in a wider band than the icon itself
constexpr uint8_t kHighlightedTextAlpha = 100;

}  // namespace

CValueItem::CValueItem(CViewNode* parent) : CCaptionedControl(parent), removeIcon_(GetContentNode()->AddNode()) {
  removeIcon_->SetSize(kIconSize, kIconSize);
  // The reserved width is the whole click band, 23, not just the icon with its inset, 15.
  ReserveRight(kRemoveBand);
}

void CValueItem::ApplyProperties(const PropertyList& properties) {
  CCaptionedControl::ApplyProperties(properties);
  for (const PropertyRecord& record : properties) {
    if (record.id == PropertyId::ItemIcon) removeImage_ = record.Image();
    if (record.id == PropertyId::ItemIconHovered) hoveredRemoveImage_ = record.Image();
  }
}

void CValueItem::SetData(Bytes data) {
  if (data.empty()) SetText({});
  CCaptionedControl::SetData(std::move(data));
  const CViewNode* content = GetContentNode();
  // Placed after the base has taken the data, from the content's size at that moment: a content of
  // 200 by 30 puts the icon at x 185 and y 10.
  removeIcon_->SetPosition(content->GetWidth() - kIconSize - kIconInset, content->GetHeight() / 2 - kIconSize / 2);
}

void CValueItem::Activate() {
  Request(ValueItemRequest::Follow);
  RefreshLook();
}

void CValueItem::Request(ValueItemRequest request) {
  if (CanReport()) Report(WidgetAction::Activate, static_cast<uint32_t>(request));
}

void CValueItem::RefreshLook() {
  WearLook(GetNode());
  GetChildHost()->SetAlpha(IsOnlyHighlighted() ? kHighlightedTextAlpha : kOpaqueAlpha);

  // Both pictures must be set: with only one of them the icon is not shown at all.
  const bool hasIcon = removeImage_ != ImageId{} && hoveredRemoveImage_ != ImageId{};
  if (!hasIcon || !IsHovered() || !IsEnabled()) return removeIcon_->SetShowImage(false);
  removeIcon_->ShowImage({overRemoveIcon_ ? hoveredRemoveImage_ : removeImage_, GetStyle().image.normal.package});
}

bool CValueItem::IsInRemoveBand(const PointerEvent& event) const {
  const CViewNode* content = GetContentNode();
  return event.x > content->GetWidth() - kRemoveBand && event.x <= content->GetWidth() && event.y > 0 &&
         event.y <= content->GetHeight();
}

bool CValueItem::IsOverRemoveIcon(const PointerEvent& event) const {
  // In a content 200 wide, right is 195 and the icon takes x from 186 to 195, while the remove
  // band takes 178 to 200.
  const int right = GetContentNode()->GetWidth() - kIconInset;
  const int middle = GetContentNode()->GetHeight() / 2;
  return event.x > right - kIconSize && event.x <= right && event.y > middle - kIconSize / 2 &&
         event.y <= middle + kIconSize;
}

void CValueItem::OnClick(const PointerEvent& event) {
  if (IsEnabled() && IsInRemoveBand(event)) Request(ValueItemRequest::Remove);
}

void CValueItem::OnThirdButtonDown(const PointerEvent& event) {
  if (IsEnabled() && !IsInRemoveBand(event)) Activate();
}

void CValueItem::OnPointerEnter(const PointerEvent& event) {
  if (!IsEnabled()) return;
  // The flag changes before the base handler runs, so a redraw from there already sees the new
  // value. The redraw here covers a pointer that crosses the icon's edge inside an entry that is
  // already hovered.
  const bool wasOverIcon = std::exchange(overRemoveIcon_, IsOverRemoveIcon(event));
  if (IsHovered() && overRemoveIcon_ != wasOverIcon) RefreshLook();
  CCaptionedControl::OnPointerEnter(event);
}

void CValueItem::OnHoverChanged(const PointerEvent& event) {
  // Without this the next hover could start with the icon lit.
  if (!IsHovered()) overRemoveIcon_ = false;
  PassHoverToParent(event);
}

bool CValueItem::OnKey(SetupAction action) {
  // Enter counts as handled but requests nothing.
  if (action == SetupAction::Enter) return true;
  const uint16_t scanCode = GetLastKeyScanCode();
  if (scanCode != SCAN_F4 && scanCode != SCAN_DELETE) return CControl::OnKey(action);
  Request(scanCode == SCAN_F4 ? ValueItemRequest::Follow : ValueItemRequest::Remove);
  return true;
}

void CValueItem::OnFocusOut() {
  overRemoveIcon_ = false;
  CCaptionedControl::OnFocusOut();
}

}  // namespace orvo
