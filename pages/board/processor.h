// Which processor the board carries, as far as the pages care.
#pragma once

#include <cstdint>

namespace orvo {

// Decides where the memory controller's registers are, and which tuning profiles the processor can run.
enum class ProcessorKind : uint8_t {
  Unknown = 0,
  Family15h = 1,
  Family17hEntry = 2,  // Has channel A on its second memory controller.
  Family17hApu = 3,
  Family17hApuRefresh = 4,
  Family17hDesktop = 5,  // Likewise.
};

struct ProcessorInfo {
  ProcessorKind kind = ProcessorKind::Unknown;
  bool locked = false;
};

// Unknown without a board controller.
ProcessorInfo ReadProcessorKind();

bool IsFamily17hModel08h();

}  // namespace orvo
