// The driver that owns the board's settings and publishes the main formset.
#include "base/firmware.h"
#include "board/forms/board_forms.h"

namespace orvo {

EFI_STATUS ImageMain() { return InstallBoardForms(); }

}  // namespace orvo
