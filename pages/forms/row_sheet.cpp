// A row places its parts from left to right, all as high as each other. Prompts start under the first tab.
#include "pages/forms/row_sheet.h"

#include "pages/style/page_styles.h"

namespace orvo {
namespace {

constexpr int kRowWidth = 816;
constexpr int kTextLeft = 44;
constexpr int kGap = 6;
constexpr int kArrowWidth = 18;
constexpr int kArrowLeft = kTextLeft - kGap - kArrowWidth;
constexpr int kPromptWidth = 500;
constexpr int kValueWidth = 256;
constexpr int kLineWidth = kPromptWidth + kGap + kValueWidth;
constexpr int kIndicatorPitch = 50;
constexpr int kWideIndicatorPitch = 60;
constexpr int kPartHeight = 36;

constexpr Property kAnyRow[] = {Width(kRowWidth), LayoutSpacing(kGap, 0), Style(style::kRow)};
constexpr Property kQuestionRow[] = {Style(kAnyRow), Height(50), LayoutMargins(kTextLeft, 7)};
constexpr Property kLabel[] = {Font(14), Style(style::kTextLooks), Wrapping(TextMode::WrapWords)};
constexpr Property kStatement[] = {Style(kLabel), AutoHeight()};
constexpr Property kHeading[] = {Style(kStatement), Width(kLineWidth), Font(16)};
constexpr Property kSecondary[] = {TextColor(palette::kTextSecondary),
                                   TextColor(palette::kTextSecondary, Look::Hovered)};
constexpr Property kLink[] = {Size(kLineWidth, 29), Font(14), Style(style::kAccentTextLooks),
                              VAlign(Alignment::Center)};
constexpr Property kValue[] = {Size(kValueWidth, kPartHeight)};
// The editor of a picker opens below its value, in fields with the toolkit's arrows, and the row makes room for it.
constexpr Property kDateOrTime[] = {
    Style(kValue),
    Margins(0, 7),
    Font(14),
    Style(style::kTextLooks),
    HAlign(TextAlign::Left),
    Width(168),
    SetPair(PropertyId::FieldWidth, 56, PropertyId::FieldHeight, 28),
    SetPair(PropertyId::UpImage, ImageId::PickerUp, PropertyId::UpImageHovered, ImageId::PickerUpHovered),
    SetPair(PropertyId::DownImage, ImageId::PickerDown, PropertyId::DownImageHovered, ImageId::PickerDownHovered)};
constexpr Property kIndicator[] = {Font(13), TextColor(palette::kAmber)};

constexpr PropertySheetRow kSheet[] = {
    {RowLook::FormPage, {At(0, 0), Size(837, 466)}},
    {RowLook::FormBody, {At(0, 5), Size(837, 456)}},

    {RowLook::Row, {Style(kQuestionRow)}},
    {RowLook::DateTimeRow, {Style(kQuestionRow), AutoHeight()}},
    {RowLook::TextRow, {Width(kRowWidth), AutoHeight(), LayoutSpacing(kGap, 0), LayoutMargins(kTextLeft, 5)}},
    {RowLook::GapRow, {Size(kRowWidth, 10)}},
    {RowLook::SubmenuRow, {Style(kAnyRow), Height(35), LayoutMargins(kArrowLeft, 3)}},
    {RowLook::ActionRow, {Style(kAnyRow), Height(35), LayoutMargins(kTextLeft, 3)}},
    {RowLook::BackRow, {Style(kAnyRow), Height(23), LayoutMargins(kArrowLeft, 0)}},

    {RowLook::Prompt, {Size(kPromptWidth, kPartHeight), Style(kLabel)}},
    {RowLook::Subtitle, {Style(kHeading)}},
    {RowLook::TextPrompt, {Width(kPromptWidth), Style(kStatement), Style(kSecondary)}},
    {RowLook::TextValue, {Width(kValueWidth), Style(kStatement)}},
    {RowLook::TableHeading, {Style(kHeading), Font(14)}},
    {RowLook::TablePrompt, {Width(250), Style(kStatement), Style(kSecondary)}},
    {RowLook::TableValue, {Width(kLineWidth - 250 - kGap), Style(kStatement)}},
    {RowLook::Separator, {Size(kLineWidth, 6), TextColor(palette::kLine)}},

    {RowLook::SubmenuArrow, {Size(kArrowWidth, 29), Image(ImageId::SubmenuArrow)}},
    {RowLook::Link, {Style(kLink)}},
    {RowLook::ActionButton, {Style(kLink)}},
    {RowLook::BackArrow, {Size(kArrowWidth, 23), Image(ImageId::BackArrow)}},
    {RowLook::BackButton, {Style(kLink), Height(23), TextColor(palette::kTextMuted)}},

    {RowLook::ComboBox, {Style(kValue), Style(style::kComboBox)}},
    {RowLook::NumberBox, {Style(kValue), Style(style::kEditBox), Enable(PropertyId::AutoCommit)}},
    {RowLook::TextBox, {Style(kValue), Style(style::kEditBox)}},
    {RowLook::Toggle, {Style(style::kToggle)}},
    {RowLook::Date, {Style(kDateOrTime)}},
    {RowLook::Time, {Style(kDateOrTime)}},

    {RowLook::Indicator, {Size(kIndicatorPitch - kGap, kPartHeight), Style(kIndicator)}},
    {RowLook::WideIndicator, {Size(kWideIndicatorPitch - kGap, kPartHeight), Style(kIndicator)}},
    {RowLook::VoltageIndicator, {Size(kWideIndicatorPitch - kGap, kPartHeight), Style(kIndicator)}},
};

}  // namespace

PropertySheet FormRowSheet() { return kSheet; }

int PromptWidthByIndicators(uint8_t lastIndicator) {
  return kPromptWidth -
         (lastIndicator < kMostNarrowIndicators ? (lastIndicator + 1) * kIndicatorPitch : kWideIndicatorPitch);
}

}  // namespace orvo
