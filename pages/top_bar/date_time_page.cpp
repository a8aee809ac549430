// Six fields that follow the clock until one of them is edited, and a button that sets the clock to them.
#include "pages/top_bar/date_time_page.h"

#include "base/calendar.h"
#include "base/firmware.h"
#include "base/state_reset.h"
#include "pages/model/binding.h"
#include "pages/model/date_fields.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

enum class Item : uint32_t {
  Root = 1,
  Scrim,
  Band,
  Title,
  Hint,
  DateRow,
  TimeRow,
  ButtonRow,
  // The two rows of fields look alike.
  FirstCaption,
  SecondCaption,
  ThirdCaption,
  FirstField,
  SecondField,
  ThirdField,
  FirstSeparator,
  SecondSeparator,
  Save,
  Cancel,
};

bool followsClock = false;

void ReadClock() { gEditedTime = ReadRealTimeClock().value_or(gEditedTime); }

void OnDateTimeTick(ItemDescriptor& root, const ItemEvent& event) {
  if (event.action != ItemAction::Tick || !followsClock) return;
  ReadClock();
  RefreshNow(root.node);
}

// A new month or year may have changed the day.
void OnDateTimeField(ItemDescriptor&, const ItemEvent& event) {
  if (event.action == ItemAction::EditStarted || event.action == ItemAction::Activated) followsClock = false;
  if (event.action == ItemAction::Activated) RefreshNow(*FindPage(PageId::DateTime));
}

void SaveDateTime() {
  gRT->SetTime(&gEditedTime);
  ReturnToMainPage();
}

constexpr PageRow Label(Item id, Item row, Str text) { return {id, row, WidgetType::TextLabel, {.token = text}}; }

constexpr PageRow Field(Item id, Item row, ItemKind kind) {
  return {id, row, WidgetType::EditBox, {.kind = kind, .handler = OnDateTimeField}};
}

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog, .handler = OnDateTimeTick}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    Label(Item::Title, Item::Root, Str::DateTimeTitle),
    Label(Item::Hint, Item::Root, Str::DateTimeHint),

    {Item::DateRow, Item::Root, WidgetType::Page},
    Label(Item::FirstCaption, Item::DateRow, Str::MonthCaption),
    Label(Item::SecondCaption, Item::DateRow, Str::DayCaption),
    Label(Item::ThirdCaption, Item::DateRow, Str::YearCaption),
    Field(Item::FirstField, Item::DateRow, ItemKind::Month),
    Label(Item::FirstSeparator, Item::DateRow, Str::DateSeparator),
    Field(Item::SecondField, Item::DateRow, ItemKind::Day),
    Label(Item::SecondSeparator, Item::DateRow, Str::DateSeparator),
    Field(Item::ThirdField, Item::DateRow, ItemKind::Year),

    {Item::TimeRow, Item::Root, WidgetType::Page},
    Label(Item::FirstCaption, Item::TimeRow, Str::HourCaption),
    Label(Item::SecondCaption, Item::TimeRow, Str::MinuteCaption),
    Label(Item::ThirdCaption, Item::TimeRow, Str::SecondCaption),
    Field(Item::FirstField, Item::TimeRow, ItemKind::Hour),
    Label(Item::FirstSeparator, Item::TimeRow, Str::TimeSeparator),
    Field(Item::SecondField, Item::TimeRow, ItemKind::Minute),
    Label(Item::SecondSeparator, Item::TimeRow, Str::TimeSeparator),
    Field(Item::ThirdField, Item::TimeRow, ItemKind::Second),

    {Item::ButtonRow, Item::Root, WidgetType::Page},
    {Item::Save, Item::ButtonRow, WidgetType::PushButton, {.token = Str::SaveButton, .handler = SaveDateTime}},
    {Item::Cancel, Item::ButtonRow, WidgetType::PushButton, {.token = Str::CancelButton, .handler = ReturnToMainPage}},
};

constexpr int kCaptionY = 13;
constexpr int kFieldY = kCaptionY + 17;

constexpr Property kCaption[] = {Size(70, 17), Font(10), TextColor(palette::kTextMuted), HAlign(TextAlign::Center)};
constexpr Property kField[] = {Size(70, 46), Style(style::kEditBox), Font(18), HAlign(Alignment::Center),
                               Enable(PropertyId::AutoCommit)};
constexpr Property kSeparator[] = {Size(22, 46), Font(18), TextColor(palette::kTextMuted), HAlign(TextAlign::Center)};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand), At(0, 216), Size(1024, 351)}},
    {Item::Title, {Style(page_style::kTitle), At(112, 232), Size(800, 30), HAlign(TextAlign::Center)}},
    {Item::Hint, {Style(page_style::kBody), At(62, 268), Size(900, 24), HAlign(TextAlign::Center)}},
    {Item::DateRow, {At(0, 306), Size(1024, 80)}},
    {Item::TimeRow, {At(0, 386), Size(1024, 80)}},
    {Item::FirstCaption, {At(370, kCaptionY), Style(kCaption)}},
    {Item::SecondCaption, {At(462, kCaptionY), Style(kCaption)}},
    {Item::ThirdCaption, {At(554, kCaptionY), Style(kCaption)}},
    {Item::FirstField, {At(370, kFieldY), Style(kField)}},
    {Item::SecondField, {At(462, kFieldY), Style(kField)}},
    {Item::ThirdField, {At(554, kFieldY), Style(kField)}},
    {Item::FirstSeparator, {At(440, kFieldY), Style(kSeparator)}},
    {Item::SecondSeparator, {At(532, kFieldY), Style(kSeparator)}},
    {Item::ButtonRow, {At(0, 512), Size(1024, 80)}},
    {Item::Save, {At(493, 10), Style(page_style::kButton)}},
    {Item::Cancel, {At(633, 10), Style(page_style::kButton)}},
};

}  // namespace

void OpenDateTimePage() {
  followsClock = true;
  ReadClock();
  BuildPage(PageId::DateTime, kRows, kSheet);
  ShowPage(PageId::DateTime, &FindPageItem(PageId::DateTime, Item::FirstField)->item);  // the month
}

void ResetDateTimePageState() { followsClock = false; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetDateTimePageState, [] { return !followsClock; }};

}  // namespace orvo
