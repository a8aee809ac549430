// The pictures of widget boxes: shadow, fill and border, drawn once for each size and look. A page's boxes of one size
// share a picture, and a box whose look comes and goes with the focus finds both of its pictures kept. A picture
// depends on nothing but its look, so one that is kept gives the same pixels as one drawn afresh.
#pragma once

#include <functional>

#include "gui/canvas/canvas.h"

namespace orvo {

struct BoxLook {
  int width = 0;
  int height = 0;
  Color fillColor = 0;
  Color borderColor = 0;
  Color shadowColor = 0;
  int cornerRadius = 0;
  int shadowSize = 0;
  bool shadow = false;
  bool fill = false;
  bool border = false;

  friend bool operator==(const BoxLook&, const BoxLook&) = default;
};

// Draws the box through `draw`, or copies its kept picture, when the canvas is blank and whole; else draws it there.
void DrawKeptBox(Canvas& canvas, const BoxLook& look, const std::function<void(Canvas&)>& draw);

void ResetKeptBoxesState();

}  // namespace orvo
