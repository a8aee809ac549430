// Where the six frames of a browser page lie, on a screen of 100 x 31 and of 80 x 24.
#pragma once

#include <array>

#include "text/screen/drawing.h"

namespace orvo {

// A page offers each action to its frames in this order.
enum class FrameKind : uint32_t { Questions = 0, Title = 1, Help = 2, KeyLegend = 3, TabBar = 4, Footer = 5 };
inline constexpr size_t kFrameCount = 6;

struct FrameLayoutRow {
  FrameKind kind;
  TextRect area;
  TextAttribute foreground;
  TextAttribute background;
};

struct TextLayout {
  static constexpr size_t kControlMargin = 2;  // On both sides of the questions.
  static constexpr size_t kPromptMargin = 3;   // Between a prompt and its value.

  std::array<FrameLayoutRow, kFrameCount> frames;  // In the order in which they are drawn.
  size_t promptColumnWidth;

  const FrameLayoutRow& Frame(FrameKind kind) const;
};

const TextLayout& CurrentTextLayout();

// Selects the console's text mode, and the layout that suits it.
void SetTextLayoutConstants();

// Goes back to the narrow layout, as at power-on.
void ResetTextLayoutState();

}  // namespace orvo
