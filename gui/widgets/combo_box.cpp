// Places the box's label and button, shows the current option, and opens the drop-down list below or above it.
#include "gui/widgets/combo_box.h"

#include "gui/containers/page_container.h"
#include "gui/control/text_fitting.h"
#include "gui/widgets/option_text.h"

namespace orvo {
namespace {

// Between the box and its list, in layout units.
constexpr int kGapBelow = 2;
constexpr int kGapAbove = 6;

// The second test is a range over the enum, so it depends on the order of PropertyId: an id placed
// between these two is sent to the list as well. Font key and size serve both the box and its
// list.
bool BelongsToDropDown(PropertyId id) {
  return id == PropertyId::FontKey || id == PropertyId::FontSize || id == PropertyId::TextColorDisabled ||
         (id >= PropertyId::ListTextColor && id <= PropertyId::RowBackgroundHoveredFocused);
}

}  // namespace

CComboBox::CComboBox(CViewNode* parent)
    : CResponsiveControl(parent),
      label_(GetContentNode()->Add<CTextObject>()),
      button_(AddInnerButton(GetContentNode(), [this] { OnButton(); })),
      dropDown_(GetNode()->Add<COptionList>()),
      fontSize_(ScaleFont(kDefaultFontSize)) {
  label_->GetNode()->SetTextColor(GetStyle().text.normal);
  dropDown_->BindAsPart([this](WidgetAction action, EventValue value) { OnDropDown(action, value); });
  dropDown_->GetNode()->SetVisible(false);
  dropDown_->BuildRowsOnDemand();
  GetContentNode()->SetClip(false);
  Box().borderColor = kOpaqueWhite;
  GetNode()->SetDrawFill(true);
  ShowFrame();
}

void CComboBox::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  PropertyList forDropDown;
  for (const PropertyRecord& record : properties) {
    ApplyOwnProperty(record);
    if (BelongsToDropDown(record.id)) forDropDown.push_back(record);
  }
  // The list is given the normal border colour out of the style, not the record as it came.
  // Without a Border record in this call, nothing about the border is sent, and the list keeps
  // what it has.
  const ControlStyle& style = GetStyle();
  if (FindProperty(properties, PropertyId::Border)) forDropDown.emplace_back(PropertyId::Border, style.border.normal);
  dropDown_->ApplyProperties(forDropDown);

  ApplyFontTo(label_);
  // Size 0 means that the style names none; the scaled default or the last size then stays in use.
  if (style.fontSize != 0) fontSize_ = style.fontSize;
  label_->GetNode()->SetBackgroundColor(style.background.normal);
  button_->GetStyle().image = style.image;
  // Comes last, because the records may have changed the button's size and the label's position,
  // and both enter into the layout.
  PlaceParts();
}

void CComboBox::ApplyOwnProperty(const PropertyRecord& record) {
  if (record.id == PropertyId::HorizontalAlign) label_->SetHorizontalAlign(record.As<TextAlign>());
  if (record.id == PropertyId::TextX) label_->GetNode()->SetX(record.Int());
  if (record.id == PropertyId::RightInset) label_->SetRightInset(record.Int());
  if (record.id == PropertyId::MayOpenUpwards) mayOpenUpwards_ = record.Flag();
  if (record.id == PropertyId::ButtonWidth) button_->GetNode()->SetWidth(record.Int());
  if (record.id == PropertyId::ButtonHeight) button_->GetNode()->SetHeight(record.Int());
}

// The button goes first, since the label's width is what remains to its left. With a box 200 wide,
// a horizontal margin of 2, a shadow of 4 and a button 20 wide, the inset is 10 and the button
// stands at 170. A label at 8 then gets 170 - 6 - 8 = 156.
void CComboBox::PlaceParts() {
  const CViewNode* own = GetNode();
  CViewNode* button = button_->GetNode();
  CViewNode* label = label_->GetNode();
  const int inset = 3 * own->GetMarginX() + Box().shadowSize;
  button->SetPosition(own->GetWidth() - inset - button->GetWidth(),
                      (own->GetHeight() - button->GetHeight()) / 2 - own->GetMarginY());
  label->SetSize(button->GetX() - 3 * own->GetMarginX() - label->GetX(), own->GetHeight() - 2 * own->GetMarginY());
  dropDown_->GetNode()->SetWidth(own->GetWidth());
}

