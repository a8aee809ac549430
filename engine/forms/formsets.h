// Builds the setup data of one visit from the formsets in the HII database, and follows the drivers that add, update
// and remove formsets meanwhile. Page numbers, and the addresses of all SetupPage and SetupControl records, stay valid
// until FreeParsedSetupData; a record whose formset is gone has no HII handle.
#pragma once

#include <optional>

#include "engine/variables/variable_index.h"
#include "uefi/hii.h"
#include "uefi/status.h"

namespace orvo {

EFI_STATUS ParseAllFormSets();
void FreeParsedSetupData();
// To be called once the drivers have given the questions their values: what questions without storage hold afterwards
// is the user's edit, which an update of the form keeps.
void NoteFormValuesGiven();
// A driver has had the form applied or discarded: the user's edits of its questions without storage are no longer
// pending, and its next update of the forms gives them the form's own values. Its question ids may by then stand for
// other things, as the RAM disk driver's ticks do, which are numbered by the disks that are left.
void SettlePrivateEdits(EFI_HII_HANDLE hiiHandle);

// The database's notifications and the questions' refresh events are only noted when they come; the main loop applies
// them. Does nothing inside a driver's callback.
void ApplyFormSetNotifications();
bool FormSetNotificationsPending();
void DropFormSetNotifications();

// The board's main formset: its root page, its tabs and its stores are the setup's own (docs/porting.md).
inline constexpr EFI_GUID kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// Whether the handle is that of the board's main formset, whose driver keeps each of its buffer varstores in the UEFI
// variable of the same name and GUID (docs/porting.md).
bool IsMainFormSet(EFI_HII_HANDLE hiiHandle);

// The variable of the first varstore that the formset declares.
std::optional<VariableIndex> FindFirstVarStore(EFI_HII_HANDLE hiiHandle);

struct FormSetTitle {
  uint16_t title;
  uint16_t help;
};
// Nothing for a handle that is not live.
std::optional<FormSetTitle> GetFormSetTitle(EFI_HII_HANDLE hiiHandle);

// Forgets the live formsets, as at power-on.
void ResetFormSetsState();

}  // namespace orvo
