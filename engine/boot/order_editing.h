// Edits BootOrder, DriverOrder and LegacyDevOrder in the variable cache, where a disabled slot holds the separator.
#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "engine/boot/boot_options.h"
#include "uefi/status.h"

namespace orvo {

// Turn a stored order into its cache form, in place.
void BootOrderToCacheForm(std::span<uint8_t> order);
void DriverOrderToCacheForm(std::span<uint8_t> order);
void LegacyOrderToCacheForm(std::span<uint8_t> order);

// The whole new value of the variable after the slot at byte `offset` of `cached` was given `value`, or nothing when
// there is no such slot. The result replaces the cache entry, size included.
std::optional<Bytes> ApplyBootOrderSlotChange(ByteSpan cached, size_t offset, uint16_t value);
std::optional<Bytes> ApplyDriverOrderSlotChange(ByteSpan cached, size_t offset, uint16_t value);
std::optional<Bytes> ApplyLegacyOrderSlotChange(ByteSpan cached, size_t offset, uint16_t value);

// The device with which the legacy slot at byte `offset` would change places.
uint16_t GetAdjacentLegacyOrderEntry(size_t offset, bool up);

// Take a UEFI option off the list and out of the cached order, and tell the user. NVRAM changes at the next save.
EFI_STATUS DeleteBootOption(uint16_t number);
EFI_STATUS DeleteDriverOption(uint16_t number);

// Undoes the deletions that were not saved. A discard calls it before it rebuilds the cache.
void RestoreDeletedOptions();

}  // namespace orvo
