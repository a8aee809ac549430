// The chosen tuning profile and its name, colour and pictures.
#include "pages/easy/tuning_panel.h"

#include <algorithm>

#include "base/state_reset.h"
#include "generated/image_ids.h"
#include "gui/theme/palette.h"
#include "gui/widgets/image_button.h"
#include "pages/board/processor.h"
#include "pages/board/tuning_profile.h"
#include "pages/easy/easy_items.h"
#include "pages/model/binding.h"

namespace orvo {
namespace {

using enum TuningProfile;

struct ProfileLook {
  Str name;
  Color color;
  ImageId gauge;
  ImageId levels;
};

// Indexed by the value of TuningProfile, so the rows have to keep the order of the enumeration.
constexpr ProfileLook kProfileLooks[kTuningProfileCount] = {
    {Str::ProfilePowerSaving, palette::kSuccess, ImageId::TuningGaugePowerSaving, ImageId::TuningLevelsPowerSaving},
    {Str::ProfileNormal, palette::kText, ImageId::TuningGaugeNormal, ImageId::TuningLevelsNormal},
    {Str::ProfileOptimal, palette::kRacing, ImageId::TuningGaugeOptimal, ImageId::TuningLevelsOptimal},
    {Str::ProfileCustomized, palette::kAccent, ImageId::TuningGaugeCustomized, ImageId::TuningLevelsCustomized},
};

TuningProfile gChosen = Normal;

// Stepping never reaches Customized.
struct ProfileRange {
  TuningProfile lowest;
  TuningProfile highest;
};

// The lower end is Normal for an APU or model 08h, and the upper end is Normal for a restricted
// processor. An APU is both, so stepping offers it Normal alone; an unlocked Family15h gets
// everything from PowerSaving to Optimal.
ProfileRange OfferedProfiles() {
  using enum ProcessorKind;
  const auto [kind, locked] = ReadProcessorKind();
  const bool isApu = kind == Family17hApu || kind == Family17hApuRefresh;
  const bool restricted = isApu || kind == Family17hEntry || (kind == Family15h && locked);
  return {isApu || IsFamily17hModel08h() ? Normal : PowerSaving, restricted ? Normal : Optimal};
}

TuningProfile Moved(TuningProfile profile, int steps) {
  return static_cast<TuningProfile>(static_cast<int>(profile) + steps);
}

CImageButton& Picture(EasyItem item) { return *EasyNode(item).As<CImageButton>(); }

void Choose(TuningProfile profile) {
  // Stores the new profile and compares the old one in a single step. Choosing the same profile
  // again, as when only one is offered, starts no animation.
  if (std::exchange(gChosen, profile) == profile) return;
  ShowTuningProfile();
  Picture(EasyItem::TuningGauge).StartTransition();
  Picture(EasyItem::TuningLevels).SetTransition(CImageButton::Transition::Grow);
  Picture(EasyItem::TuningLevels).StartTransition();
}

}  // namespace

// Without a stored profile Normal is taken. Larger values are cut to Customized, which keeps the
// index into kProfileLooks within the table.
void ReadTuningProfile() { gChosen = std::min(GetTuningProfile().value_or(Normal), Customized); }

TuningProfile ChosenTuningProfile() { return gChosen; }

void ShowTuningProfile() {
  const ProfileLook& look = kProfileLooks[static_cast<size_t>(gChosen)];
  LayoutNode& button = EasyNode(EasyItem::ProfileButton);
  button.item.record.token = look.name;
  // Set for every look, so that the name keeps its profile's colour when the button is hovered or
  // focused.
  for (Look state : kAllLooks) button.widget->GetStyle().text[state] = look.color;
  button.widget->GetStyle().highlightedText = look.color;
  RefreshNow(button);

  Picture(EasyItem::TuningGauge).SetImageId(look.gauge);
  Picture(EasyItem::TuningLevels).SetImageId(look.levels);
}

void NextTuningProfile() {
  const auto [lowest, highest] = OfferedProfiles();
  // From the highest profile the step wraps to the lowest. Customized lies above every range, so
  // it leads to the lowest too.
  Choose(gChosen < highest ? Moved(gChosen, 1) : lowest);
}

void PreviousTuningProfile() {
  const auto [lowest, highest] = OfferedProfiles();
  // One step down from Customized is Optimal, which a restricted processor does not offer, so the
  // result is capped at its highest, Normal. From the lowest profile the step wraps to the
  // highest.
  Choose(gChosen > lowest ? std::min(Moved(gChosen, -1), highest) : highest);
}

void ResetTuningPanelState() { gChosen = Normal; }

// The state is tied to StateLife::Boot, unlike the live readings with StateLife::Visit, since the
// choice is still needed when the page is left.
const StateReset kStateReset{StateLayer::Pages, StateLife::Boot, ResetTuningPanelState,
                             [] { return gChosen == Normal; }};

}  // namespace orvo
