// The processor's interrupt flag, for code that cannot go through the firmware's priority levels.
#pragma once

#include <cstdint>

namespace orvo {

// Returns the flags as they were.
inline uint64_t MaskInterrupts() {
  uint64_t flags;
  asm volatile("pushfq; popq %0; cli" : "=r"(flags) : : "memory");
  return flags;
}

inline void RestoreInterrupts(uint64_t flags) {
  constexpr uint64_t kInterruptsEnabled = 1 << 9;
  if (flags & kInterruptsEnabled) asm volatile("sti" : : : "memory");
}

}  // namespace orvo
