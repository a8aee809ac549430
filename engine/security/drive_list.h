// The drives that have the ATA security feature set.
#pragma once

#include <span>

#include "base/strings.h"
#include "uefi/board/hdd_security.h"

namespace orvo {

// Brings the records up to date with the drives that are present. A known drive keeps its record.
std::span<HddDriveRecord> EnumerateHddSecurityDrives();

// Null when there is no such drive.
HddDriveRecord* GetHddDriveRecord(size_t index);

std::optional<uint16_t> GetHddStatus(const HddDriveRecord& drive);
std::optional<uint32_t> GetHddPasswordFlags(const HddDriveRecord& drive);

// The drive gets the text upper-cased. EFI_ACCESS_DENIED when it refuses.
EFI_STATUS UnlockHddDrive(StringView text, HddDriveRecord& drive, HddPasswordKind kind);

// An empty text removes the password, with the one that last unlocked the drive.
EFI_STATUS SetHddPasswordForDrive(StringView text, HddDriveRecord& drive, HddPasswordKind kind);

void ForgetHddPasswords();

// Forgets the listed drives, as at power-on.
void ResetDriveListState();

}  // namespace orvo
