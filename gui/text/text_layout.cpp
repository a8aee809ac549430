// Measuring, breaking and drawing all step through the text with the same pen, so what was measured is what is drawn.
#include "gui/text/text_layout.h"

#include "text/screen/color_escapes.h"

namespace orvo {
namespace {

constexpr char16_t kLineFeed = u'\n';
constexpr float kCaretHeight = 16;

constexpr uint64_t kFirstColorCode = 30;
constexpr Color kLayoutColorTable[] = {0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC,
                                       0xFF08E0E0, 0xFF9E9E9E, 0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF,
                                       0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF};

// The code is the number between the first two semicolons; an unknown one is black.
std::optional<Color> ColorOfSequence(StringView sequence) {
  constexpr size_t kLongestParameters = 8;
  TakeUntil(sequence, u'[');
  if (sequence.size() > kLongestParameters || !sequence.ends_with(u'm')) return std::nullopt;
  TakeUntil(sequence, u';');
  if (sequence.find(u';') == StringView::npos) return std::nullopt;
  const uint64_t index = ParseUnsigned(TakeUntil(sequence, u';')).value_or(0) - kFirstColorCode;
  return kLayoutColorTable[index < std::size(kLayoutColorTable) ? index : 0];
}

bool IsBlank(char32_t character) { return character != 0 && character <= u' '; }

StringView WithoutTrailingBlanks(StringView line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

int64_t ToPenUnits(float width) { return static_cast<int64_t>(width * GlyphPen::kOnePixel); }

}  // namespace

int MeasureTextWidth(StringView text, const TextFont& font) {
  GlyphPen pen(font);
  while (!text.empty()) pen.Advance(TakeCodePoint(text));
  return static_cast<int>(pen.Position() / GlyphPen::kOnePixel);
}

size_t FitCharacters(StringView text, const TextFont& font, float width) {
  const int64_t limit = ToPenUnits(width);
  GlyphPen pen(font);
  StringView rest = text;
  while (!rest.empty()) {
    pen.Advance(TakeCodePoint(rest));
    if (pen.Position() >= limit) break;
  }
  return text.size() - rest.size();
}

// Chinese and Japanese have no blanks between their words: a line may start at any kana or ideograph.
bool MayStartLine(char32_t character) {
  constexpr char32_t kFirstKana = 0x3041;
  constexpr char32_t kLongVowelMark = 0x30FC;
  constexpr char32_t kLastIdeograph = 0x9FFF;
  return character >= kFirstKana && character <= kLastIdeograph && character != kLongVowelMark;
}

size_t FitWords(StringView text, const TextFont& font, float width) {
  const int64_t limit = ToPenUnits(width);
  GlyphPen pen(font);
  size_t wordStart = 0;
  bool overflowed = false;
  for (StringView rest = text; !rest.empty();) {
    const size_t start = text.size() - rest.size();
    const char32_t character = TakeCodePoint(rest);
    const size_t end = text.size() - rest.size();
    if (character == kLineFeed) return end;

    // Blanks may hang over the edge.
    const bool blank = IsBlank(character);
    if (!blank && overflowed) return start;
    if (!blank && start > 0 && (IsBlank(text[start - 1]) || MayStartLine(character))) wordStart = start;
    pen.Advance(character);
    overflowed |= pen.Position() > limit;
    if (blank || !overflowed) continue;
    if (wordStart > 0) return wordStart;
    return start > 0 ? start : end;
  }
  return text.size();
}

void CTextLayout::SetText(StringView text) {
  visible_.clear();
  colorChanges_.clear();
  visible_.reserve(text.size());
  while (!text.empty()) {
    const size_t sequence = StrippedSequenceLength(text);
    if (sequence == 0) {
      visible_ += text.front();
    } else if (const std::optional<Color> color = ColorOfSequence(text.substr(0, sequence))) {
      colorChanges_.push_back({visible_.size(), *color});
    }
    text.remove_prefix(std::max<size_t>(sequence, 1));
  }
}

size_t CTextLayout::CountLines(bool atCharacters) const {
  const auto fit = atCharacters ? FitCharacters : FitWords;
  size_t lines = 0;
  for (StringView rest = visible_; !rest.empty(); ++lines) rest.remove_prefix(fit(rest, font, rect.Width()));
  return lines;
}

float CTextLayout::MeasureHeight() const {
  if (rect.Width() <= 0) return 0;
  // A text on one line takes one line's height, however much of it is cut off: every line holds a character at least.
  if (!Wraps()) return visible_.empty() ? 0 : LineHeight();
  return static_cast<float>(CountLines(mode == TextMode::WrapCharacters)) * LineHeight();
}

size_t CTextLayout::FitLine(StringView text) const {
  const bool atWords = mode == TextMode::OneLineWords || mode == TextMode::WrapWords;
  return (atWords ? FitWords : FitCharacters)(text, font, rect.Width());
}

float CTextLayout::FirstLineTop() const {
  if (verticalAlign == VerticalAlign::Top) return rect.top;
  const float block = Wraps() ? std::max(MeasureHeight(), LineHeight()) : LineHeight();
  const float room = rect.Height() - block;
  // Of more lines than fit, the first ones are shown.
  if (room < 0 && block > LineHeight()) return rect.top;
  return rect.top + (verticalAlign == VerticalAlign::Middle ? room / 2 : room);
}

float CTextLayout::LineLeft(StringView line) const {
  if (horizontalAlign == TextAlign::Left) return rect.left;
  const int width = MeasureTextWidth(WithoutTrailingBlanks(line), font);
  const int room = std::max(static_cast<int>(rect.Width()) - width, 0);
  return rect.left + static_cast<float>(horizontalAlign == TextAlign::Center ? room / 2 : room);
}

void CTextLayout::Draw(Canvas& canvas, const Paint& paint) const { DrawLines(canvas, paint, colorChanges_); }

void CTextLayout::DrawPlain(Canvas& canvas, const Paint& paint) const { DrawLines(canvas, paint, {}); }

void CTextLayout::DrawLines(Canvas& canvas, const Paint& paint, std::span<const ColorChange> changes) const {
  if (rect.Width() <= 0) return;
  Paint pen = paint;
  size_t start = 0;
  // Lines lie on whole pixels; a half that centring leaves goes above.
  for (float top = FirstLineTop() - 0.25f; start == 0 || top < rect.bottom; top += LineHeight()) {
    const StringView rest = StringView(visible_).substr(start);
    const StringView line = rest.substr(0, FitLine(rest));
    const PointF origin{LineLeft(line), static_cast<float>(RoundToPixel(top) + font.Ascent())};
    DrawLine(canvas, start, line.size(), origin, pen, changes);

    // A final line feed is followed by an empty line, for the caret.
    const size_t end = start + line.size();
    const bool isLast = !Wraps() || line.empty() || (end == visible_.size() && !line.ends_with(kLineFeed));
    if (caret && *caret >= start && (*caret < end || (isLast && *caret == end))) {
      DrawCaret(canvas, line.substr(0, *caret - start), origin, paint);
    }
    if (isLast) break;
    start = end;
  }
}

void CTextLayout::DrawLine(Canvas& canvas, size_t start, size_t length, PointF origin, Paint& paint,
                           std::span<const ColorChange>& changes) const {
  GlyphPen pen(font);
  for (StringView rest = StringView(visible_).substr(start, length); !rest.empty();) {
    for (; !changes.empty() && changes.front().position <= start + length - rest.size(); changes = changes.subspan(1)) {
      paint.color = changes.front().color;
    }
    const Glyph& glyph = pen.Advance(TakeCodePoint(rest));
    canvas.DrawGlyph(glyph, {origin.x + static_cast<float>(pen.GlyphX()), origin.y}, paint);
  }
}

void CTextLayout::DrawCaret(Canvas& canvas, StringView lineUpToCaret, PointF origin, const Paint& paint) const {
  const float x = origin.x + static_cast<float>(MeasureTextWidth(lineUpToCaret, font));
  canvas.DrawRect({x, origin.y - kCaretHeight, x + 1, origin.y}, paint);
}

}  // namespace orvo
