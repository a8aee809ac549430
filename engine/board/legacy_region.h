// Copies of the ACPI and SMBIOS entry points below 1 MiB, for operating systems that search for them there.
#pragma once

namespace orvo {

void CopyTablesToLegacyRegion();

// The legacy BIOS brings its own ACPI pointer, so an earlier copy must not be found.
void ClearLegacyRegionCopy();

// Forgets the copy of the ACPI tables, as at power-on.
void ResetLegacyRegionState();

}  // namespace orvo
