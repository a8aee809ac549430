// The settings as lines of text: those that changed in this boot, or all of them.
#pragma once

#include <vector>

#include "base/strings.h"

namespace orvo {

// "Prompt [old]->[new]" for each question of any form whose value differs from that at the first entry into setup,
// "Prompt [Changed]" for a password, and the boot order's line. A prompt that settings of several forms share is
// preceded by the form's title.
std::vector<String> BuildChangeSummary();

// Whether a question of those, or the boot order, holds what its store does not.
bool HasUnsavedChanges();

// The text of a listing file: a byte-order mark, the time stamp, and "Prompt [value]" for each question, every line
// ended by CR LF. Empty when no question qualifies.
String BuildSettingsListing();

// The real-time clock as "[2030/01/02 03:04:05]".
String MakeTimeStamp();

}  // namespace orvo