// ---- The value

void CComboBox::SetValueType(ValueType type) {
  CControl::SetValueType(type);
  dropDown_->SetValueType(type);
}

void CComboBox::SetValueStyle(ValueStyle style) {
  CControl::SetValueStyle(style);
  dropDown_->SetValueStyle(style);
}

// Empty data leaves the shown option as it is. The index is read before the data is moved into the
// list. For an option value only the low 16 bits count as the index; other types show entry 0.
void CComboBox::SetData(Bytes data) {
  if (data.empty()) return;
  const size_t index = GetValueType() == ValueType::Option ? static_cast<uint16_t>(LoadUnsigned(data)) : 0;
  dropDown_->SetData(std::move(data));
  ShowOption(index);
}

void CComboBox::ShowOption(size_t index) {
  const ValueOptions& options = dropDown_->GetOptions();
  // An index past the last entry, or an empty list of options, keeps the label, colours and frame
  // of before.
  if (index >= options.entries.size()) return;
  const String& option = options.entries[index];

  const auto marker = GetValueType() == ValueType::Option ? ParseMarker(options.entries) : std::nullopt;
  const StyledText plain{options.title ? *options.title : option};
  // A marker wins over a colour prefix, and the title replaces the option's text only when there
  // is neither.
  const StyledText shown = marker ? *marker : ParseColorPrefix(option).value_or(plain);
  FitOnOneLine(label_, shown.text, fontSize_, label_->GetNode()->GetWidth());
  optionColor_ = shown.color;
  optionBackground_ = shown.background;
  showsMarker_ = marker.has_value();
  ShowFrame();
  RefreshLook();
}

// A marker stands there like a plain text.
void CComboBox::ShowFrame() {
  GetNode()->SetDrawBorder(!showsMarker_);
  GetNode()->SetDrawShadow(!showsMarker_);
  // A hidden button goes with the marker look; otherwise the button follows the state of the box,
  // which is why SetState calls this after the base class has taken the new state.
  button_->SetState(showsMarker_ ? ControlState::Hidden : GetState());
  button_->GetNode()->SetAlpha(IsEnabled() ? kOpaqueAlpha : kDisabledPictureAlpha);
}

void CComboBox::SetState(ControlState state) {
  if (state != ControlState::Normal) Close();
  CResponsiveControl::SetState(state);
  ShowFrame();
}

// The base class goes first, so that the option's background can replace the fill it chose.
// Disabled and hovered looks keep their own fill, or the user could not tell them apart on a
// coloured option.
void CComboBox::RefreshLook() {
  CControl::RefreshLook();
  const Look look = CurrentLook();
  if (optionBackground_ != 0 && look != Look::Disabled && look != Look::Hovered) {
    Box().fillColor = optionBackground_;
    GetNode()->Invalidate();
  }

  // The first of these that is set.
  const PerLook<Color>& text = GetStyle().text;
  // A disabled box whose style has no disabled text colour still shows the option's colour, for
  // example. If all six are 0, the label keeps the colour it has.
  for (const Color color : {IsEnabled() ? 0 : text.disabled, optionColor_, text[look], IsHovered() ? text.hovered : 0,
                            IsFocused() ? text.focused : 0, text.normal}) {
    if (color != 0) return label_->GetNode()->SetTextColor(color);
  }
}

// ---- Opening and closing

