// The element that shows a text. Its colour, its Shadow flag and its automatic sizing are those of its node.
#pragma once

#include <memory>

#include "gui/canvas/kept_pictures.h"
#include "gui/text/font_table.h"
#include "gui/text/text_layout.h"
#include "gui/view/view_node.h"

namespace orvo {

// The height in pixels that a text object sized with AutoHeight takes for this text in a node `width` pixels wide.
int MeasureWrappedHeight(StringView text, int fontSize, int width, TextMode mode = TextMode::WrapWords);

class CTextObject final : public CElement {
 public:
  static constexpr ClassInfo kClassInfo{u"CTextObject"};

  explicit CTextObject(CViewNode* parent);

  // Keeps a copy. With AutoSize the node takes the unwrapped width, and the height of the text wrapped to the parent's
  // width; with AutoHeight the height of the text wrapped to its own width; with AutoWidth the unwrapped width.
  void SetText(StringView text);
  const String& GetText() const { return text_; }
  // The width of the text on one line, without padding.
  int MeasureWidth() const;

  // These repaint, but only SetText resizes.
  int GetFontSize() const { return fontSize_; }
  void SetFontSize(int pixels) { Change(fontSize_, pixels); }
  void SetFontKey(const FontKey& key) { Change(fontKey_, key); }
  void SetMode(TextMode mode) { Change(layout_.mode, mode); }
  void SetHorizontalAlign(TextAlign align) { Change(layout_.horizontalAlign, align); }
  void SetVerticalAlign(VerticalAlign align) { Change(layout_.verticalAlign, align); }
  void SetLineSpacing(float multiplier, float extra);
  void SetPadding(int x, int y) { Change(padding_, Point{x, y}); }
  // Kept free at the right end.
  void SetRightInset(int inset) { Change(rightInset_, inset); }
  // Moves the text to the right, or scrolls it to the left.
  void SetXOffset(int offset) { Change(xOffset_, offset); }
  // 0 for none.
  void SetGlowRadius(int radius) { Change(glowRadius_, radius); }
  void SetShadow(int size, Color color);
  // An index into the visible text, or nothing to hide the caret.
  void SetCaret(std::optional<size_t> position) { Change(layout_.caret, position); }

  // For a text that comes back to a few texts again and again: keeps the pictures of the last `count` of them.
  void KeepPictures(size_t count);

  void OnDraw(Canvas& canvas) override;

 private:
  // All that the text's pixels depend on.
  struct Look {
    String text;
    int width = 0;
    int height = 0;
    Color color = 0;
    bool shadow = false;
    BlurStyle blurStyle{};
    FontKey fontKey;
    Typeface* typeface = nullptr;
    int fontSize = 0;
    float spacingMultiplier = 0;
    float spacingExtra = 0;
    TextMode mode{};
    TextAlign horizontalAlign{};
    VerticalAlign verticalAlign{};
    std::optional<size_t> caret;
    Point padding;
    int rightInset = 0;
    int xOffset = 0;
    int glowRadius = 0;
    int shadowSize = 0;
    Color shadowColor = 0;

    bool operator==(const Look&) const = default;
  };

  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    GetNode()->Invalidate();
  }

  TextFont CurrentFont() const;
  void PrepareLayout(int width, int height, int shift = 0);
  int ShadowMargin() const;
  int FittingWidth() const;
  int FittingHeight(int width);
  void SizeToText();
  Look CurrentLook() const;
  void DrawText(Canvas& canvas);

  String text_;
  CTextLayout layout_;
  FontKey fontKey_;
  int fontSize_ = 18;
  Point padding_;
  int rightInset_ = 0;
  int xOffset_ = 0;
  int glowRadius_ = 0;
  int shadowSize_ = 4;
  Color shadowColor_ = kOpaqueBlack;
  std::unique_ptr<KeptPictures<Look>> keptPictures_;
};

}  // namespace orvo
