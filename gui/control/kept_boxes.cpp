#include "gui/control/kept_boxes.h"

#include "base/state_reset.h"
#include "gui/canvas/kept_pictures.h"

namespace orvo {
namespace {

// Enough for the boxes of a page in both looks; a larger picture is drawn each time.
constexpr size_t kMostBoxes = 16;
constexpr size_t kMostBytes = 512 * 1024;

KeptPictures<BoxLook>* kept = nullptr;

}  // namespace

void DrawKeptBox(Canvas& canvas, const BoxLook& look, const std::function<void(Canvas&)>& draw) {
  if (!kept) kept = new KeptPictures<BoxLook>(kMostBoxes, kMostBytes);
  kept->Draw(canvas, look, look.width, look.height, draw);
}

void ResetKeptBoxesState() {
  delete kept;
  kept = nullptr;
}

const StateReset kStateReset{StateLayer::Gui, StateLife::Visit, ResetKeptBoxesState, [] { return kept == nullptr; }};

}  // namespace orvo
