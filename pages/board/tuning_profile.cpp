// Keeps the stored tuning profile and the two overclocking switches in step.
#include "pages/board/tuning_profile.h"

#include "base/state_reset.h"
#include "engine/engine.h"
#include "engine/variables/cache.h"
#include "uefi/board/overclock_settings.h"

namespace orvo {
namespace {

// A copy of just the two switches that a profile governs, so changes to other overclocking
// settings don't affect the comparison in SyncTuningProfile.
struct TuningSwitches {
  uint8_t performanceTuning;
  uint8_t powerSaving;

  bool operator==(const TuningSwitches&) const = default;
};

// The switches as they were when the stored profile was last known to describe them.
std::optional<TuningSwitches> gSavedSwitches;

TuningSwitches SwitchesOf(const OverclockSettings& settings) {
  return {settings.performanceTuning, settings.powerSaving};
}

}  // namespace

std::optional<TuningProfile> GetTuningProfile() {
  const auto* setup = FindCachedVariable<SetupSettings>();
  return setup ? std::optional(setup->tuningProfile) : std::nullopt;
}

EFI_STATUS SetTuningProfile(TuningProfile profile) {
  auto* setup = FindCachedVariable<SetupSettings>();
  if (!setup) return EFI_NOT_FOUND;
  // Choosing the current profile again neither touches the switches nor asks for a reset.
  if (setup->tuningProfile == profile) return EFI_SUCCESS;

  setup->tuningProfile = profile;
  // Reads the profile back from the cache, so it has to come after the assignment.
  ApplyTuningProfile();
  gEngine.resetRequired = true;
  return EFI_SUCCESS;
}

void ApplyTuningProfile() {
  const auto profile = GetTuningProfile();
  auto* overclock = FindCachedVariable<OverclockSettings>();
  // Customized stands for the user's own switches, which must be left alone. The comparison also
  // turns away stored values beyond it.
  if (!profile || !overclock || *profile >= TuningProfile::Customized) return;

  // At most one switch ends up on. A profile below Customized that is neither of these two turns
  // both off.
  overclock->performanceTuning = *profile == TuningProfile::Optimal;
  overclock->powerSaving = *profile == TuningProfile::PowerSaving;
  // Without a new snapshot, SyncTuningProfile would take this change for the user's and call the
  // profile Customized.
  SnapshotTuningProfile();
}

void SyncTuningProfile() {
  auto* setup = FindCachedVariable<SetupSettings>();
  const auto* overclock = FindCachedVariable<OverclockSettings>();
  if (!setup || !overclock) return;

  // The first call has nothing to compare with, so it takes the present switches as the baseline
  // and keeps the profile.
  if (!gSavedSwitches) SnapshotTuningProfile();
  if (SwitchesOf(*overclock) != gSavedSwitches) setup->tuningProfile = TuningProfile::Customized;
}

void SnapshotTuningProfile() {
  if (const auto* overclock = FindCachedVariable<OverclockSettings>()) gSavedSwitches = SwitchesOf(*overclock);
}

void ResetTuningProfileState() { gSavedSwitches.reset(); }

const StateReset kStateReset{StateLayer::Pages, StateLife::Boot, ResetTuningProfileState,
                             [] { return !gSavedSwitches; }};

}  // namespace orvo
