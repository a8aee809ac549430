// Moving the values of single pages and questions between the cache, their stores and the forms' default stores.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/variables/variable_index.h"
#include "uefi/status.h"

namespace orvo {

struct SetupControl;

// Writes the questions of the page, and of every page that its REFs lead to, to their stores. A store that refuses a
// write that would change it is listed in `refused`.
EFI_STATUS CommitPage(uint16_t pageNumber, std::vector<VariableIndex>* refused = nullptr);
// True, after showing the driver's text, when a NO_SUBMIT_IF or an INCONSISTENT_IF of those pages holds.
bool ChecksRefuseCommit(uint16_t pageNumber);
// Reloads the same questions from their stores.
EFI_STATUS DiscardPage(uint16_t pageNumber);

// Takes over a value that changed in the store; when nothing changed, an interactive question gets RETRIEVE.
EFI_STATUS RefreshQuestionValue(const SetupControl& control);

// Caches the values of one default store for every question on the control's page: those that the drivers of
// interactive questions give, and the forms' own for the rest.
EFI_STATUS ApplyDefaultStore(const SetupControl& control, uint16_t defaultStoreId);

}  // namespace orvo
