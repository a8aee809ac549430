// Pictures drawn once for each look and copied afterwards, the least recently used going first when room runs out.
// Over transparent pixels a blend gives its source, so a picture copied into a blank canvas gives the very pixels that
// drawing there would give: a picture depends on nothing but its look, and the look must hold all that it depends on.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "gui/canvas/canvas.h"

namespace orvo {

template <typename Look>
class KeptPictures {
 public:
  KeptPictures(size_t mostPictures, size_t mostBytes) : mostPictures_(mostPictures), mostBytes_(mostBytes) {}

  // Draws through `draw`, or copies the picture kept for the look, when the canvas is blank and whole and `width` by
  // `height`; else draws there.
  void Draw(Canvas& canvas, const Look& look, int width, int height, const std::function<void(Canvas&)>& draw) {
    const Kept* kept = canvas.IsBlankAndWhole() ? FindOrDraw(look, width, height, draw) : nullptr;
    if (!kept) return draw(canvas);
    if (!kept->drawn.IsEmpty()) canvas.DrawBitmap(kept->picture, kept->drawn, kept->drawn);
  }

  bool IsEmpty() const { return kept_.empty(); }

 private:
  struct Kept {
    Look look;
    Bitmap picture;
    Rect drawn;
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };

  const Kept* FindOrDraw(const Look& look, int width, int height, const std::function<void(Canvas&)>& draw) {
    for (Kept& kept : kept_) {
      if (kept.look != look) continue;
      kept.lastUse = ++uses_;
      return &kept;
    }
    const size_t bytes = static_cast<size_t>(width) * height * sizeof(Pixel);
    if (bytes > mostBytes_) return nullptr;
    Bitmap picture = Bitmap::Create(width, height);
    if (picture.IsEmpty()) return nullptr;  // Memory is short: the picture is drawn where it goes.
    Canvas canvas(picture);
    draw(canvas);
    const Rect drawn = canvas.DrawnBounds();
    MakeRoom(bytes);
    kept_.push_back({look, std::move(picture), drawn, bytes, ++uses_});
    return &kept_.back();
  }

  void MakeRoom(size_t bytes) {
    for (;;) {
      size_t total = bytes;
      for (const Kept& kept : kept_) total += kept.bytes;
      if (kept_.empty() || (kept_.size() < mostPictures_ && total <= mostBytes_)) return;
      kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                   [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; }));
    }
  }

  size_t mostPictures_;
  size_t mostBytes_;
  std::vector<Kept> kept_;
  uint64_t uses_ = 0;
};

}  // namespace orvo
