// What the pages and dialogs have in common, for their property sheets. A sheet adds the position, and whatever
// differs.
#pragma once

#include "gui/containers/page_container.h"
#include "gui/text/text_layout.h"
#include "gui/theme/styles.h"
#include "gui/widgets/captioned_control.h"

namespace orvo::page_style {

// ---- Pages

// Roots are a little higher than the layout, so that no scale factor leaves a gap at the bottom.
inline constexpr Property kWholeScreen[] = {At(0, 0), Size(1024, 786)};
inline constexpr Property kPage[] = {Style(kWholeScreen), Background(palette::kGround)};

inline constexpr Property kTopBar[] = {At(0, 0), Size(1024, 80), Background(palette::kGroundDeep)};
inline constexpr Property kBottomBar[] = {At(0, 688), Size(1024, 80), Background(palette::kGroundDeep)};
inline constexpr Property kBrandLogo[] = {At(19, 12), Size(92, 24), Image(ImageId::BrandLogo)};
inline constexpr Property kHairline[] = {Background(palette::kLine)};

inline constexpr Property kBarButton[] = {Size(150, 26), Style(style::kFlatButton)};
// As wide as its icon and its text.
inline constexpr Property kIconButton[] = {
    Size(120, 18),
    Font(13),
    Style(style::kAccentTextLooks),
    Set(PropertyId::IconPlacement, IconPlacement::Left),
    Set(PropertyId::IconSize, 16),
    Enable(PropertyId::TextHostAutoSize),
    Enable(PropertyId::ReportHover),
};

inline constexpr Property kParagraph[] = {AutoHeight(), Wrapping(TextMode::WrapWords)};

// ---- Dialogs: a band across the dimmed page

inline constexpr Property kDialogRoot[] = {Style(kWholeScreen)};
inline constexpr Property kScrim[] = {At(0, 0), Size(1024, 768), Background(palette::kScrim)};
inline constexpr Property kBand[] = {At(0, 229), Size(1024, 350), Background(palette::kPanel)};
inline constexpr int kTitleFontSize = 18;
inline constexpr int kBodyFontSize = 14;
inline constexpr int kTextWidth = 600;
inline constexpr Property kTitle[] = {Size(kTextWidth, 32), Font(kTitleFontSize), TextColor(palette::kText)};
inline constexpr Property kBody[] = {Width(kTextWidth), Font(kBodyFontSize), TextColor(palette::kTextSecondary),
                                     Style(kParagraph)};
inline constexpr Property kRule[] = {Size(512, 10), TextColor(palette::kSeparator)};
inline constexpr int kButtonWidth = 130;
inline constexpr int kButtonHeight = 35;
inline constexpr Property kButton[] = {Size(kButtonWidth, kButtonHeight), Style(style::kButton)};
// Keeps the size that the sheet gives it.
inline constexpr Property kList[] = {Style(style::kOptionList), Set(PropertyId::ListAutoHeight, false)};

}  // namespace orvo::page_style
