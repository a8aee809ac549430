// The display, behind the Graphics Output Protocol (UEFI 2.10, 12.9).
#pragma once

#include <span>

#include "gui/canvas/bitmap.h"
#include "uefi/graphics_output.h"

namespace orvo {

class CScreenSurface {
 public:
  static CScreenSurface& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // Takes the size of the current mode as the screen size, and forgets a saved screen.
  void Attach(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics);
  void Detach();
  EFI_GRAPHICS_OUTPUT_PROTOCOL* GetGraphicsOutput() const { return graphics_; }

  // Around another program's use of the display.
  void SaveScreen();
  void RestoreScreen();

  void BlitRects(std::span<const Rect> rects, Bitmap& screen);

 private:
  void Transfer(Bitmap& bitmap, const Rect& area, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation);

  EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics_ = nullptr;
  Bitmap saved_;
};

}  // namespace orvo
