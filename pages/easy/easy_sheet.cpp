// The look of the easy-mode page: three rows of cards on the left, tuning and boot priority on the right.
#include "gui/text/text_layout.h"
#include "gui/theme/styles.h"
#include "gui/widgets/captioned_control.h"
#include "pages/easy/easy_items.h"
#include "pages/fan/fan_curve_preview.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

using Item = EasyItem;

// The full height of the temperature graph stands for 100, the same top to which
// SampleCpuTemperature clamps its samples, so the two numbers have to change together. The sheet
// stores the address of this record, and a constexpr table can hold only addresses of objects with
// static storage, so the record has to stay outside any function.
constexpr FanPreviewSettings kTemperatureHistory{.showsProfile = false, .fullScale = 100};
// No full scale is given here, because RefreshFanPreview hands the widget curves that are already
// converted to pixels of its own width and height.
constexpr FanPreviewSettings kProfileCurve{.showsProfile = true};

constexpr Property kCard[] = {Background(palette::kSurface)};
// The width is left to the rows, since a heading may have a neighbour. The boot title is 164 wide
// and so ends at 14 + 164 = 178, exactly where the SwitchAll button begins; the other headings get
// 194.
constexpr Property kHeading[] = {At(14, 8), Height(22), Font(15), TextColor(palette::kText)};
// No size here, because the block serves both the fixed lines of the information card, 18 high,
// and the list lines of the memory and storage cards, 25 high. The two muted captions name their
// own text colour after this block.
constexpr Property kLine[] = {Font(13), TextColor(palette::kTextSecondary)};
constexpr Property kCaption[] = {Font(12), TextColor(palette::kTextMuted)};
// A reading starts 17 below the caption it belongs to: 11 and 28, then 65 and 82 in the voltage
// card, and 0 and 17 in a fan row. A larger font has to be checked against the height of 26 in
// these places.
constexpr Property kReading[] = {Font(20), TextColor(palette::kText)};
// Leaving out fill and border keeps what lies beneath visible. The temperature graph has the very
// place and size of its grid picture, 200 by 80 at 10, 32, and the fan preview lies within its own
// grid, so a filled widget would cover the grid lines.
constexpr Property kPicture[] = {DrawFill(false), DrawBorder(false)};
// The height equals that of the bottom bar. Widths differ per button and leave gaps of 4: 0 + 140
// + 4 = 144, 144 + 160 + 4 = 308, 308 + 170 + 4 = 482, and 482 + 158 = 640, the width of the bar.
// Widening one button means moving those after it.
constexpr Property kBottomButton[] = {Style(style::kFlatButton), Height(29)};

// The two arrows enclose the profile button without a gap: 14 + 36 = 50, 50 + 182 = 232 and 232 +
// 36 = 268, which is also the right edge of the field behind them (14 + 254). Another arrow size
// therefore changes the button's place and width too.
constexpr Property kArrow[] = {
    Size(36, 36),
    Style(style::kFlatLooks),
    Enable(PropertyId::ActWhenNotInteractive),
    Set(PropertyId::IconPlacement, IconPlacement::Left),
    Set(PropertyId::IconSize, 24),
};

// The width is that of the boot strip, which leaves 2 between tiles, so three tiles need 3 * 54 +
// 2 * 2 = 166 of its height. The four kinds of tile share everything but their icons.
constexpr Property kTile[] = {
    Size(271, 54),
    Style(style::kTile),
    Font(12),
    Set(PropertyId::IconPlacement, IconPlacement::Left),
    Set(PropertyId::IconSize, 44),
    TextX(2),
    // On two lines, so that the end of a drive's name, which tells its namespaces and partitions apart, is shown.
    Set(PropertyId::AutoSize, false),
};

