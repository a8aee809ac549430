// The `BiosEventLog` variable: the time stamp and the lines of the last save that changed something, each ended by a
// zero unit.
#pragma once

#include <vector>

#include "base/strings.h"

namespace orvo {

// An empty list leaves the earlier log as it is. A log that cannot be written is reported to the user.
void WriteChangeLog(const std::vector<String>& lines);

// Empty without a log.
std::vector<String> ReadChangeLog();

}  // namespace orvo
