// Fits the board's default legacy device order to the groups that exist now.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace orvo {

// The default's groups in the order of the stored LegacyDevOrder, padded with zeros where a group has no counterpart.
// Nothing without a legacy BIOS, or when the two differ in size or the default is malformed.
std::optional<Bytes> ArrangeDefaultLegacyOrder(ByteSpan defaultOrder);

}  // namespace orvo
