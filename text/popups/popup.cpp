// Places and draws the frame, the title and the legend of a pop-up.
#include "text/popups/popup.h"

#include <algorithm>

#include "engine/engine.h"
#include "text/screen/metrics.h"
#include "text/screen/wrapping.h"

namespace orvo {
namespace {

constexpr size_t kMarginOfOversizedBox = 10;
constexpr size_t kTitleBandRows = 2;
constexpr size_t kMostLegendLines = 6;

}  // namespace

TextPopup::TextPopup(Layout layout) : layout_(layout) {
  const TextColorSettings colors = GetSetupColors();
  SetColors(colors.popupForeground, colors.popupBackground);
}

size_t TextPopup::TitleBand() const { return layout_ == Layout::Banded && !title_.empty() ? kTitleBandRows : 0; }

size_t TextPopup::LegendBand() const {
  if (layout_ != Layout::Banded || legend_.empty()) return 0;
  return std::min(SplitTextLines(legend_).size(), kMostLegendLines) + 1;
}

void TextPopup::Center() {
  // The last row and column of the screen cannot be filled.
  const size_t rows = Remaining(ScreenRows() - 1, LegendBand());
  if (bounds_.width >= ScreenColumns()) bounds_.width = Remaining(ScreenColumns(), kMarginOfOversizedBox);
  bounds_.height = std::min(bounds_.height, Remaining(rows, TitleBand()));
  bounds_.column = (ScreenColumns() - bounds_.width) / 2;
  bounds_.row = std::max(std::min((ScreenRows() - bounds_.height) / 2, rows - bounds_.height), TitleBand());
}

void TextPopup::Draw() {
  Center();
  if (layout_ == Layout::Banded) {
    DrawBands();
  } else {
    DrawShadowedBox(bounds_, Colors(), true, true);
    DrawPopupLine(title_, bounds_.row);
  }
  MarkRowsDirty(bounds_.row - TitleBand(), bounds_.Bottom() + LegendBand());
}

void TextPopup::DrawBands() const {
  const TextRect outline{bounds_.column, bounds_.row - TitleBand(), bounds_.width,
                         TitleBand() + bounds_.height + LegendBand()};
  DrawShadowedBox(outline, Colors(), true, false);
  if (TitleBand() != 0) {
    DrawPopupLine(title_, bounds_.row - 1);
    DrawRule(bounds_.column, bounds_.row, bounds_.width);
  }
  if (LegendBand() != 0) {
    DrawRule(bounds_.column, bounds_.Bottom() - 1, bounds_.width);
    const std::vector<StringView> lines = SplitTextLines(legend_);
    for (size_t i = 0; i + 1 < LegendBand(); ++i) DrawPopupLine(lines[i], bounds_.Bottom() + i);
  }
}

void TextPopup::DrawPopupLine(StringView text, size_t row) const {
  if (text.empty()) return;
  DrawAlignedText(0, ScreenColumns(), row, TextAlignment::Center,
                  u" " + Ellipsize(text, Remaining(bounds_.width, 4)) + u" ");
}

CoveredScreen::~CoveredScreen() {
  // The shadow knows nothing of what the graphical setup has drawn. At POST, rewriting every row would wipe the logo.
  if (gEngine.state == EngineState::GraphicalSetup) InvalidateShadowScreen();
  Uncover();
  FlushTextScreen();
}

void CoveredScreen::Uncover() const {
  ActiveTextScreen() = *saved_;
  MarkAllRowsDirty();
}

}  // namespace orvo
