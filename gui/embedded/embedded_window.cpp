// The connection to the window host, and the two proxies that it is given.
#include "gui/embedded/embedded_window.h"

#include "base/protocols.h"
#include "base/state_reset.h"
#include "gui/embedded/embedded_window_frame.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/view/root_window.h"
#include "gui/view/screen_surface.h"

namespace orvo {
namespace {

struct EmbeddedWindow {
  EmbeddedWindowHost* host = nullptr;
  CEmbeddedWindowFrame* frame = nullptr;
  PointerDeviceProtocol* realPointer = nullptr;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* realGraphics = nullptr;
  PointerDeviceProtocol pointerProxy{};
  EFI_GRAPHICS_OUTPUT_PROTOCOL graphicsProxy{};
  bool shownByToggle = false;
  bool shownForEdit = false;
} window;

// The window's edges still belong to setup.
bool HostTakesPointerAt(Point position) {
  if (!window.host->active || !window.frame || window.frame->IsDragging()) return false;
  const Rect bounds = QueryWindowBounds(*window.host);
  return position.x > bounds.left && position.x < bounds.right && position.y > bounds.top && position.y < bounds.bottom;
}

EFI_STATUS EFIAPI EmbeddedPointerGetPosition(PointerDeviceProtocol* /*self*/, int32_t* x, int32_t* y, int32_t* z) {
  if (!window.host) return EFI_SUCCESS;
  if (!window.host->active) return EFI_UNSUPPORTED;
  window.realPointer->GetPosition(window.realPointer, x, y, z);
  if (HostTakesPointerAt({*x, *y})) return EFI_SUCCESS;
  *x = *y = *z = 0;
  return EFI_NOT_READY;
}

EFI_STATUS EFIAPI EmbeddedPointerGetButtons(PointerDeviceProtocol* self, PointerButton* buttons) {
  int32_t x = 0, y = 0, z = 0;
  const EFI_STATUS status = EmbeddedPointerGetPosition(self, &x, &y, &z);
  if (status == EFI_NOT_READY) *buttons = PointerButton::None;
  if (status == EFI_SUCCESS && window.host) window.realPointer->GetButton(window.realPointer, buttons);
  return status;
}

EFI_STATUS EFIAPI EmbeddedQueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* /*self*/, uint32_t mode, size_t* infoSize,
                                    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  return window.realGraphics->QueryMode(window.realGraphics, mode, infoSize, info);
}

EFI_STATUS EFIAPI EmbeddedSetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* /*self*/, uint32_t mode) {
  return window.realGraphics->SetMode(window.realGraphics, mode);
}

// Copies where two blocks of packed rows, each placed on the screen, overlap.
void CopyOverlap(Pixel* target, const Rect& targetArea, const Pixel* source, const Rect& sourceArea) {
  const Rect overlap = targetArea.Intersection(sourceArea);
  if (overlap.IsEmpty()) return;
  const auto offset = [&](const Rect& area, int y) {
    return static_cast<size_t>(y - area.top) * area.Width() + (overlap.left - area.left);
  };
  for (int y = overlap.top; y < overlap.bottom; ++y) {
    std::copy_n(source + offset(sourceArea, y), overlap.Width(), target + offset(targetArea, y));
  }
}

void BltFromEmbeddedWindow(Pixel* buffer, const Rect& area) {
  const Rect bounds = QueryWindowBounds(*window.host);
  if (const Bitmap* picture = window.frame->GetPicture()) {
    CopyOverlap(buffer, area, picture->Row(0), picture->Bounds().Moved(bounds.left, bounds.top));
  }
}

void BltToEmbeddedWindow(const Pixel* buffer, const Rect& area) {
  const Rect bounds = QueryWindowBounds(*window.host);
  if (area.Width() == bounds.Width() && area.Height() == bounds.Height()) {
    return window.frame->Refresh(BytesAt(buffer, sizeof(Pixel) * area.Width() * area.Height()));
  }
  Bitmap working = Bitmap::Create(bounds.Width(), bounds.Height());
  if (working.IsEmpty()) return;
  const Bitmap* picture = window.frame->GetPicture();
  if (picture && picture->Bounds() == working.Bounds()) BltFromEmbeddedWindow(working.Row(0), bounds);
  CopyOverlap(working.Row(0), bounds, buffer, area);
  window.frame->Refresh(ElementBytes(working.Pixels()));
}

