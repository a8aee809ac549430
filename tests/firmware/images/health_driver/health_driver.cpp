// A driver whose one controller needs a repair.
#include "tests/forms/health_driver.h"

namespace orvo {

EFI_STATUS ImageMain() {
  test::HealthDriver::Get().Install();
  return EFI_SUCCESS;
}

}  // namespace orvo
