// Reads one sensor at each tick, so that no pass of the main loop waits for all of them.
#include "pages/easy/live_values.h"

#include <algorithm>

#include "base/state_reset.h"
#include "generated/image_ids.h"
#include "gui/widgets/busy_spinner.h"
#include "pages/board/board_info.h"
#include "pages/easy/easy_items.h"
#include "pages/fan/fan_curve_preview.h"
#include "pages/fan/fan_graph.h"
#include "pages/fan/fan_profiles.h"
#include "pages/model/binding.h"

namespace orvo {
namespace {

using Item = EasyItem;

// The first kFanCount entries of kJxLiveValues are treated as fans. A further fan needs a name
// here and an entry before CoreVoltage, or position 2 would be taken for a fan.
constexpr size_t kFanCount = kBoardInfoProvider.fanSpeedRowCount;
constexpr Str kFanNames[kFanCount] = {Str::EasyCpuFan, Str::EasyChassisFan};
constexpr int64_t kFastFanSpeed = 1000;

struct LiveValue {
  BoardText reading;
  Item label;
};

// The fans come first, in the order of their rows.
constexpr LiveValue kJxLiveValues[] = {
    {BoardText::CpuFan, Item::FanSpeed},
    {BoardText::ChassisFan, Item::FanSpeed},
    {BoardText::CoreVoltage, Item::CoreVoltage},
    {BoardText::BoardTemperature, Item::BoardTemperature},
};

// The position is that of the next reading and is 0 between rounds. The speeds are kept because
// the spinners are updated only at the end of a round.
struct LiveValues {
  size_t position = 0;
  int64_t fanSpeeds[kFanCount] = {};
  bool operator==(const LiveValues&) const = default;
};

LiveValues gLive;

// Both fan rows contain the same items, so the search has to start from the row, which is found by
// its index among the list's children.
LayoutNode& FanNode(size_t fan, Item item) { return GetLayoutNode(*EasyNode(Item::FanList).children[fan], item); }

void ShowText(LayoutNode& label, String text) {
  if (text != label.item.record.text) SetItemText(label, std::move(text));
}

// A sensor without a reading shows kNoReading instead of keeping its last value on the page.
void ShowLiveValue(size_t position) {
  const LiveValue& value = kJxLiveValues[position];
  const BoardInfoText reading = GetBoardInfoText(value.reading).value_or(BoardInfoText{kNoReading});
  const bool isFan = position < kFanCount;
  if (isFan) gLive.fanSpeeds[position] = reading.fanSpeed;
  ShowText(isFan ? FanNode(position, value.label) : EasyNode(value.label), reading.text);
}

void SampleCpuTemperature() {
  constexpr int64_t kTopOfGraph = 100;
  // Clamped before the cast, since -1 would become 65535 as a uint16_t. The label below takes its
  // own text and is not clamped.
  const int64_t degrees = std::clamp<int64_t>(GetBoardValue(BoardValue::CpuTemperature), 0, kTopOfGraph);
  EasyNode(Item::TemperatureGraph).As<CFanCurvePreview>()->AddSample(static_cast<uint16_t>(degrees));
  ShowText(EasyNode(Item::CpuTemperature), BoardTextOrNone(BoardText::CpuTemperature));
}

// With four entries the position runs 0, 1, 2, 3 and back to 0, so the spinners and the
// temperature graph advance once in four steps, when both fan speeds are fresh.
void RefreshJxModeStep() {
  ShowLiveValue(gLive.position);
  gLive.position = (gLive.position + 1) % std::size(kJxLiveValues);
  if (gLive.position != 0) return;
  UpdateFanSpinners(true);
  SampleCpuTemperature();
}

}  // namespace

// Nothing else may be added to the list ahead of these rows, because FanNode uses the fan's number
// as the child index.
void BuildJxFanRows() {
  LayoutNode& list = EasyNode(Item::FanList);
  for (Str name : kFanNames) {
    LayoutNode& row = AddLayoutNode(list, Item::FanRow, WidgetType::Page);
    AddLayoutNode(row, Item::FanSpinner, WidgetType::BusySpinner);
    AddLayoutNode(row, Item::FanName, WidgetType::TextLabel, {.token = name});
    AddLayoutNode(row, Item::FanSpeed, WidgetType::TextLabel, {.kind = ItemKind::Text});
  }
  AttachPropertySheet(list, EasyPageSheet());
}

// A whole round at once, so that the page never appears without its readings.
void StartLiveValues() {
  // A round may have been left halfway. Starting at 0 makes the loop take all four steps, and the
  // test comes after the step because 0 is both start and end.
  gLive.position = 0;
  do RefreshJxModeStep();
  while (gLive.position != 0);
}

// A fan at 0 shows the stopped picture whether or not `run` is set. A speed of 999 turns with ten
// frames, 1000 with six. SetRunning is called only on a change, so a turning spinner is not
// started anew each round.
void UpdateFanSpinners(bool run) {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    auto* spinner = FanNode(fan, Item::FanSpinner).As<CBusySpinner>();
    const int64_t speed = gLive.fanSpeeds[fan];
    const bool turns = run && speed != 0;
    spinner->SetStillImage(speed == 0 ? ImageId::SpinnerStopped : ImageId::None);
    if (turns) spinner->SetSpeed(speed < kFastFanSpeed ? SpinnerSpeed::TenFrames : SpinnerSpeed::SixFrames);
    if (turns != spinner->IsRunning()) spinner->SetRunning(turns);
  }
}

void OnLiveValuesTimer(ItemDescriptor&, const ItemEvent& event) {
  if (event.action == ItemAction::Tick) RefreshJxModeStep();
}

void RefreshFanPreview() {
  const LayoutNode* node = FindPageItem(PageId::Easy, Item::FanPreview);
  // The node can exist before its widget does, and the curve cannot be scaled without the size of
  // the view.
  if (!node || !node->widget) return;
  const FanGraph graph{node->view->GetWidth(), node->view->GetHeight()};
  node->As<CFanCurvePreview>()->SetFanRecord(RecordCurvesToPixels(LiveFanRecords().cpu, graph));
}

void ResetLiveValuesState() { gLive = {}; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetLiveValuesState,
                             [] { return AreDefault(gLive); }};

}  // namespace orvo