void CComboBox::Open() {
  // With no rows open_ stays false, so no Close is owed.
  if (dropDown_->GetRowCount() == 0) return;
  open_ = true;
  // The rows are built only now, and before DropDownY, which needs the list's final height.
  dropDown_->BuildPendingRows();
  CViewNode* list = dropDown_->GetNode();
  list->SetY(DropDownY());
  list->SetInteractive(true);
  dropDown_->ShowSelectedRow();
  list->SetVisible(true);

  // The list lies over the rows that follow.
  if (CViewNode* row = GetNode()->GetOwnedAncestor()) row->BringToFront();
  GetNode()->BringToFront();
  SetPageSlideIdle(false);
}

// Below the box if the frame around its row has the room, else above it, else at the frame's bottom.
int CComboBox::DropDownY() const {
  const CViewNode* own = GetNode();
  const int below = own->GetHeight() + ScaleY(kGapBelow);
  const CViewNode* row = own->GetOwnedAncestor();
  const CViewNode* frame = row ? row->GetOwnedAncestor() : nullptr;
  // Without permission to open upwards, or without a frame to measure against, the list goes below
  // whatever the room.
  if (!mayOpenUpwards_ || !frame) return below;

  const int height = dropDown_->GetNode()->GetHeight();
  // All positions are relative to the box's top. These two are the first and the last place at
  // which the list still lies inside the frame, so lowest < highest means that it is taller than
  // the frame.
  const int highest = own->GetRelativeY(frame);
  const int lowest = highest + frame->GetHeight() - height;
  const int above = -height - ScaleY(kGapAbove);
  // Take a box 30 high, a list of 80 and unscaled gaps: below is 32 and above is -86. In a frame
  // of 200 that starts at -100, lowest is 20, so the list opens at -86. In a frame of 150 that
  // starts at -60, -86 is too high, and the list goes to lowest, 10.
  if (below <= lowest || lowest < highest) return below;
  return above >= highest ? above : lowest;
}

// Many paths end here, also with the list already closed. The early return keeps them from sending
// a repaint notice or setting the page slide idle without an Open before.
void CComboBox::Close() {
  if (!open_) return;
  open_ = false;
  dropDown_->GetNode()->SetVisible(false);
  dropDown_->GetNode()->SetInteractive(false);
  // Plus and minus go on from the value, not from a row that was only looked at.
  dropDown_->ShowSelectedRow();
  RelinkSiblings(GetNode());
  GetNode()->NotifyOwnerAncestor(Notice::Repaint);
  SetPageSlideIdle(true);
}

void CComboBox::OnButton() {
  if (open_) return Close();
  if (!IsFocused()) GiveFocus(GetNode());
  // Asked again, because the request for focus may not have succeeded; the list opens only on a
  // focused box, as losing the focus closes it.
  if (IsFocused()) Open();
}

// Closes first, so that whoever receives the report finds the list already gone. Any action but
// Activate just closes it.
void CComboBox::OnDropDown(WidgetAction action, EventValue value) {
  Close();
  if (action == WidgetAction::Activate) Report(action, value);
}

void CComboBox::OnClick(const PointerEvent&) {
  if (IsEnabled()) OnButton();
}

void CComboBox::OnPointerUpElsewhere(const PointerEvent& event) {
  // The list is a child of the box's node, so a release over one of its rows counts as inside and
  // leaves it open here.
  if (!event.hit || !event.hit->IsInside(GetNode())) Close();
}

bool CComboBox::OnKey(SetupAction action) {
  const bool sideways = action == SetupAction::Left || action == SetupAction::Right;
  if (open_ && sideways) {
    Close();
    return true;
  }
  // An open list gets every key but Left and Right, Enter included. Plus and minus reach it even
  // while closed, and so step the value without opening it.
  if (open_ || action == SetupAction::Plus || action == SetupAction::Minus) return dropDown_->OnKey(action);
  if (action != SetupAction::Enter) return CControl::OnKey(action);
  Open();
  return true;
}

void CComboBox::OnFocusOut() {
  Close();
  CResponsiveControl::OnFocusOut();
}

void CComboBox::OnRemoved() {
  CControl::OnRemoved();
  // Close is not used on removal; only the page slide, held since Open, is let go.
  if (open_) SetPageSlideIdle(true);
}

}  // namespace orvo
