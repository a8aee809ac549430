// ATA drive passwords: unlocking at POST, setting them in setup, and freezing the drives before a boot.
#pragma once

#include <cstdint>
#include <optional>

#include "base/strings.h"
#include "uefi/status.h"

namespace orvo {

struct SetupControl;

// Starts watching for drives; each locked one gets its prompt. Returns false: it checks no setup password.
bool RegisterHddSecurityNotify();

// Makes a drive the one that the drive-security form shows, and puts its state into the cached IDESecDev.
void SelectHddDrive(size_t index);

// Selects a drive and writes its state to the IDESecDev variable itself. Returns the token of the drive's display
// name in the engine's string package, or 0 when there is no such drive.
uint16_t UpdateIdeSecDevVariable(size_t index);

// Reads the selected drive's state into the cached IDESecDev again.
void RefreshHddSecurityVariable();

// Without a text: succeeds when the selected drive has the password that this question changes.
// With a text: succeeds when that also is the password.
EFI_STATUS VerifyHddPassword(const SetupControl& question, std::optional<StringView> text);

// Sets the selected drive's password, or removes it for an empty text. EFI_UNSUPPORTED for a question that is not a
// drive password, EFI_ACCESS_DENIED when the drive refuses.
EFI_STATUS SetHddPassword(const SetupControl& question, StringView text);

// Keeps the operating system from changing the passwords, and forgets those that were typed.
void FreezeDrives();

// Forgets the drives seen and closes the notification, as at power-on.
void ResetDriveSecurityState();

}  // namespace orvo
