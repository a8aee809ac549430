// Shrinks or shortens a text until it fits.
#include "gui/control/text_fitting.h"

#include <cmath>

#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

constexpr int kSmallestPercent = 80;
constexpr StringView kDots = u"...";

void CutShort(CTextObject* object, StringView text, int width) {
  while (!text.empty() && object->MeasureWidth() > width) {
    // A guess from the proportions, which always drops at least one character.
    text = text.substr(0, text.size() * width / object->MeasureWidth());
    object->SetText(String(Trim(text)).append(kDots));
  }
}

// The first `lines` lines of the text as the screen wraps it, with dots in place of the end of the last one.
String FirstLines(const CTextLayout& layout, size_t lines) {
  StringView rest = layout.GetVisibleText();
  String shown;
  StringView last;
  for (size_t line = 0; line < lines && !rest.empty(); ++line) {
    shown.append(last);
    const size_t length = std::max<size_t>(FitWords(rest, layout.font, layout.rect.Width()), 1);
    last = rest.substr(0, length);
    rest = rest.substr(length);
  }
  if (rest.empty()) return shown.append(last);
  String end(Trim(last));
  while (!end.empty() && MeasureTextWidth(String(end).append(kDots), layout.font) > layout.rect.Width()) end.pop_back();
  return shown.append(end).append(kDots);
}

}  // namespace

int LayoutTextHeight(StringView text, int fontSize, int width) {
  const int pixels = MeasureWrappedHeight(text, ScaleFont(fontSize), ScaleX(width));
  return static_cast<int>(std::ceil(static_cast<float>(pixels) / LayoutScaleY()));
}

String FitIntoHeight(StringView text, int fontSize, int width, int height) {
  const int pixels = static_cast<int>(std::floor(static_cast<float>(height) * LayoutScaleY()));
  return FitIntoPixelHeight(text, ScaleFont(fontSize), ScaleX(width), pixels);
}

String FitIntoPixelHeight(StringView text, int fontSize, int width, int height) {
  if (MeasureWrappedHeight(text, fontSize, width) <= height) return String(text);
  CTextLayout layout;
  layout.font = {FindTypeface({}), fontSize};
  layout.rect = Rect::At(0, 0, width, 0);
  layout.SetText(text);
  for (size_t lines = static_cast<size_t>(std::max(height, 0) / std::max(fontSize, 1)); lines > 1; --lines) {
    String shown = FirstLines(layout, lines);
    if (MeasureWrappedHeight(shown, fontSize, width) <= height) return shown;
  }
  return FirstLines(layout, 1);
}

void FitOnOneLine(CTextObject* object, StringView text, int fontSize, int width) {
  object->SetMode(TextMode::OneLineCharacters);
  object->SetFontSize(fontSize);
  object->SetText(text);
  if (width <= 0 || object->MeasureWidth() <= width) return;

  const int smallest = (fontSize * kSmallestPercent + 50) / 100;
  while (object->GetFontSize() > smallest && object->MeasureWidth() > width) {
    object->SetFontSize(object->GetFontSize() - 1);
  }
  object->SetText(text);
  CutShort(object, text, width);
}

}  // namespace orvo
