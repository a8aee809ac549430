// The shared styles of the widgets, for property sheets: {Item::Ok, {At(520, 534), Size(130, 35),
// Style(style::kButton)}}. A later property wins, so a sheet can change single values after the style.
#pragma once

#include "generated/image_ids.h"
#include "gui/control/properties.h"
#include "gui/text/text_layout.h"
#include "gui/theme/palette.h"
#include "gui/view/view_node.h"

namespace orvo::style {

// ---- The five looks

inline constexpr Property kTextLooks[] = {
    TextColor(palette::kText),
    TextColor(palette::kText, Look::Focused),
    TextColor(palette::kText, Look::Hovered),
    TextColor(palette::kText, Look::HoveredFocused),
    TextColor(palette::kTextDisabled, Look::Disabled),
    Set(PropertyId::TextColorHighlighted, palette::kText),
};

// For a control without any fill, whose text alone shows the focus.
inline constexpr Property kAccentTextLooks[] = {
    Style(kTextLooks),
    TextColor(palette::kAccent, Look::Focused),
    TextColor(palette::kAccentBright, Look::Hovered),
    TextColor(palette::kAccentBright, Look::HoveredFocused),
    Set(PropertyId::TextColorHighlighted, palette::kAccent),
};

// An outlined box, three pixels inside the node.
inline constexpr Property kBoxLooks[] = {
    DrawFill(),
    DrawBorder(),
    Fill(palette::kFillNormal),
    Fill(palette::kFillFocused, Look::Focused),
    Fill(palette::kFillHovered, Look::Hovered),
    Fill(palette::kFillHoveredFocused, Look::HoveredFocused),
    Fill(palette::kFillDisabled, Look::Disabled),
    Border(palette::kOutline),
    Border(palette::kAccent, Look::Focused),
    Border(palette::kTextMuted, Look::Hovered),
    Border(palette::kAccentBright, Look::HoveredFocused),
    Border(palette::kLine, Look::Disabled),
};

// Nothing at rest, a tint over the whole node otherwise.
inline constexpr Property kFlatLooks[] = {
    Background(palette::kFillFocused, Look::Focused),
    Background(palette::kFillHovered, Look::Hovered),
    Background(palette::kFillHoveredFocused, Look::HoveredFocused),
    Background(palette::kClear, Look::Disabled),
};

// ---- Buttons

inline constexpr Property kCentredText[] = {HAlign(Alignment::Center), VAlign(Alignment::Center)};
inline constexpr Property kLeadingText[] = {TextX(12), VAlign(Alignment::Center)};

inline constexpr Property kButton[] = {Font(14), Style(kTextLooks), Style(kBoxLooks), Style(kCentredText)};
// Tabs and the buttons of a bar.
inline constexpr Property kFlatButton[] = {Font(14), Style(kAccentTextLooks), TextColor(palette::kText, Look::Hovered),
                                           Style(kFlatLooks), Style(kCentredText)};
// An entry of a vertical list.
inline constexpr Property kListButton[] = {Font(15), Style(kTextLooks), Style(kFlatLooks), Style(kLeadingText)};
// A draggable tile or a large choice.
inline constexpr Property kTile[] = {Font(15), Style(kTextLooks), Style(kBoxLooks), Style(kLeadingText)};

// ---- Values

inline constexpr Property kEditBox[] = {Font(14), Style(kTextLooks), Style(kBoxLooks), TextX(12),
                                        Set(PropertyId::HorizontalAlign, VerticalAlign::Middle)};

inline constexpr Property kOptionRows[] = {
    Set(PropertyId::RowTextColor, palette::kText),
    Set(PropertyId::RowBackground, palette::kClear),
    Set(PropertyId::RowTextColorFocused, palette::kTextOnAccent),
    Set(PropertyId::RowBackgroundFocused, palette::kAccent),
    Set(PropertyId::RowTextColorHovered, palette::kText),
    Set(PropertyId::RowBackgroundHovered, palette::kFillHovered),
    Set(PropertyId::RowTextColorHoveredFocused, palette::kTextOnAccent),
    Set(PropertyId::RowBackgroundHoveredFocused, palette::kAccentBright),
};

// As high as its first ten rows; ListAutoHeight off keeps the height of the sheet.
inline constexpr Property kOptionList[] = {Font(14), Fill(palette::kSurface), Border(palette::kOutline),
                                           Style(kOptionRows)};

inline constexpr Property kComboBox[] = {
    Font(14),
    Style(kTextLooks),
    Style(kBoxLooks),
    Style(kOptionRows),
    Set(PropertyId::ListBackground, palette::kPanel),
    TextX(12),
    SetPair(PropertyId::ButtonWidth, 24, PropertyId::ButtonHeight, 24),
    Image(ImageId::ChevronDown),
    Image(ImageId::ChevronDownHovered, Look::Hovered),
};

inline constexpr Property kToggle[] = {
    Size(134, 36),
    Style(kTextLooks),
    SetPair(PropertyId::OnImage, ImageId::ToggleOn, PropertyId::OffImage, ImageId::ToggleOff),
    SetPair(PropertyId::OnImageFocused, ImageId::ToggleOnFocused, PropertyId::OffImageFocused,
            ImageId::ToggleOffFocused),
    SetPair(PropertyId::OnImageHovered, ImageId::ToggleOnHovered, PropertyId::OffImageHovered,
            ImageId::ToggleOffHovered),
    SetPair(PropertyId::OnImageHoveredFocused, ImageId::ToggleOnHoveredFocused, PropertyId::OffImageHoveredFocused,
            ImageId::ToggleOffHoveredFocused),
    SetPair(PropertyId::OnImageDisabled, ImageId::ToggleOnDisabled, PropertyId::OffImageDisabled,
            ImageId::ToggleOffDisabled),
};

// A toggle between two equal choices.
inline constexpr Property kSwitch[] = {
    Size(188, 25),
    Style(kTextLooks),
    SetPair(PropertyId::OnImage, ImageId::SwitchLeft, PropertyId::OffImage, ImageId::SwitchRight),
    SetPair(PropertyId::OnImageFocused, ImageId::SwitchLeftFocused, PropertyId::OffImageFocused,
            ImageId::SwitchRightFocused),
    SetPair(PropertyId::OnImageHovered, ImageId::SwitchLeftHovered, PropertyId::OffImageHovered,
            ImageId::SwitchRightHovered),
    SetPair(PropertyId::OnImageHoveredFocused, ImageId::SwitchLeftHoveredFocused, PropertyId::OffImageHoveredFocused,
            ImageId::SwitchRightHoveredFocused),
    SetPair(PropertyId::OnImageDisabled, ImageId::SwitchLeftDisabled, PropertyId::OffImageDisabled,
            ImageId::SwitchRightDisabled),
};

inline constexpr Property kCheckBox[] = {
    Size(18, 18),
    Image(ImageId::CheckBox),
    Image(ImageId::CheckBoxFocused, Look::Focused),
    Image(ImageId::CheckBoxChecked, Look::Hovered),
    Image(ImageId::CheckBoxCheckedHovered, Look::HoveredFocused),
};

// As wide as the three fields of its editor.
inline constexpr Property kPicker[] = {
    Width(168),
    Font(16),
    Style(kAccentTextLooks),
    TextColor(palette::kText, Look::Hovered),
    SetPair(PropertyId::FieldWidth, 56, PropertyId::FieldHeight, 28),
    SetPair(PropertyId::UpImage, ImageId::PickerUp, PropertyId::UpImageHovered, ImageId::PickerUpHovered),
    SetPair(PropertyId::DownImage, ImageId::PickerDown, PropertyId::DownImageHovered, ImageId::PickerDownHovered),
};

// ---- Rows

// A free-layout container that lights up while one of its children has the focus or the pointer.
inline constexpr Property kRow[] = {Background(palette::kFillFocusedRow, Look::Focused),
                                    Background(palette::kFillNormal, Look::Hovered)};

inline constexpr Property kTreeRow[] = {
    Font(14),
    AutoHeight(),
    SetPair(PropertyId::ExpandedIcon, ImageId::TreeExpanded, PropertyId::CollapsedIcon, ImageId::TreeCollapsed),
    SetPair(PropertyId::ActionIcon, ImageId::RowAdd, PropertyId::ActionIconHovered, ImageId::RowAddHovered),
};

inline constexpr Property kValueItem[] = {
    Style(kListButton),
    Font(14),
    SetPair(PropertyId::ItemIcon, ImageId::RowRemove, PropertyId::ItemIconHovered, ImageId::RowRemoveHovered),
};

// ---- The rest

inline constexpr Property kProgressBar[] = {Height(8), Background(palette::kGroundDeep)};

// The clock's button leads to the date and time page.
inline constexpr Property kClock[] = {Size(170, 36), Style(kAccentTextLooks), Icon(ImageId::ClockSettings)};

}  // namespace orvo::style
