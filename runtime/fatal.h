// The end of the road: a broken invariant that hosted code would answer with an exception or a signal.
#pragma once

namespace orvo {

// Reports "fatal error: <reason>" as debug text and halts.
[[noreturn]] void Fatal(const char* reason);

}  // namespace orvo
