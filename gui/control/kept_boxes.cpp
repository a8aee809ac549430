#include "gui/control/kept_boxes.h"

#include <algorithm>
#include <vector>

#include "base/state_reset.h"

namespace orvo {
namespace {

// Enough for the boxes of a page in both looks; a larger picture is drawn each time.
constexpr size_t kMostBoxes = 16;
constexpr size_t kMostBytes = 512 * 1024;

struct KeptBox {
  BoxLook look;
  Bitmap picture;
  Rect drawn;
  uint64_t lastUse = 0;
};

struct Kept {
  std::vector<KeptBox> boxes;
  uint64_t uses = 0;
};

Kept* kept = nullptr;

size_t BytesOf(const BoxLook& look) { return static_cast<size_t>(look.width) * look.height * sizeof(Pixel); }

// Makes room for a picture of `bytes`, the least recently used going first.
void MakeRoom(std::vector<KeptBox>& boxes, size_t bytes) {
  for (;;) {
    size_t total = bytes;
    for (const KeptBox& box : boxes) total += BytesOf(box.look);
    if (boxes.empty() || (boxes.size() < kMostBoxes && total <= kMostBytes)) return;
    boxes.erase(std::min_element(boxes.begin(), boxes.end(),
                                 [](const KeptBox& a, const KeptBox& b) { return a.lastUse < b.lastUse; }));
  }
}

const KeptBox* FindOrDraw(const BoxLook& look, const std::function<void(Canvas&)>& draw) {
  if (!kept) kept = new Kept;
  for (KeptBox& box : kept->boxes) {
    if (box.look != look) continue;
    box.lastUse = ++kept->uses;
    return &box;
  }
  if (BytesOf(look) > kMostBytes) return nullptr;
  Bitmap picture = Bitmap::Create(look.width, look.height);
  if (picture.IsEmpty()) return nullptr;  // Memory is short: the box is drawn where it goes.
  Canvas canvas(picture);
  draw(canvas);
  const Rect drawn = canvas.DrawnBounds();
  MakeRoom(kept->boxes, BytesOf(look));
  kept->boxes.push_back({look, std::move(picture), drawn, ++kept->uses});
  return &kept->boxes.back();
}

}  // namespace

void DrawKeptBox(Canvas& canvas, const BoxLook& look, const std::function<void(Canvas&)>& draw) {
  const KeptBox* box = canvas.IsBlankAndWhole() ? FindOrDraw(look, draw) : nullptr;
  if (!box) return draw(canvas);
  // Over transparent pixels a blend gives its source, so the copy equals what drawing here would give.
  if (!box->drawn.IsEmpty()) canvas.DrawBitmap(box->picture, box->drawn, box->drawn);
}

void ResetKeptBoxesState() {
  delete kept;
  kept = nullptr;
}

const StateReset kStateReset{StateLayer::Gui, StateLife::Visit, ResetKeptBoxesState, [] { return kept == nullptr; }};

}  // namespace orvo
