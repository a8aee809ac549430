// Glyphs by FreeType, lightly hinted: heights snap to the pixel grid, shapes keep their widths.
#include "gui/canvas/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>

#include "runtime/library_guard.h"

namespace orvo {
namespace {

// Turns characters into coverage bitmaps and steps them along a line of text. A request looks in
// the typeface's own cache first; on a miss it walks the fallbacks for a face that has the
// character, renders there and stores the result with the typeface that was asked. Deferred files
// are opened on that walk, when a face is first needed. One FreeType library serves all typefaces,
// and calls into it run under a LibraryGuard. An insertion may empty the cache, so use a glyph
// before fetching the next.
constexpr int kMaxGlyphSize = 255;
constexpr int kSubpixels = 64;  // FreeType measures in 1/64 pixel

// Null when it cannot be started. Call it under a guard.
FT_Library FreeType() {
  static FT_Library library = nullptr;
  if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
  return library;
}

int8_t ToDelta(FT_Pos delta) { return static_cast<int8_t>(std::clamp<FT_Pos>(delta, INT8_MIN, INT8_MAX)); }

}  // namespace

// A hash table that is simply emptied when it gets too full: a page needs a few hundred glyphs.
class Typeface::Cache {
 public:
  struct Entry {
    uint32_t key;
    Glyph glyph;
    std::vector<uint8_t> coverage;
  };

  // The size takes the low 8 bits, so it must not exceed kMaxGlyphSize: 'A' (0x41) at 12 pixels
  // gives 0x410C.
  static uint32_t KeyOf(char32_t character, int size) { return character << 8 | static_cast<uint32_t>(size); }

  const Entry* Find(uint32_t key) { return SlotFor(key).get(); }

  const Entry* Insert(std::unique_ptr<Entry> entry) {
    // At most half of the slots fill, so SlotFor finds an empty one to stop at. Bytes are checked
    // before the new entry counts, so one glyph may overshoot the limit.
    if (count_ >= kSlots / 2 || bytes_ >= kMaxBytes) {
      for (auto& slot : slots_) slot.reset();
      count_ = bytes_ = 0;
    }
    ++count_;
    bytes_ += entry->coverage.size();
    auto& slot = SlotFor(entry->key);
    slot = std::move(entry);
    return slot.get();
  }

 private:
  static constexpr int kSlotBits = 13;
  static constexpr size_t kSlots = 1 << kSlotBits;
  static constexpr size_t kMaxBytes = kMiB;

  std::unique_ptr<Entry>& SlotFor(uint32_t key) {
    constexpr uint32_t kGoldenRatio = 0x9E3779B1;
    size_t index = key * kGoldenRatio >> (32 - kSlotBits);
    while (slots_[index] && slots_[index]->key != key) index = (index + 1) % kSlots;
    return slots_[index];
  }

