// Builds the standard and the manufacturing default set: the stored values, overlaid with the defaults of the forms,
// overlaid with the board's default stores.
#pragma once

#include "engine/setup_data/records.h"
#include "uefi/status.h"

namespace orvo {

EFI_STATUS LoadDefaultSets();

// Writes the defaults of the page's controls into both sets.
void FillPageDefaults(const SetupPage& page);

// For a formset that arrives while setup runs: loads its variables, those from `firstNewVariable` on, into the cache
// and both sets, and fills in its defaults. The cache takes the defaults only of variables that do not exist.
void AdoptFormSetVariables(EFI_HII_HANDLE formSet, VariableIndex firstNewVariable);

// Parses the forms, opens them, loads the default sets, builds the cache and lets the drivers retrieve their values.
EFI_STATUS LoadSetupState();

// Creates the password variable, with its defaults, when it does not exist at its full size.
EFI_STATUS RebuildSetupState();

}  // namespace orvo
