// Turns one live formset into variables, pages and controls of the current setup data.
#pragma once

#include "engine/forms/parser/formset_entry.h"
#include "uefi/status.h"

namespace orvo {

// EFI_ABORTED for a formset that is meant neither for the platform's setup nor for driver health, and
// EFI_INVALID_PARAMETER for one with a form map that has no method. Neither leaves any record.
EFI_STATUS ParseFormSet(FormSetEntry& entry);

}  // namespace orvo
