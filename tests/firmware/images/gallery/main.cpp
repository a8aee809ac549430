// The widget gallery as an application of the reference board.
#include "base/debug.h"
#include "tests/firmware/images/gallery/gallery.h"
#include "tests/firmware/images/open_toolkit.h"

namespace orvo {

EFI_STATUS ImageMain() {
  CViewNode* top = OpenToolkit();
  if (!top) return EFI_NOT_FOUND;
  BuildGallery(top);
  DebugPrint("gallery: ready\n");
  CInputManager::Instance().RunEventLoop();
  return EFI_SUCCESS;
}

}  // namespace orvo
