// The size of the screen. Pages are laid out for 1024 x 768 and scaled to it.
#pragma once

namespace orvo {

inline constexpr int kLayoutWidth = 1024;
inline constexpr int kLayoutHeight = 768;

void SetScreenSize(int width, int height);

// 0 until a graphics mode is chosen.
int ScreenWidth();
int ScreenHeight();

float LayoutScaleX();
float LayoutScaleY();

// Layout units to pixels, truncated toward zero.
int ScaleX(int length);
int ScaleY(int length);

}  // namespace orvo
