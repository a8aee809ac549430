// The sizes up to which the setup data is supported.
#pragma once

#include <cstddef>

namespace orvo {

inline constexpr size_t kMaxVariables = 300;
inline constexpr size_t kMaxControlsPerPage = 0xFFFE;

// Tells the user, for a while, that a limit has been reached. Parsing goes on.
void ReportParserLimit(const char16_t* message);

}  // namespace orvo
