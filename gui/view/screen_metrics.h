// The size of the screen. Pages are laid out for 1024 x 768 and scaled to it.
#pragma once

#include "gui/canvas/bitmap.h"

namespace orvo {

inline constexpr int kLayoutWidth = 1024;
inline constexpr int kLayoutHeight = 768;

void SetScreenSize(int width, int height);

// 0 until a graphics mode is chosen.
int ScreenWidth();
int ScreenHeight();

float LayoutScaleX();
float LayoutScaleY();

// Layout units to pixels, truncated toward zero; a length of one unit or more is never less than a pixel.
int ScaleX(int length);
int ScaleY(int length);

// A font size in pixels: by the smaller of the two scales, so that on a screen taller in proportion than the layout
// (5:4) a text does not outgrow the boxes that were scaled across.
int ScaleFont(int size);

// Where a picture is drawn in a box that was scaled from layout units: the whole box, or, for a picture that keeps its
// shape on a screen that is scaled more one way than the other, the middle of the box at the smaller of the two scales.
Rect PictureArea(const Rect& box, const Bitmap& picture);

// Forgets the screen size, as at power-on.
void ResetScreenMetricsState();

}  // namespace orvo
