// Where the REFs that name another formset or another device lead.
#pragma once

#include <optional>
#include <vector>

#include "base/strings.h"
#include "uefi/types.h"

namespace orvo {

// Settles the destination of every REF. To be called whenever formsets have come or gone.
void ResolveRefTargets();

// The first bound page of the formset.
std::optional<uint16_t> FindFormSetPage(const EFI_GUID& formSet);

// The first pages of the formsets whose driver's device path has exactly this text.
std::vector<uint16_t> FindTopPagesOfDevice(StringView devicePath);

}  // namespace orvo
