// The two frame layouts.
#include "text/browser/layout.h"

#include <algorithm>

#include "base/state_reset.h"
#include "text/screen/console.h"
#include "text/screen/screen_buffer.h"

namespace orvo {
namespace {

using namespace attribute;

// Holds two constant tables of frame positions and picks one by the width of the text mode in use.
// A single pointer remembers the choice, and the pages and frames read it through
// CurrentTextLayout. It points to the narrow table until SetTextLayoutConstants has run, and again
// after a reset.
constexpr TextLayout kWideLayout{
    .frames = {{
        {FrameKind::Title, {0, 0, 100, 1}, kWhite, kOnBlue},
        {FrameKind::TabBar, {0, 1, 100, 1}, kLightGray, kOnBlue},
        {FrameKind::Questions, {1, 3, 64, 26}, kBlue, kOnLightGray},
        {FrameKind::Help, {67, 3, 32, 11}, kBlue, kOnLightGray},
        {FrameKind::KeyLegend, {67, 16, 32, 13}, kBlue, kOnLightGray},
        {FrameKind::Footer, {0, 30, 100, 1}, kLightGray, kOnBlue},
    }},
    .promptColumnWidth = 37,
};

constexpr TextLayout kNarrowLayout{
    .frames = {{
        {FrameKind::Title, {0, 0, 80, 1}, kWhite, kOnBlue},
        {FrameKind::TabBar, {0, 1, 80, 1}, kLightGray, kOnBlue},
        {FrameKind::Questions, {1, 3, 51, 20}, kBlue, kOnLightGray},
        {FrameKind::Help, {54, 3, 25, 9}, kBlue, kOnLightGray},
        {FrameKind::KeyLegend, {54, 13, 25, 9}, kBlue, kOnLightGray},
        {FrameKind::Footer, {0, 23, 80, 1}, kLightGray, kOnBlue},
    }},
    .promptColumnWidth = 24,
};

const TextLayout* currentLayout = &kNarrowLayout;

}  // namespace

const FrameLayoutRow& TextLayout::Frame(FrameKind kind) const {
  // The result is dereferenced unchecked, so both tables must hold a row for each kind that is
  // asked for.
  return *std::find_if(frames.begin(), frames.end(), [kind](const FrameLayoutRow& row) { return row.kind == kind; });
}

const TextLayout& CurrentTextLayout() { return *currentLayout; }

void SetTextLayoutConstants() {
  // The mode comes first, because the width compared below is that of the mode just selected.
  // Frames copy their row when they are made, so a page built earlier keeps its old positions.
  SelectTextMode();
  currentLayout = ScreenColumns() == TextScreenBuffer::kMostColumns ? &kWideLayout : &kNarrowLayout;
}

void ResetTextLayoutState() { currentLayout = &kNarrowLayout; }

// The second function tells whether the state is already as the reset leaves it, so the two must
// change together.
const StateReset kStateReset{StateLayer::Text, StateLife::Boot, ResetTextLayoutState,
                             [] { return currentLayout == &kNarrowLayout; }};

}  // namespace orvo
