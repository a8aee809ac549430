// The one-click tuning profiles, each a setting of two of the board's overclocking switches. Everything here works on
// the edit cache, and does nothing while the cache lacks one of the variables.
#pragma once

#include <optional>

#include "uefi/board/setup_variable.h"
#include "uefi/status.h"

namespace orvo {

inline constexpr uint8_t kTuningProfileCount = 4;

// As stored, so it may be out of range.
std::optional<TuningProfile> GetTuningProfile();
// Applies a profile other than the current one, and asks for a reset.
EFI_STATUS SetTuningProfile(TuningProfile profile);
// Sets the switches from the stored profile.
void ApplyTuningProfile();

// Calls the profile Customized when the switches were changed elsewhere since they were last applied or remembered.
void SyncTuningProfile();
void SnapshotTuningProfile();

// Forgets the overclocking switches kept aside, as at power-on.
void ResetTuningProfileState();

}  // namespace orvo
