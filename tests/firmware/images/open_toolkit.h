// Starts the graphical toolkit in a test application.
#pragma once

#include "base/protocols.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/text/font_table.h"
#include "gui/view/root_window.h"
#include "gui/view/screen_metrics.h"
#include "uefi/board/image_provider.h"

namespace orvo {

// The node under which pages go, or null when the board lacks a display, a pointer or its pictures.
inline CViewNode* OpenToolkit() {
  auto* graphics = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  auto* pointer = Locate<PointerDeviceProtocol>();
  auto* images = Locate<ImageProviderProtocol>();
  if (!graphics || !pointer || !images) return nullptr;

  images->OpenPackage(&kImagePackageGuid);
  if (!CRootWindow::Instance().Open(graphics)) return nullptr;
  pointer->SetRange(pointer, 0, 0, ScreenWidth(), ScreenHeight());
  pointer->Initialize(pointer, PointerDeviceProtocol::kGraphicsMode);
  CInputManager::Instance().SetPointerAdapter(std::make_unique<PointerAdapter>(pointer));
  LoadSetupFonts();
  return CRootWindow::Instance().GetTopNode();
}

}  // namespace orvo
