// Lends the engine protocol the graphical message box, options pop-up and progress box for the length of a visit.
#include "pages/visit/graphical_dialogs.h"

#include "pages/dialogs/message_box.h"
#include "pages/dialogs/options_popup.h"
#include "pages/dialogs/progress_box.h"

namespace orvo {
namespace {

// The pages show their own progress; a bar drawn over them would be out of place.
EFI_STATUS EFIAPI InitNoProgressBar(size_t, size_t, size_t, size_t, size_t) { return EFI_SUCCESS; }
EFI_STATUS EFIAPI StepNoProgressBar() { return EFI_SUCCESS; }

constexpr PostDialogs kGraphicalDialogs{.messageBox = GraphicalMessageBox,
                                        .initProgressBar = InitNoProgressBar,
                                        .stepProgressBar = StepNoProgressBar,
                                        .menu = GraphicalOptionsPopup,
                                        .progressBox = GraphicalProgressBox};

}  // namespace

GraphicalDialogs::GraphicalDialogs() : takeover_(kGraphicalDialogs) {}

}  // namespace orvo
