// Offers the fake window to setup or to a test application.
#include "base/protocols.h"
#include "tests/firmware/images/window_host/fake_window_host.h"

namespace orvo {

EFI_STATUS ImageMain() {
  static FakeWindowHost host;
  return InstallOnNewHandle<EmbeddedWindowHost>(host);
}

}  // namespace orvo
