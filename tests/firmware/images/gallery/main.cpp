// The widget gallery as an application of the reference board.
#include "base/debug.h"
#include "gui/control/widget_host.h"
#include "tests/firmware/images/gallery/gallery.h"
#include "tests/firmware/images/open_toolkit.h"

namespace orvo {

EFI_STATUS ImageMain() {
  CViewNode* top = OpenToolkit();
  if (!top) return EFI_NOT_FOUND;
  // The gallery's edit boxes report a refused number on the debug channel, in place of a page's box.
  const WidgetHostTakeover host({.showRangeError = [](BoundItem*) { DebugPrint("range error\n"); }});
  BuildGallery(top);
  DebugPrint("gallery: ready\n");
  CInputManager::Instance().RunEventLoop();
  return EFI_SUCCESS;
}

}  // namespace orvo
