// The date and time that the six field kinds show and edit.
#pragma once

#include "pages/model/item_kinds.h"
#include "uefi/types.h"

namespace orvo {

extern EFI_TIME gEditedTime;

constexpr bool IsDateField(ItemKind kind) { return kind >= ItemKind::Year && kind <= ItemKind::Second; }

uint16_t ReadDateField(ItemKind field);
// Holds the value, and with it the day, to what the calendar and the clock allow.
void StoreDateField(ItemKind field, uint16_t value);

// Forgets the date being edited, as at power-on.
void ResetDateFieldsState();

}  // namespace orvo
