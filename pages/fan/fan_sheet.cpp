// The look of the fan tuning page.
#include "pages/fan/fan_sheet.h"

#include "gui/widgets/toggle_switch.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

using Item = FanItem;

// An alpha of 0xCC is 204 of 255, or 80 percent. The focused fan button uses it, and turns to the
// full accent colour when the pointer is over it too.
constexpr Color kChosenFanBackground = WithAlpha(palette::kAccent, 0xCC);

// Shared by the normal and the locked grid, so one picture can replace the other without a shift.
// It covers x 304 to 850 and y 233 to 522, which leaves a margin around ChartHost; move the two
// together.
constexpr Property kGrid[] = {At(304, 233), Size(546, 289)};
// Used by both the profile bar and the button bar, so the keys move through the two rows in the
// same way.
constexpr Property kBar[] = {Set(PropertyId::NavigationMode, NavigationMode::RowPassingUpDown)};

// Holds no position, because each profile row adds its own. At 80 wide, the first button is
// centred on x 40 and the last, at 338, on x 378, so Track, from 39 to 380, joins the centres; a
// change of width has to be carried over to it.
constexpr Property kProfileButton[] = {
    Size(80, 47),
    Font(14),
    Style(style::kAccentTextLooks),
    HAlign(Alignment::Center),
    VAlign(Alignment::End),
    Image(ImageId::FanProfileStop),
    Image(ImageId::FanProfileStopHovered, Look::Hovered),
    Image(ImageId::FanProfileStopFocused, Look::Focused),
    Image(ImageId::FanProfileStopFocused, Look::HoveredFocused),
};

// Positions of nested items count from the item around them: FanList ends at 45 + 287 = 332, the
// height of LeftPanel, and ButtonBar at 85 + 64 = 149, the height of ControlArea. FanButton and
// CurvePoint have a size but no position here. ProfileBar and ButtonBar both start at x 4, which
// lines Apply up with Manual at 338 and Exit with FanOffBox at 476.
constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kWholeScreen)}},
    {Item::Shade, {Style(page_style::kWholeScreen), Background(palette::kScrim)}},
    {Item::Panel, {At(0, 94), Size(1024, 610), Background(palette::kPanel)}},
    {Item::Grid, {Style(kGrid), Image(ImageId::FanGrid)}},
    {Item::LockedGrid, {Style(kGrid), Image(ImageId::FanGridLocked)}},
    {Item::Title, {At(130, 100), Width(400), AutoHeight(), Font(18), TextColor(palette::kText)}},
    {Item::Description,
     {At(130, 125), Width(761), Style(page_style::kParagraph), Font(16), TextColor(palette::kTextSecondary)}},

    {Item::LeftPanel, {At(133, 239), Size(128, 332)}},
    {Item::OptimizeAll,
     {At(0, 0), Size(128, 30), Font(18), Style(style::kAccentTextLooks), Style(style::kFlatLooks),
      Set(PropertyId::IconPlacement, IconPlacement::Left), Set(PropertyId::IconSize, 18), Icon(ImageId::OptimizeFans),
      Icon(ImageId::OptimizeFansHovered, Look::Focused), Icon(ImageId::OptimizeFansHovered, Look::Hovered),
      Icon(ImageId::OptimizeFansHovered, Look::HoveredFocused)}},
    {Item::Divider, {At(0, 35), Size(128, 10), TextColor(palette::kSeparator)}},
    {Item::FanList, {At(0, 45), Size(128, 287), Enable(PropertyId::TracksHighlight)}},
    {Item::FanButton,
     {Size(128, 29), Font(18), TextX(8), VAlign(Alignment::Center), Style(style::kAccentTextLooks),
      TextColor(palette::kAccent, Look::Hovered), TextColor(palette::kTextOnAccent, Look::Focused),
      TextColor(palette::kTextOnAccent, Look::HoveredFocused), Background(kChosenFanBackground, Look::Focused),
      Background(palette::kAccent, Look::HoveredFocused), Background(palette::kFillHovered, Look::Hovered)}},
    {Item::VerticalLine, {At(269, 230), Size(4, 390), Image(ImageId::FanPageRule)}},

    {Item::SwitchFrame, {At(331, 197), Size(496, 37)}},
    {Item::DriveSwitch, {At(303, 8), Style(style::kSwitch), Set(PropertyId::ToggleLabels, ToggleLabels::PwmDc)}},

    // The graph lies half a point inside the chart, so the curve runs through the centres of the points.
    {Item::ChartHost, {At(325, 244), Size(515, 266)}},
    {Item::Chart, {At(0, 0), Size(515, 266), SetPair(PropertyId::GraphOriginX, 10, PropertyId::GraphOriginY, 10)}},
    {Item::CurvePoint,
     {Size(21, 21), Image(ImageId::FanPoint), Image(ImageId::FanPointHovered, Look::Hovered),
      Image(ImageId::FanPointFocused, Look::Focused)}},

    {Item::ControlArea, {At(285, 555), Size(739, 149)}},
    {Item::ProfileBar, {At(4, 4), Size(700, 85), Style(kBar)}},
    {Item::Track, {At(39, 17), Size(341, 15), Image(ImageId::FanProfileTrack)}},
    {Item::Standard, {At(0, 11), Style(kProfileButton)}},
    {Item::Silent, {At(83, 11), Style(kProfileButton)}},
    {Item::Turbo, {At(168, 11), Style(kProfileButton)}},
    {Item::FullSpeed, {At(253, 11), Style(kProfileButton)}},
    {Item::Manual, {At(338, 11), Style(kProfileButton)}},
    {Item::FanOffBox, {At(476, 36), Style(style::kCheckBox)}},
    {Item::FanOffLabel, {At(504, 34), Width(190), AutoHeight(), Font(14), Style(style::kTextLooks)}},

    {Item::ButtonBar, {At(4, 85), Size(711, 64), Style(kBar)}},
    {Item::Undo, {At(14, 19), Style(page_style::kButton)}},
    {Item::Apply, {At(338, 19), Style(page_style::kButton)}},
    {Item::Exit, {At(476, 19), Style(page_style::kButton)}},
};

}  // namespace

// The rows are constants with static storage, so the sheet stays valid for as long as the page
// needs it.
PropertySheet FanPageSheet() { return kSheet; }

}  // namespace orvo
