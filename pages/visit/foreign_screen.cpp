// Stops the pointer device and saves the screen for the time in which another program runs.
#include "pages/visit/foreign_screen.h"

#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/view/compositor.h"
#include "gui/view/screen_metrics.h"
#include "gui/view/screen_surface.h"
#include "text/post/graphics_screen.h"

namespace orvo {
namespace {

PointerDeviceProtocol* PointerDevice() {
  const PointerAdapter* adapter = CInputManager::Instance().GetPointerAdapter();
  return adapter ? adapter->GetDevice() : nullptr;
}

}  // namespace

ForeignScreen::ForeignScreen() {
  CScreenSurface::Instance().SaveScreen();
  if (PointerDeviceProtocol* pointer = PointerDevice()) {
    pointer->Stop(pointer);
    pointer->Release(pointer);
  }
}

ForeignScreen::~ForeignScreen() {
  if (PointerDeviceProtocol* pointer = PointerDevice()) {
    pointer->Initialize(pointer, PointerDeviceProtocol::kGraphicsMode);
    pointer->Start(pointer);
  }
  SetNearestGopMode(ScreenWidth(), ScreenHeight());
  CScreenSurface::Instance().RestoreScreen();
  RepaintScreen();
}

void RepaintScreen() {
  CScreenCompositor& compositor = CScreenCompositor::Instance();
  compositor.AddDirtyRect(compositor.GetScreenRect());
  compositor.RequestRender();
}

}  // namespace orvo
