// Copies pixels to and from the display.
#include "gui/view/screen_surface.h"

#include "base/state_reset.h"
#include "gui/view/screen_metrics.h"

namespace orvo {

namespace {
CScreenSurface* gScreenSurface = nullptr;
}  // namespace

CScreenSurface& CScreenSurface::Instance() {
  if (!gScreenSurface) gScreenSurface = new CScreenSurface;
  return *gScreenSurface;
}

void CScreenSurface::DestroyInstance() { delete std::exchange(gScreenSurface, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CScreenSurface::DestroyInstance,
                             [] { return gScreenSurface == nullptr; }};

void CScreenSurface::Attach(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics) {
  Detach();
  graphics_ = graphics;
  const auto& mode = *graphics->Mode->Info;
  SetScreenSize(static_cast<int>(mode.HorizontalResolution), static_cast<int>(mode.VerticalResolution));
}

void CScreenSurface::Detach() {
  graphics_ = nullptr;
  saved_ = {};
}

void CScreenSurface::SaveScreen() {
  saved_ = {};
  if (!graphics_) return;
  const auto& mode = *graphics_->Mode->Info;
  saved_ = Bitmap::Create(static_cast<int>(mode.HorizontalResolution), static_cast<int>(mode.VerticalResolution));
  Transfer(saved_, saved_.Bounds(), EfiBltVideoToBltBuffer);
}

void CScreenSurface::RestoreScreen() { Transfer(saved_, saved_.Bounds(), EfiBltBufferToVideo); }

void CScreenSurface::BlitRects(std::span<const Rect> rects, Bitmap& screen) {
  for (const Rect& rect : rects) Transfer(screen, rect, EfiBltBufferToVideo);
}

void CScreenSurface::Transfer(Bitmap& bitmap, const Rect& area, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation) {
  if (!graphics_ || area.IsEmpty()) return;
  graphics_->Blt(graphics_, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(bitmap.Row(0)), operation, area.left,
                 area.top, area.left, area.top, area.Width(), area.Height(), bitmap.Width() * sizeof(Pixel));
}

}  // namespace orvo
