// Measures text, breaks it into lines and draws them into a rectangle. A colour sequence such as "\e[;44;m" recolours
// the text after it.
#pragma once

#include <optional>
#include <vector>

#include "base/strings.h"
#include "gui/canvas/canvas.h"

namespace orvo {

enum class TextMode : uint8_t {
  OneLineWords = 0,  // one line, cut off after a word
  WrapWords = 1,
  OneLineCharacters = 2,
  WrapCharacters = 3,
};

enum class TextAlign : uint8_t { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlign : uint8_t { Top = 0, Middle = 1, Bottom = 2 };

// These three take text without colour sequences.
int MeasureTextWidth(StringView text, const TextFont& font);
// The length of the first line, the character that reaches the width included.
size_t FitCharacters(StringView text, const TextFont& font, float width);
// The length of the first line, with the blanks or the line feed that end it. A word longer than a line is broken.
size_t FitWords(StringView text, const TextFont& font, float width);

class CTextLayout {
 public:
  RectF rect;
  TextFont font;
  // A line is font size x multiplier + extra high.
  float spacingMultiplier = 1;
  float spacingExtra = 0;
  TextMode mode = TextMode::WrapWords;
  TextAlign horizontalAlign = TextAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  std::optional<size_t> caret;  // an index into the visible text

  void SetText(StringView text);
  // Without the colour sequences.
  const String& GetVisibleText() const { return visible_; }

  float LineHeight() const { return static_cast<float>(font.size) * spacingMultiplier + spacingExtra; }
  // Of the text wrapped to the rectangle's width, also in the one-line modes.
  float MeasureHeight() const;

  void Draw(Canvas& canvas, const Paint& paint) const;
  // Ignores the colour sequences: for a shadow.
  void DrawPlain(Canvas& canvas, const Paint& paint) const;

 private:
  struct ColorChange {
    size_t position;
    Color color;
  };

  bool Wraps() const { return mode == TextMode::WrapWords || mode == TextMode::WrapCharacters; }
  size_t FitLine(StringView text) const;
  size_t CountLines(bool atCharacters) const;
  float FirstLineTop() const;
  float LineLeft(StringView line) const;
  void DrawLines(Canvas& canvas, const Paint& paint, std::span<const ColorChange> changes) const;
  // Takes the colour changes that it reaches off `changes`, and leaves the last of them in `paint`.
  void DrawLine(Canvas& canvas, size_t start, size_t length, PointF origin, Paint& paint,
                std::span<const ColorChange>& changes) const;
  void DrawCaret(Canvas& canvas, StringView lineUpToCaret, PointF origin, const Paint& paint) const;

  String visible_;
  std::vector<ColorChange> colorChanges_;
};

}  // namespace orvo
