// TrueType typefaces, and the cache of the glyphs rendered from them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/pool.h"

struct FT_FaceRec_;

namespace orvo {

struct Glyph {
  int32_t advance = 0;  // 16.16 pixels
  // How far hinting moved the two side bearings, in 1/64 pixel.
  int8_t lsbDelta = 0;
  int8_t rsbDelta = 0;
  // The coverage bitmap, and its top-left corner as seen from the pen on the baseline.
  int16_t left = 0;
  int16_t top = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  const uint8_t* coverage = nullptr;
};

class Typeface {
 public:
  // Null when the bytes are not a scalable font.
  static std::unique_ptr<Typeface> Create(Buffer file);
  // One whose file is read and opened when a character is first sought in it, for a font that most screens never
  // need. A file that is then missing or no scalable font covers nothing, and its fallbacks answer for it.
  static std::unique_ptr<Typeface> CreateDeferred(std::function<Buffer()> read);
  ~Typeface();

  // Characters that this typeface lacks are sought in `next`, and so on round the ring that the typefaces form.
  void SetFallback(Typeface* next) { fallback_ = next; }

  // Whether this typeface or one of its fallbacks has the character.
  bool Covers(char32_t character);

  // Rendered on first use. The reference is good until the next call on any typeface.
  const Glyph& GetGlyph(char32_t character, int size);

 private:
  class Cache;

  Typeface(Buffer file, FT_FaceRec_* face);
  // Opens a deferred file; null when there is no usable face.
  FT_FaceRec_* Face();
  Typeface* FindProvider(char32_t character);
  // This typeface, or the first of its fallbacks that has a face.
  Typeface* Usable();
  Glyph Render(char32_t character, int size, std::vector<uint8_t>& coverage);

  Buffer file_;
  FT_FaceRec_* face_;
  std::function<Buffer()> read_;  // set until a deferred file is opened
  int faceSize_ = 0;
  Typeface* fallback_ = nullptr;
  std::unique_ptr<Cache> cache_;
};

// A typeface at a size in pixels. Without a typeface nothing is drawn and every text is 0 wide.
struct TextFont {
  Typeface* typeface = nullptr;
  int size = 12;

  // The same for all typefaces, so that mixed scripts share a baseline and capitals sit in the middle of a line.
  static constexpr int kAscentPercent = 97;
  static constexpr int kDescentDivisor = 4;

  // Both rounded to the nearest pixel.
  int Ascent() const { return (size * kAscentPercent + 50) / 100; }
  int Descent() const { return (size + kDescentDivisor / 2) / kDescentDivisor; }
};

// Steps along a line of text, closing the gaps that hinting opens between neighbours.
class GlyphPen {
 public:
  static constexpr int64_t kOnePixel = 1 << 16;

  explicit GlyphPen(TextFont font) : font_(font) {}

  // Passes over a character. Control characters are blanks.
  const Glyph& Advance(char32_t character);

  // Where the glyph just passed starts, in whole pixels.
  int GlyphX() const { return static_cast<int>((glyphStart_ + kOnePixel / 2) / kOnePixel); }
  // The sum of all advances, in 16.16 pixels.
  int64_t Position() const { return position_; }

 private:
  TextFont font_;
  int64_t position_ = 0;
  int64_t glyphStart_ = 0;
  int previousRsbDelta_ = 0;
};

// Takes one character, which may be a surrogate pair, off the front of a text that is not empty.
char32_t TakeCodePoint(std::u16string_view& text);

}  // namespace orvo
