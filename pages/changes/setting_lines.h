// The settings as lines of text: those that changed in this boot, or all of them.
#pragma once

#include <vector>

#include "base/strings.h"

namespace orvo {

// "Prompt [old]->[new]" for each question whose value differs from that at the first entry into setup.
std::vector<String> BuildChangeSummary();

// The text of a listing file: a byte-order mark, the time stamp, and "Prompt [value]" for each question, every line
// ended by CR LF. Empty when no question qualifies.
String BuildSettingsListing();

// The real-time clock as "[2030/01/02 03:04:05]".
String MakeTimeStamp();

}  // namespace orvo
