// Publishes the forms that are laid out by hand from UEFI 2.10, as another team's driver would.
#include "tests/forms/standard_opcodes.h"

namespace orvo {

EFI_STATUS ImageMain() {
  static test::standard_opcodes::Driver driver;
  return driver.Install();
}

}  // namespace orvo