// Positions inside a card count from the card's corner, and one row serves all nodes with that
// item, as the fan rows show. Cards keep gaps of 8: the top row runs 12 + 288 + 8 = 308, 308 + 220
// + 8 = 536, 536 + 186 = 722, and the wide cards 12 + 351 + 8 = 371, 371 + 351 = 722, so the right
// column starts at 730. Downwards, the memory cards end at 358 + 74 = 432, level with the storage
// card at 210 + 222. The tuning pictures start as the normal profile's, until ShowTuningProfile
// sets the chosen ones.
constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kPage)}},
    {Item::Header, {Style(page_style::kTopBar)}},
    {Item::Footer, {Style(page_style::kBottomBar)}},
    {Item::TopTraces, {At(654, 0), Size(370, 80), Style(kPicture)}},
    {Item::BottomTraces, {At(0, 688), Size(370, 80), Style(kPicture)}},
    {Item::Logo, {Style(page_style::kBrandLogo)}},
    {Item::Title, {At(124, 10), Size(300, 28), Font(18), TextColor(palette::kText)}},
    {Item::Mode, {At(500, 10), Size(200, 28), Font(16), TextColor(palette::kTextMuted), HAlign(TextAlign::Right)}},
    {Item::Version, {At(372, 740), Size(626, 22), Style(kCaption), HAlign(TextAlign::Right)}},
    {Item::TopBar, {At(0, 0), Size(654, 75)}},
    {Item::Clock, {At(18, 43), Font(16), Style(style::kClock)}},
    {Item::TopBarDivider, {At(196, 46), Size(1, 20), Style(page_style::kHairline)}},
    {Item::LanguageButton,
     {At(208, 46), Style(page_style::kIconButton), Icon(ImageId::LanguageIcon),
      Icon(ImageId::LanguageIconFocused, Look::Focused), Icon(ImageId::LanguageIconFocused, Look::Hovered),
      Icon(ImageId::LanguageIconFocused, Look::HoveredFocused)}},

    {Item::CardTitle, {Style(kHeading), Width(194)}},
    {Item::InformationCard, {At(12, 84), Size(288, 118), Style(kCard)}},
    {Item::ModelLine, {At(14, 32), Size(270, 18), Style(kLine)}},
    {Item::ProcessorLine, {At(14, 52), Size(270, 18), Style(kLine), Wrapping(TextMode::WrapWords)}},
    {Item::SpeedCaption, {At(14, 72), Size(72, 18), Style(kLine), TextColor(palette::kTextMuted)}},
    {Item::Speed, {At(86, 72), Size(198, 18), Style(kLine)}},
    {Item::MemoryCaption, {At(14, 92), Size(72, 18), Style(kLine), TextColor(palette::kTextMuted)}},
    {Item::Memory, {At(86, 92), Size(198, 18), Style(kLine)}},

    {Item::TemperatureCard, {At(308, 84), Size(220, 118), Style(kCard), Set(PropertyId::TimerPeriod, 2)}},
    {Item::TemperatureGrid, {At(10, 32), Size(200, 80), Image(ImageId::TemperatureGrid)}},
    {Item::TemperatureGraph,
     {At(10, 32), Size(200, 80), Style(kPicture), SetRecord(PropertyId::PreviewSettings, &kTemperatureHistory)}},
    {Item::CpuTemperature, {At(18, 35), Size(100, 26), Style(kReading)}},

    {Item::VoltageCard, {At(536, 84), Size(186, 118), Style(kCard)}},
    {Item::VoltageCaption, {At(14, 11), Size(168, 18), Style(kCaption)}},
    {Item::CoreVoltage, {At(14, 28), Size(168, 26), Style(kReading)}},
    {Item::BoardTemperatureCaption, {At(14, 65), Size(168, 18), Style(kCaption)}},
    {Item::BoardTemperature, {At(14, 82), Size(168, 26), Style(kReading)}},

    {Item::DramCard, {At(12, 210), Size(351, 140), Style(kCard)}},
    {Item::DramList, {At(14, 34), Size(330, 100)}},
    {Item::DramLine, {Size(330, 25), Style(kLine)}},
    {Item::StorageCard, {At(371, 210), Size(351, 222), Style(kCard)}},
    {Item::StorageList, {At(14, 34), Size(330, 180)}},
    {Item::StorageLine, {Size(330, 25), Style(kLine), Wrapping(TextMode::OneLineCharacters)}},
    {Item::MemoryProfileCard, {At(12, 358), Size(351, 74), Style(kCard)}},
    {Item::MemoryProfileChoice, {At(11, 33), Size(136, 34), Style(style::kComboBox)}},
    {Item::MemoryProfileName, {At(154, 33), Size(192, 34), Style(kCaption)}},

    {Item::FanCard, {At(12, 440), Size(351, 240), Style(kCard)}},
    {Item::FanDrawing, {At(187, 52), Size(148, 148), Image(ImageId::CoolerDrawing)}},
    {Item::FanList, {At(14, 66), Size(175, 130), LayoutSpacing(0, 28)}},
    {Item::FanRow, {Size(175, 44)}},
    {Item::FanSpinner, {At(0, 7), Size(31, 31), Style(kPicture)}},
    {Item::FanName, {At(43, 0), Size(128, 18), Style(kCaption)}},
    {Item::FanSpeed, {At(43, 17), Size(128, 26), Style(kReading)}},
    {Item::FanPreviewCard, {At(371, 440), Size(351, 240), Style(kCard)}},
    {Item::FanPreviewGrid, {At(20, 32), Size(300, 169), Image(ImageId::FanPreviewGrid)}},
    {Item::FanPreview,
     {At(60, 38), Size(236, 143), Style(kPicture), SetRecord(PropertyId::PreviewSettings, &kProfileCurve)}},
    {Item::FanControlButton, {At(88, 201), Size(180, 34), Style(style::kButton), Enable(PropertyId::ReportHover)}},

    {Item::TuningCard, {At(730, kTuningCardY), Size(282, 218), Style(kCard)}},
    {Item::TuningHint, {At(14, 30), Size(264, 18), Style(kCaption)}},
    {Item::TuningGauge, {At(14, 58), Size(128, 104), Image(ImageId::TuningGaugeNormal)}},
    {Item::TuningLevels, {At(157, 54), Size(112, 104), Image(ImageId::TuningLevelsNormal)}},
    {Item::QuietCaption, {At(157, 57), Size(120, 18), Style(kCaption)}},
    {Item::PerformanceCaption, {At(157, 92), Size(120, 18), Style(kCaption)}},
    {Item::EnergySavingCaption, {At(157, 127), Size(120, 18), Style(kCaption)}},
    {Item::ProfileField, {At(14, 170), Size(254, 36), Background(palette::kGroundDeep)}},
    {Item::ProfileButton, {At(50, 170), Size(182, 36), Style(style::kFlatButton), Font(18)}},
    {Item::PreviousProfile,
     {At(14, 170), Style(kArrow), Icon(ImageId::ChevronLeft), Icon(ImageId::ChevronLeftHovered, Look::Hovered)}},
    {Item::NextProfile,
     {At(232, 170), Style(kArrow), Icon(ImageId::ChevronRight), Icon(ImageId::ChevronRightHovered, Look::Hovered)}},

    {Item::BootCard, {At(730, kBootCardY), Size(282, kBootCardHeight), Style(kCard)}},
    {Item::BootTitle, {Style(kHeading), Width(164)}},
    {Item::SwitchAll, {At(178, 5), Size(98, 30), Style(style::kButton), Font(12)}},
    {Item::BootHint, {At(14, 37), Size(264, 18), Style(kCaption)}},
    {Item::BootStrip, {At(5, 62), Size(271, kBootStripHeight), Set(PropertyId::Orientation, 0), ListSpacing(0, 2)}},
    {Item::FloppyTile,
     {Style(kTile), Icon(ImageId::BootTileFloppy), Icon(ImageId::BootTileFloppyFocused, Look::Focused)}},
    {Item::DiskTile, {Style(kTile), Icon(ImageId::BootTileDisk), Icon(ImageId::BootTileDiskFocused, Look::Focused)}},
    {Item::OpticalTile,
     {Style(kTile), Icon(ImageId::BootTileOptical), Icon(ImageId::BootTileOpticalFocused, Look::Focused)}},
    {Item::UsbTile, {Style(kTile), Icon(ImageId::BootTileUsb), Icon(ImageId::BootTileUsbFocused, Look::Focused)}},
    {Item::BootMenuButton, {At(727, 633), Size(288, 50), Style(style::kButton), Font(15)}},

    {Item::BottomBar, {At(372, 708), Size(640, 29)}},
    {Item::DefaultButton, {At(0, 0), Width(140), Style(kBottomButton)}},
    {Item::SaveButton, {At(144, 0), Width(160), Style(kBottomButton)}},
    {Item::AdvancedModeButton, {At(308, 0), Width(170), Style(kBottomButton)}},
    {Item::FaqButton, {At(482, 0), Width(158), Style(kBottomButton), Enable(PropertyId::ReportHover)}},
};

}  // namespace

// BuildJxFanRows attaches this same sheet to the fan list once its rows are added, so the fan
// entries are found there as well.
PropertySheet EasyPageSheet() { return kSheet; }

}  // namespace orvo
