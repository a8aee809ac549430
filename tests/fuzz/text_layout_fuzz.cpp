// Texts of other drivers and of files, colour sequences included, through measuring, breaking and drawing.
#include <cstdlib>

#include "gui/text/font_table.h"
#include "gui/text/text_layout.h"
#include "tests/host/support/board_assets.h"
#include "text/screen/color_escapes.h"

namespace orvo {
namespace {

// Bytes from 0x80 on bring a second one, so that surrogates and all scripts are reached, and ASCII stays readable.
String ReadText(ByteReader& input) {
  String text;
  while (!input.AtEnd()) {
    const uint8_t first = input.U8();
    text += first < 0x80 ? first : static_cast<char16_t>(first << 8 | input.U8());
  }
  return text;
}

void LayOut(ByteReader input) {
  CTextLayout layout{};
  const uint8_t style = input.U8();
  layout.mode = static_cast<TextMode>(style & 3);
  layout.horizontalAlign = static_cast<TextAlign>((style >> 2 & 3) % 3);
  layout.verticalAlign = static_cast<VerticalAlign>((style >> 4 & 3) % 3);
  layout.font = {FindTypeface({}), 1 + input.U8() % 40};
  layout.rect = Rect::At(-4, -4, input.U8(), 120);
  layout.caret = input.U8();
  const String text = ReadText(input);

  layout.SetText(text);
  if (layout.GetVisibleText() != StripColorEscapes(text)) std::abort();
  if (layout.MeasureHeight() > layout.LineHeight() * static_cast<float>(text.size())) std::abort();
  Bitmap bitmap = Bitmap::Create(96, 96);
  Canvas canvas(bitmap);
  layout.Draw(canvas, {.blurRadius = style >> 7});
}

}  // namespace
}  // namespace orvo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool ready = (orvo::InstallBoardAssets(), orvo::LoadSetupFonts(), true);
  orvo::LayOut(orvo::ByteReader({data, size}));
  return 0;
}
