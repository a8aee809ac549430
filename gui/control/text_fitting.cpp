// Shrinks or shortens a text until it fits.
#include "gui/control/text_fitting.h"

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

}  // namespace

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
