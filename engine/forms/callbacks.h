// Calls to the drivers' EFI_HII_CONFIG_ACCESS_PROTOCOL.Callback (UEFI 2.10, section 35.5) and the requests that come
// back. To edit an interactive question: SnapshotQuestionValue, write the new value into the cache, then
// InvokeQuestionCallback with EngineAction::Change; an error means that the driver refused and the old value is back.
#pragma once

#include <cstddef>

#include "base/strings.h"
#include "uefi/hii.h"
#include "uefi/status.h"

namespace orvo {

struct SetupControl;

enum class EngineAction : uint16_t {
  Change = 1,  // CHANGING, then CHANGED
  Retrieve = 2,
  FormOpen = 3,
  FormClose = 4,
};

EFI_STATUS InvokeQuestionCallback(const SetupControl& control, uint16_t questionId, EngineAction action);
void InvokeAllQuestionCallbacks(EngineAction action);
// Those of the interactive questions of one formset.
void InvokeFormSetQuestionCallbacks(EFI_HII_HANDLE hiiHandle, EngineAction action);

// Asks the driver of an interactive question for its value in a default store (UEFI 2.10,
// EFI_BROWSER_ACTION_DEFAULT_STANDARD and its kin) and caches what it gives. False unless the driver answers
// EFI_SUCCESS: the forms' own default holds then.
bool TakeDriverDefault(const SetupControl& control, uint16_t defaultStoreId);

// The periodic CHANGING of a refreshed ACTION question.
EFI_STATUS SendActionRefreshCallback(const SetupControl& control, uint16_t questionId);
EFI_STATUS SendChangedCallback(EFI_HII_HANDLE hiiHandle, uint16_t questionId, uint64_t value);

// Routes the configuration string of an ACTION question, when it has one.
EFI_STATUS RouteActionQuestionConfig(const SetupControl& control);

// Both are kept for the next InvokeQuestionCallback; a null control only drops what was kept.
void SnapshotQuestionValue(const SetupControl* control);
void SetPendingQuestionText(const SetupControl* control, StringView text);

// How many entries of the ordered list being edited the driver is shown; without it, all that the list can hold.
void SetOrderedListEntryCount(size_t count);

bool IsEncodedPasswordQuestion(const SetupControl& control);

// Forgets the edit on its way to a driver and the spare string tokens, as at power-on.
void ResetCallbacksState();

}  // namespace orvo
