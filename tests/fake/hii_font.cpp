// A font that has every glyph, each a solid cell: narrow, or wide for the East Asian scripts.
#include "uefi/hii_font.h"

#include "base/pool.h"
#include "base/protocols.h"
#include "tests/fake/console.h"
#include "tests/fake/hii.h"

namespace orvo::fake {
namespace {

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr Pixel kDefaultInk{0x98, 0x98, 0x98, 0};

// Sums cells and not characters, so a text that mixes narrow and wide glyphs gets its true width:
// with cells 8 pixels wide, three one-cell characters give 24.
size_t WidthOf(StringView text) {
  size_t width = 0;
  for (const char16_t character : text) width += CellsOf(character) * EFI_GLYPH_WIDTH;
  return width;
}

// Makes the bitmap first, then the descriptor that points to it. `pixels` owns the bitmap in
// between, so it is freed on return if the descriptor cannot be allocated.
EFI_STATUS NewImage(size_t width, Pixel ink, EFI_IMAGE_OUTPUT** image) {
  // The caller frees both blocks with FreePool.
  Buffer pixels = Buffer::Adopt(AllocateCopyPool(ElementBytes(std::vector<Pixel>(width * EFI_GLYPH_HEIGHT, ink))),
                                width * EFI_GLYPH_HEIGHT * sizeof(Pixel));
  const EFI_IMAGE_OUTPUT output{
      static_cast<uint16_t>(width), EFI_GLYPH_HEIGHT, {reinterpret_cast<Pixel*>(pixels.data())}};
  *image = pixels ? static_cast<EFI_IMAGE_OUTPUT*>(AllocateCopyPool(AsBytes(output))) : nullptr;
  if (!*image) return EFI_OUT_OF_RESOURCES;
  // The bitmap now belongs to whoever holds the descriptor. Without this, `pixels` would free it
  // on return and leave `*image` pointing at freed memory.
  pixels.Release();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetGlyph(const EFI_HII_FONT_PROTOCOL*, char16_t character, const EFI_FONT_DISPLAY_INFO*,
                           EFI_IMAGE_OUTPUT** image, size_t*) {
  return image && !*image ? NewImage(WidthOf({&character, 1}), kDefaultInk, image) : EFI_INVALID_PARAMETER;
}

EFI_STATUS EFIAPI StringToImage(const EFI_HII_FONT_PROTOCOL*, uint32_t flags, const char16_t* text,
                                const EFI_FONT_DISPLAY_INFO* style, EFI_IMAGE_OUTPUT** image, size_t x, size_t y,
                                EFI_HII_ROW_INFO** rows, size_t* rowCount, size_t*) {
  Pixel ink = style ? style->ForegroundColor : kDefaultInk;
  // Blank text has no ink to show, so its cells are filled with the background colour, or with
  // black if there is no style.
  if (Trim(text).empty()) ink = style ? style->BackgroundColor : Pixel{};
  const EFI_HII_ROW_INFO row{0, StringView(text).size(), EFI_GLYPH_HEIGHT, WidthOf(text), 0};
  if (rows) *rows = static_cast<EFI_HII_ROW_INFO*>(AllocateCopyPool(AsBytes(row)));
  if (rowCount) *rowCount = rows && *rows ? 1 : 0;
  // A new image is exactly as wide as the text; position and flags play no part in it.
  if (!*image) return NewImage(row.LineWidth, ink, image);

  const EFI_IMAGE_OUTPUT& target = **image;
  // Has to precede the subtractions below, which are unsigned and would wrap. In a target 100
  // pixels wide, a text of 40 pixels at x = 90 is cut to 10.
  if (x >= target.Width || y >= target.Height) return EFI_INVALID_PARAMETER;
  const size_t width = std::min(row.LineWidth, target.Width - x);
  const size_t height = std::min(row.LineHeight, target.Height - y);
  // The flag tells which member of the `Image` union is valid: the screen here, the caller's
  // bitmap below.
  if (flags & EFI_HII_DIRECT_TO_SCREEN)
    return target.Image.Screen->Blt(target.Image.Screen, &ink, EfiBltVideoFill, 0, 0, x, y, width, height, 0);
  for (size_t line = y; line < y + height; ++line)
    std::fill_n(target.Image.Bitmap + line * target.Width + x, width, ink);
  return EFI_SUCCESS;
}

}  // namespace

void InstallHiiFont() {
  static EFI_HII_FONT_PROTOCOL font{.StringToImage = StringToImage, .GetGlyph = GetGlyph};
  InstallOnNewHandle(font);
}

}  // namespace orvo::fake