// Buffers are packed rows that start with the rectangle's first pixel.
EFI_STATUS EFIAPI EmbeddedBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL* /*self*/, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                              EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t sourceX, size_t sourceY,
                              size_t destinationX, size_t destinationY, size_t width, size_t height, size_t /*delta*/) {
  if (!window.frame) return EFI_NOT_FOUND;
  const bool reads = operation == EfiBltVideoToBltBuffer, writes = operation == EfiBltBufferToVideo;
  if (writes) window.frame->GetNode()->SetVisible(buffer != nullptr);
  if (!buffer || (!reads && !writes)) return EFI_SUCCESS;

  const size_t x = reads ? sourceX : destinationX, y = reads ? sourceY : destinationY;
  if (std::max({x, y, width, height}) > Bitmap::kMaxSide) return EFI_INVALID_PARAMETER;
  const Rect area =
      Rect::At(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
  if (reads) {
    BltFromEmbeddedWindow(reinterpret_cast<Pixel*>(buffer), area);
  } else {
    BltToEmbeddedWindow(reinterpret_cast<const Pixel*>(buffer), area);
  }
  return EFI_SUCCESS;
}

void MakeProxies(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics, PointerDeviceProtocol* pointer) {
  window.realGraphics = graphics;
  window.graphicsProxy = {EmbeddedQueryMode, EmbeddedSetMode, EmbeddedBlt, graphics->Mode};
  window.realPointer = pointer;
  window.pointerProxy = *pointer;
  window.pointerProxy.GetPosition = EmbeddedPointerGetPosition;
  window.pointerProxy.GetButton = EmbeddedPointerGetButtons;
}

void HideWindow() {
  window.host->Hide(window.host);
  window.frame->GetNode()->SetVisible(false);
  window.frame->GetNode()->SendToBack();
}

}  // namespace

EFI_STATUS OpenEmbeddedWindow() {
  if (window.host) return EFI_SUCCESS;
  auto* host = Locate<EmbeddedWindowHost>();
  CViewNode* top = CRootWindow::Instance().GetTopNode();
  const PointerAdapter* pointer = CInputManager::Instance().GetPointerAdapter();
  if (!host || !top || !pointer) return EFI_NOT_FOUND;

  window.host = host;
  window.frame = top->Add<CEmbeddedWindowFrame>(*host);
  window.frame->GetNode()->SetVisible(false);
  MakeProxies(CScreenSurface::Instance().GetGraphicsOutput(), pointer->GetDevice());
  host->SetPointer(host, &window.pointerProxy);
  host->SetGraphics(host, &window.graphicsProxy, true);
  host->Start(host);
  return EFI_SUCCESS;
}

void ShowEmbeddedWindow() {
  if (!window.host) return;
  window.host->Show(window.host);
  window.frame->GetNode()->SetVisible(true);
  window.frame->RefreshFromHost();
}

EFI_STATUS ToggleEmbeddedWindow() {
  if (const EFI_STATUS status = OpenEmbeddedWindow(); EFI_ERROR(status)) return status;
  window.shownForEdit = false;
  window.shownByToggle = !window.host->active;
  if (window.shownByToggle) {
    ShowEmbeddedWindow();
    window.frame->GetNode()->BringToFront();
  } else {
    HideWindow();
  }
  return EFI_SUCCESS;
}

void ReleaseEmbeddedWindow() {
  EmbeddedWindowHost* host = window.host;
  if (!host) return;
  host->Hide(host);
  host->Release(host);
  host->SetGraphics(host, nullptr, false);
  std::exchange(window.frame, nullptr)->GetNode()->Remove();
  window.host = nullptr;
  window.shownByToggle = window.shownForEdit = false;
}

bool EmbeddedWindowShown() { return window.shownByToggle; }

bool EmbeddedWindowAvailable() { return window.host || Locate<EmbeddedWindowHost>(); }

void SetEmbeddedWindowSuspended(bool suspended) {
  if (!window.shownByToggle) return;
  if (suspended) {
    if (window.host->active) HideWindow();
    return;
  }
  if (!window.host->active) ShowEmbeddedWindow();
  window.frame->GetNode()->BringToFront();
}

CViewNode* EmbeddedWindowNode() { return window.frame ? window.frame->GetNode() : nullptr; }

void ShowEmbeddedWindowForEdit(EmbeddedInputMode mode) {
  if (EFI_ERROR(OpenEmbeddedWindow())) return;
  window.host->SetInputMode(window.host, mode);
  window.shownForEdit = !window.shownByToggle;
  if (window.shownForEdit && !window.host->active) ShowEmbeddedWindow();
  window.frame->GetNode()->BringToFront();
}

void HideEmbeddedWindowAfterEdit() {
  if (!window.host) return;
  if (std::exchange(window.shownForEdit, false)) HideWindow();
  window.host->SetInputMode(window.host, EmbeddedInputMode::None);
}

bool EmbeddedWindowInUse() { return window.frame && (window.frame->IsDragging() || window.frame->IsOverTitleBar()); }

bool RouteEmbeddedWindowPointer(Point position) {
  if (!window.host) return false;
  const bool taken = HostTakesPointerAt(position);
  window.host->SetPointer(window.host, taken ? &window.pointerProxy : nullptr);
  return taken;
}

void ResetEmbeddedWindowState() { window = {}; }

const StateReset kStateReset{StateLayer::Gui, StateLife::Visit, ResetEmbeddedWindowState,
                             [] {
                               return AreDefault(window.host, window.frame, window.realPointer, window.realGraphics,
                                                 window.pointerProxy.visible, window.pointerProxy.Update,
                                                 window.graphicsProxy, window.shownByToggle, window.shownForEdit);
                             },
                             StateOrder::First};

}  // namespace orvo