  std::array<std::unique_ptr<Entry>, kSlots> slots_;
  size_t count_ = 0;
  size_t bytes_ = 0;
};

Typeface::Typeface(Buffer file, FT_Face face) : file_(std::move(file)), face_(face), cache_(new Cache) {}

Typeface::~Typeface() {
  // The face reads from file_, which is still alive here because members are destroyed after this
  // body.
  LibraryGuard guard;
  if (face_) FT_Done_Face(face_);
}

std::unique_ptr<Typeface> Typeface::Create(Buffer file) {
  if (file.size() == 0) return nullptr;
  LibraryGuard guard;
  FT_Face face = nullptr;
  if (!FreeType() || FT_New_Memory_Face(FreeType(), file.data(), file.size(), 0, &face) != 0) return nullptr;
  std::unique_ptr<Typeface> typeface(new Typeface(std::move(file), face));
  // The typeface already owns the face, so its destructor closes a refused font.
  return FT_IS_SCALABLE(face) ? std::move(typeface) : nullptr;
}

std::unique_ptr<Typeface> Typeface::CreateDeferred(std::function<Buffer()> read) {
  std::unique_ptr<Typeface> typeface(new Typeface({}, nullptr));
  typeface->read_ = std::move(read);
  return typeface;
}

FT_Face Typeface::Face() {
  if (!read_) return face_;
  // read_ is emptied before the call, so a file that fails is not tried again.
  std::unique_ptr<Typeface> opened = Create(std::exchange(read_, nullptr)());
  if (opened) {
    file_ = std::move(opened->file_);
    // The temporary takes the null face in exchange, so its destructor leaves the one now in use
    // open.
    std::swap(face_, opened->face_);
  }
  return face_;
}

Typeface* Typeface::FindProvider(char32_t character) {
  Typeface* candidate = this;
  do {
    if (FT_Face face = candidate->Face()) {
      LibraryGuard guard;
      // Index 0 is FreeType's missing glyph.
      if (FT_Get_Char_Index(face, character) != 0) return candidate;
    }
    candidate = candidate->fallback_;
  } while (candidate && candidate != this);
  return nullptr;
}

Typeface* Typeface::Usable() {
  Typeface* candidate = this;
  while (candidate && !candidate->Face()) {
    candidate = candidate->fallback_;
    if (candidate == this) return this;
  }
  return candidate ? candidate : this;
}

bool Typeface::Covers(char32_t character) { return FindProvider(character) != nullptr; }

const Glyph& Typeface::GetGlyph(char32_t character, int size) {
  size = std::clamp(size, 1, kMaxGlyphSize);
  const uint32_t key = Cache::KeyOf(character, size);
  if (const Cache::Entry* known = cache_->Find(key)) return known->glyph;

  auto entry = std::make_unique<Cache::Entry>();
  Typeface* provider = FindProvider(character);
  entry->key = key;
  entry->glyph = (provider ? provider : Usable())->Render(character, size, entry->coverage);
  // FreeType may only have been short of memory, so a failure is not remembered.
  static constexpr Glyph kNothing;
  // A space has an advance and a combining mark has coverage, so either is enough to be kept.
  if (entry->glyph.advance == 0 && entry->coverage.empty()) return kNothing;
  return cache_->Insert(std::move(entry))->glyph;
}

Glyph Typeface::Render(char32_t character, int size, std::vector<uint8_t>& coverage) {
  if (!Face()) return {};
  LibraryGuard guard;
  // A failure leaves 0, which matches no clamped size, so the next call sets the size again.
  if (size != faceSize_) faceSize_ = FT_Set_Pixel_Sizes(face_, 0, size) == 0 ? size : 0;
  constexpr FT_Int32 kFlags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;
  if (faceSize_ == 0 || FT_Load_Char(face_, character, kFlags) != 0) return {};

  const FT_GlyphSlotRec& slot = *face_->glyph;
  const FT_Bitmap& bitmap = slot.bitmap;
  coverage.resize(size_t{bitmap.width} * bitmap.rows);
  for (size_t y = 0; y < bitmap.rows; ++y) {
    // Row by row, as the pitch may differ from the width; copied, as the next load reuses the
    // slot.
    std::copy_n(bitmap.buffer + y * bitmap.pitch, bitmap.width, coverage.data() + y * bitmap.width);
  }
  // From 1/64 pixel to 16.16 is a factor of 1024: 480 (7.5 pixels) becomes 491520. FreeType counts
  // bitmap_top upwards, hence the minus sign below.
  return {.advance = static_cast<int32_t>(slot.advance.x * (GlyphPen::kOnePixel / kSubpixels)),
          .lsbDelta = ToDelta(slot.lsb_delta),
          .rsbDelta = ToDelta(slot.rsb_delta),
          .left = static_cast<int16_t>(slot.bitmap_left),
          .top = static_cast<int16_t>(-slot.bitmap_top),
          .width = static_cast<uint16_t>(bitmap.width),
          .height = static_cast<uint16_t>(bitmap.rows),
          .coverage = coverage.data()};
}

const Glyph& GlyphPen::Advance(char32_t character) {
  static constexpr Glyph kNothing;
  if (!font_.typeface) return kNothing;
  const Glyph& glyph = font_.typeface->GetGlyph(std::max(character, U' '), font_.size);
  // Rounds the gap to whole pixels: deltas of -20 here and 20 before give (-40 + 32) >> 6 = -1,
  // one pixel closer.
  const int correction = (glyph.lsbDelta - previousRsbDelta_ + kSubpixels / 2) >> 6;
  glyphStart_ = position_ + correction * kOnePixel;
  position_ = glyphStart_ + glyph.advance;
  previousRsbDelta_ = glyph.rsbDelta;
  return glyph;
}

char32_t TakeCodePoint(std::u16string_view& text) {
  constexpr char32_t kHigh = 0xD800, kLow = 0xDC00, kPayload = 0x3FF, kFirstSupplementary = 0x10000;
  const char32_t first = text.front();
  text.remove_prefix(1);
  // An unpaired surrogate is returned as it is, and the unit after it stays in the text. The pair
  // D83D DE00 gives 0x1F600.
  if ((first & ~kPayload) != kHigh || text.empty() || (text.front() & ~kPayload) != kLow) return first;
  const char32_t second = text.front();
  text.remove_prefix(1);
  return kFirstSupplementary + ((first & kPayload) << 10 | (second & kPayload));
}

}  // namespace orvo
