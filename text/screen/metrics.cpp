// Measures text through the HII Font protocol, asking it once for each character.
#include "text/screen/metrics.h"

#include <algorithm>
#include <optional>

#include "base/pool.h"
#include "base/state_reset.h"
#include "engine/startup/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "text/screen/color_escapes.h"
#include "text/screen/wrapping.h"

namespace orvo {
namespace {

constexpr char16_t kNarrowMarker = 0xFFF0;
constexpr char16_t kWideMarker = 0xFFF1;
constexpr StringView kEllipsis = u"...";

// The width in pixels of each UTF-16 code unit's glyph; 0 until it is known.
Buffer glyphWidths;
constexpr size_t kCodeUnitCount = 0x10000;

std::optional<size_t> GlyphWidth(char16_t character) {
  if (!glyphWidths) glyphWidths = Buffer::Allocate(kCodeUnitCount);
  if (!glyphWidths || !gHii.font) return std::nullopt;
  uint8_t& width = glyphWidths.data()[character];
  if (width != 0) return width;

  EFI_IMAGE_OUTPUT* found = nullptr;
  if (EFI_ERROR(gHii.font->GetGlyph(gHii.font, character, nullptr, &found, nullptr))) return std::nullopt;
  // A font that has no glyph for a character, and no replacement either, leaves a blank.
  if (!found) return character == u' ' ? std::nullopt : GlyphWidth(u' ');
  const PoolPtr<EFI_IMAGE_OUTPUT> glyph(found);
  FreeAndClear(glyph->Image.Bitmap);
  width = static_cast<uint8_t>(glyph->Width);
  return width;
}

}  // namespace

size_t InvisiblePrefixLength(StringView text) {
  return text.starts_with(kNarrowMarker) || text.starts_with(kWideMarker) ? 1 : ColorEscapeLength(text);
}

size_t GetStringDisplayWidth(StringView text) {
  size_t pixels = 0;
  while (!text.empty()) {
    const size_t invisible = InvisiblePrefixLength(text);
    const std::optional<size_t> width = invisible != 0 ? 0 : GlyphWidth(text.front());
    if (!width) break;
    pixels += *width;
    text.remove_prefix(std::max<size_t>(invisible, 1));
  }
  return pixels / EFI_GLYPH_WIDTH;
}

bool IsWideGlyph(char16_t character) {
  return character != 0 && GlyphWidth(character).value_or(0) / EFI_GLYPH_WIDTH == 2;
}

size_t FitStringToWidth(StringView text, size_t width) {
  size_t count = 0;
  for (size_t used = 0; count < text.size();) {
    const size_t invisible = InvisiblePrefixLength(text.substr(count));
    if (invisible == 0) used += IsWideGlyph(text[count]) ? 2 : 1;
    if (used > width) break;
    count += std::max<size_t>(invisible, 1);
  }
  return count;
}

StringView CutToWidth(StringView text, size_t width) { return text.substr(0, FitStringToWidth(text, width)); }

String Ellipsize(StringView text, size_t width) {
  if (FitStringToWidth(text, width) == text.size()) return String(text);
  const StringView ellipsis = kEllipsis.substr(0, width);
  return String(CutToWidth(text, width - ellipsis.size())).append(ellipsis);
}

size_t GetWidestLine(StringView text) {
  size_t widest = 0;
  for (const StringView line : SplitTextLines(text)) widest = std::max(widest, GetStringDisplayWidth(line));
  return widest;
}

size_t GetHiiStringDisplayWidth(EFI_HII_HANDLE handle, uint16_t token) {
  return GetStringDisplayWidth(GetHiiString(handle, token));
}

void FreeGlyphWidthCache() { glyphWidths = {}; }

const StateReset kStateReset{StateLayer::Text, StateLife::Boot, FreeGlyphWidthCache,
                             [] { return AreDefault(glyphWidths); }};

}  // namespace orvo
