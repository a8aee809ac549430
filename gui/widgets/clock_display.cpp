// The clock display: the date over the weekday, then the time, then the button.
#include "gui/widgets/clock_display.h"

#include "base/calendar.h"
#include "gui/control/text_fitting.h"
#include "gui/control/value_text.h"
#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

// In layout units.
constexpr int kSmallFont = 12;
constexpr int kLargeFont = 32;
constexpr Point kSmallText{70, 15};
constexpr Point kLargeText{82, 36};
constexpr int kButtonSize = 18;
constexpr int kDateDrop = 4;
constexpr int kTimeLift = 2;
constexpr int kTextGap =
    2;  // Kept free on either side of each text, so that the time never touches the date or button.

constexpr StringView kWeekdays[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                    u"Thursday", u"Friday", u"Saturday"};

void Place(CTextObject* text, Point size, int x, int middle) {
  text->GetNode()->SetSize(ScaleX(size.x), ScaleY(size.y));
  text->GetNode()->SetPosition(ScaleX(x), middle - ScaleY(size.y) / 2);
}

// A font scaled to the screen's height can be too wide for a box scaled across, and digits differ in width from font
// to font: the text is made smaller where it would not fit.
void Update(CTextObject* object, StringView text, int fontSize, int boxWidth) {
  if (object->GetText() != text) FitOnOneLine(object, text, ScaleFont(fontSize), ScaleX(boxWidth - 2 * kTextGap));
}

}  // namespace

CClockDisplay::CClockDisplay(CViewNode* parent)
    : CResponsiveControl(parent),
      time_(AddText(kLargeFont)),
      date_(AddText(kSmallFont)),
      weekday_(AddText(kSmallFont)),
      button_(AddInnerButton(GetContentNode(), [this] { Activate(); })) {
  GetNode()->SetInteractive(true);
  button_->GetNode()->SetSize(ScaleX(kButtonSize), ScaleY(kButtonSize));
  button_->GetNode()->SetX(ScaleX(kSmallText.x + kLargeText.x));
  timer_.Start(1, [this] { ShowTime(); });
}

CTextObject* CClockDisplay::AddText(int fontSize) {
  auto* text = GetContentNode()->Add<CTextObject>();
  text->SetFontSize(ScaleFont(fontSize));
  text->SetMode(TextMode::OneLineCharacters);
  text->SetHorizontalAlign(TextAlign::Center);
  text->GetNode()->SetTextColor(kOpaqueWhite);
  return text;
}

void CClockDisplay::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  const ControlStyle& style = GetStyle();
  for (const ImageRef& icon : {style.icon.disabled, style.icon.focused, style.icon.normal}) {
    if (icon.IsSet()) button_->GetNode()->ShowImage(icon);
  }
  for (CTextObject* text : {time_, date_, weekday_}) text->SetFontKey(style.fontKey);
  PlaceTexts();
  ShowTime();
}

void CClockDisplay::PlaceTexts() {
  const int height = GetNode()->GetHeight();
  Place(date_, kSmallText, 0, height / 4 + ScaleY(kDateDrop));
  Place(weekday_, kSmallText, 0, height / 4 + height / 2);
  Place(time_, kLargeText, kSmallText.x, height / 2 - ScaleY(kTimeLift));
}

void CClockDisplay::ShowTime() {
  const std::optional<EFI_TIME> now = ReadRealTimeClock();
  if (!now) return;
  Update(date_, ValueToText(AsBytes(*now), ValueType::Date).value_or(String()), kSmallFont, kSmallText.x);
  Update(time_, TimeToText(AsBytes(*now), ValueType::HourMinute), kLargeFont, kLargeText.x);
  Update(weekday_, kWeekdays[GetDayOfWeek(*now) % std::size(kWeekdays)], kSmallFont, kSmallText.x);
}

void CClockDisplay::SetState(ControlState state) {
  CResponsiveControl::SetState(state);
  button_->SetState(state);
}

void CClockDisplay::Activate() {
  if (CanReport()) Report(WidgetAction::Activate);
}

void CClockDisplay::RefreshLook() {
  const Look look = IsHovered() ? Look::Hovered : IsFocused() ? Look::Focused : Look::Normal;
  for (CTextObject* text : {time_, date_, weekday_}) Recolor(text->GetNode(), GetStyle().text[look]);
}

void CClockDisplay::OnClick(const PointerEvent&) {
  if (IsEnabled()) Activate();
}

void CClockDisplay::OnRemoved() {
  CControl::OnRemoved();
  timer_.Stop();
}

}  // namespace orvo
