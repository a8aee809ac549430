// Which class shows each type of control, and what happens to the changes that it reports.
#pragma once

#include <memory>

#include "text/popups/control_base.h"

namespace orvo {

// Null for a type that is not shown, and for a record that is not bound to a form.
std::unique_ptr<TextControlBase> CreateTextControl(const SetupControl& record);

}  // namespace orvo
