// Board indicators: the live read-outs beside the memory timing and voltage rows of the tuning forms. A row is known by
// its prompt token.
#pragma once

#include <cstdint>
#include <optional>

#include "base/strings.h"

namespace orvo {

inline constexpr uint8_t kChannelAIndicator = 0;
inline constexpr uint8_t kChannelBIndicator = 1;
inline constexpr uint8_t kWideIndicator = 4;
inline constexpr uint8_t kVoltageIndicator = 255;

// The row's last indicator: kChannelBIndicator for a memory row, which has one per channel, or kVoltageIndicator, the
// only one of a voltage row. Nothing for other rows. Also finds out which channels are populated, so ask this first.
std::optional<uint8_t> QueryBoardItem(uint16_t promptToken);

String FormatBoardItemValue(uint16_t promptToken, uint8_t indicator);

// Forgets which memory channels were seen populated, as at power-on.
void ResetIndicatorsState();

}  // namespace orvo
