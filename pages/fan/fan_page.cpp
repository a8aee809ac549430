// A profile, the drive switch and Apply program the fan. Dragging and the "Fan off" box only change the chart.
#include "pages/fan/fan_page.h"

#include "base/protocols.h"
#include "base/state_reset.h"
#include "generated/image_ids.h"
#include "gui/input/input_manager.h"
#include "gui/widgets/check_box.h"
#include "pages/board/board_info.h"
#include "pages/easy/live_values.h"
#include "pages/fan/fan_curve_chart.h"
#include "pages/fan/fan_graph.h"
#include "pages/fan/fan_profiles.h"
#include "pages/fan/fan_sheet.h"
#include "pages/model/binding.h"
#include "pages/model/navigation.h"
#include "pages/model/tool_tips.h"

namespace orvo {
namespace {

using Item = FanItem;

struct FanEntry {
  FanId id;
  Str name;
};

// A fan's position here is its number throughout the page: it is the value of gCurrentFan, the
// number of its button and the index of its chart under ChartHost. A board with fewer fans uses
// the first entries.
constexpr FanEntry kFanEntryTable[] = {{FanId::Cpu, Str::CpuFanName}, {FanId::Chassis, Str::ChassisFanName}};
constexpr size_t kFanCount = kBoardInfoProvider.fanCount;
// A board with no fans, or with more than the table names, fails to compile instead of indexing
// past the table.
static_assert(kFanCount > 0 && kFanCount <= std::size(kFanEntryTable));

// By FanProfile.
constexpr Item kFanModeButtonItems[] = {Item::Standard, Item::Silent, Item::Turbo, Item::Manual, Item::FullSpeed};

// The position in the table of the fan whose chart is shown.
size_t gCurrentFan = 0;

// The result is dereferenced at once, so the page must be built before this or a helper based on
// it is called.
LayoutNode& Node(Item item) { return *FindPageItem(PageId::Fan, item); }
// The charts are found by their order under ChartHost, so nothing else may be added to that node
// ahead of them.
LayoutNode& ChartNode(size_t fan) { return *Node(Item::ChartHost).children[fan]; }
CFanCurveChart& ChartOf(size_t fan) { return *ChartNode(fan).As<CFanCurveChart>(); }
CFanCurveChart& Chart() { return ChartOf(gCurrentFan); }
FanId CurrentFanId() { return kFanEntryTable[gCurrentFan].id; }
const FanRecord& LiveRecord(size_t fan) { return *LiveFanRecord(kFanEntryTable[fan].id); }

FanRecord InChartPixels(const FanRecord& record) { return RecordCurvesToPixels(record, FanGraph::OfChart()); }
FanCurve FromChartPixels(const FanCurve& pixels) { return PixelsToCurve(pixels, FanGraph::OfChart()); }

// The live record with its manual curve held to what the fan can do.
FanRecord ChartCopy(size_t fan) {
  // The limits are in degrees and raw duty, so they are applied to a copy before it is converted:
  // in pixels a higher duty is a smaller y, and std::max would pick the wrong one. With a minimum
  // duty of 64, a stored 40 becomes 64. The last point is pinned to 255, full duty. The live
  // record is not changed.
  FanRecord record = LiveRecord(fan);
  for (uint32_t& degrees : record.manual.temperatures) degrees = std::max(degrees, record.manualStartTemperature);
  for (uint32_t& duty : record.manual.duties) duty = std::max(duty, record.minimumDuty);
  record.manual.duties[kFanCurvePoints - 1] = UINT8_MAX;
  return InChartPixels(record);
}

// A point that moved without changing its temperature or duty does not count.
bool IsManualCurveEdited() {
  // Both curves go back to degrees and raw duty before they are compared. On a chart 495 pixels
  // wide, x = 201 and x = 202 both come to 41 degrees, so a drag between them is no edit.
  const CFanCurveChart& chart = Chart();
  return !SameBytes(AsBytes(FromChartPixels(chart.GetRecord().manual)), AsBytes(FromChartPixels(chart.GetPoints())));
}

bool HasSomethingToApply() {
  const CFanCurveChart& chart = Chart();
  // The flag alone is not enough, since a plain click on the chart sets it too. It only admits the
  // comparison of the points and the fan-off choice with the chart's record.
  if (chart.GetMode() != FanProfile::Manual || !chart.IsManualChanged()) return false;
  return IsManualCurveEdited() || chart.GetFanOff() != (chart.GetRecord().fanOff != 0);
}

// ---- The controls around the chart

void Show(LayoutNode& node, bool shown) { SetItemState(node, shown ? ControlState::Normal : ControlState::Hidden); }

// Either state makes the item visible, so a node that must stay hidden may not be passed here. The
// pointer is switched along with the look.
void Offer(LayoutNode& node, bool enabled) {
  SetItemState(node, enabled ? ControlState::Normal : ControlState::Disabled);
  node.view->SetAcceptsPointer(enabled);
}

void ShowFanBackdrop(bool unlocked) {
  Show(Node(Item::Grid), unlocked);
  Show(Node(Item::LockedGrid), !unlocked);
}

void ShowFanDriveSwitch() {
  const FanStyle style = Chart().GetFanStyle();
  Show(Node(Item::SwitchFrame), style != FanStyle::ProcessorFan);
  Show(Node(Item::DriveSwitch), style != FanStyle::ProcessorFan);
  // The number is 1 for PWM and 0 for DC, the same coding that OnFanDriveSwitch reads back.
  Node(Item::DriveSwitch).item.record.number = style == FanStyle::Pwm;
  RefreshNow(Node(Item::DriveSwitch));
}

// The box takes its tick from the chart, which holds the real flag. A fan without the option hides
// box and label; otherwise they are enabled only in the manual profile. Call this after a change
// of fan, mode or flag.
void UpdateFanOffOption() {
  Node(Item::FanOffBox).As<CCheckBox>()->SetChecked(Chart().GetFanOff());
  for (const Item item : {Item::FanOffBox, Item::FanOffLabel}) {
    Chart().GetRecord().fanOffOffered ? Offer(Node(item), Chart().GetMode() == FanProfile::Manual)
                                      : Show(Node(item), false);
  }
}

void SetUndoApplyDisabled(bool disabled) {
  for (const Item item : {Item::Undo, Item::Apply}) Offer(Node(item), !disabled);
}

// The knob stays on the chart's profile when the focus moves on. A stored mode that is no profile has no button.
void FocusModeButton() {
  for (size_t mode = 0; mode < std::size(kFanModeButtonItems); ++mode) {
    CControl* button = Node(kFanModeButtonItems[mode]).widget;
    const bool chosen = Chart().GetMode() == static_cast<FanProfile>(mode);
    // This is a reference into the button's own style, so the assignments change that button, and
    // RefreshLook follows them.
    PerLook<ImageRef>& images = button->GetStyle().image;
    images.normal = chosen ? ImageId::FanProfileKnob : ImageId::FanProfileStop;
    images.hovered = chosen ? ImageId::FanProfileKnob : ImageId::FanProfileStopHovered;
    images.focused = images.hoveredFocused = chosen ? ImageId::FanProfileKnobFocused : ImageId::FanProfileStopFocused;
    images.disabled = chosen ? ImageId::FanProfileKnobLocked : ImageId::FanProfileStop;
    if (chosen) CInputManager::Instance().SetFocus(button->GetNode());
    button->RefreshLook();
  }
}

// Unlocking turns the pointer on without asking whether the item is disabled. After an unlock,
// UpdateFanOffOption and SetUndoApplyDisabled have to settle the fan-off box, Undo and Apply
// again, as ShowFan does.
void Lock(Item item, bool locked) {
  CControl* control = Node(item).widget;
  control->SetPressed(locked);
  control->RefreshLook();
  control->GetNode()->SetAcceptsPointer(!locked);
}

// While the user chooses a fan, the controls of the one that is still shown rest.
void LockFanControls(bool locked) {
  ShowFanBackdrop(!locked);
  const bool manual = Chart().GetMode() == FanProfile::Manual;
  // The test of `manual` belongs to the loop because Offer would make the points visible, and the
  // other profiles keep them hidden. The bounds leave out the two end points, which never show.
  for (size_t point = 1; manual && point + 1 < kFanCurvePoints; ++point) {
    Offer(*ChartNode(gCurrentFan).children[point], !locked);
  }
  for (const Item item : {Item::DriveSwitch, Item::Undo, Item::Apply, Item::FanOffBox}) Lock(item, locked);
  for (const Item item : kFanModeButtonItems) Lock(item, locked);
  if (Chart().GetRecord().fanOffOffered) Offer(Node(Item::FanOffLabel), manual && !locked);
}

void ShowFan(size_t fan) {
  gCurrentFan = fan;
  // The other charts are only hidden, so each keeps its mode, its points and edits that were not
  // applied.
  for (size_t each = 0; each < kFanCount; ++each) Show(ChartNode(each), each == fan);
  FocusModeButton();
  // The order matters: unlocking accepts the pointer on controls that may have to be disabled, and
  // the calls below then set the fan-off box, Undo and Apply from the chart's state.
  LockFanControls(false);
  ShowFanDriveSwitch();
  UpdateFanOffOption();
  SetUndoApplyDisabled(!HasSomethingToApply());
}

// The record must already be in chart pixels, as InChartPixels or ChartCopy returns it. The points
// are moved separately because SetRecord leaves them in place.
void LoadChart(size_t fan, const FanRecord& pixels) {
  CFanCurveChart& chart = ChartOf(fan);
  chart.SetRecord(pixels);
  chart.SetMode(pixels.mode);
  chart.MovePoints(pixels.manual);
}

// ---- Handlers

void ApplyChartToFan() {
  // The fan gets the positions of the points, not the chart's saved curve, turned back into
  // degrees and raw duty. The points go along in the other profiles too. The preview is refreshed
  // after the call, so that it can show the new settings.
  const CFanCurveChart& chart = Chart();
  ApplyFanProfile(CurrentFanId(), chart.GetMode(), FromChartPixels(chart.GetPoints()), chart.GetFanStyle(),
                  chart.GetFanOff());
  RefreshFanPreview();
}

void OnFanButton(ItemDescriptor& button, const ItemEvent& event) {
  // ShowFan also moves the focus to the button of the fan's profile, if the mode has one, so the
  // fan's own button does not keep it.
  if (event.action == ItemAction::Activated) ShowFan(button.record.number);
  if (event.action == ItemAction::FocusGained) LockFanControls(true);
  if (event.action == ItemAction::FocusLost) {
    Offer(Node(Item::Apply), true);
    LockFanControls(false);
  }
}

void OnFanModeButton(ItemDescriptor& button) {
  const FanProfile mode{button.record.number};
  CFanCurveChart& chart = Chart();
  // Choosing Manual puts the points back on the live record's curve, so a drag that was never
  // applied is dropped. The table for the chart's drive is selected before that record is read.
  if (mode == FanProfile::Manual) {
    SelectFanTable(CurrentFanId(), chart.GetFanStyle());
    chart.MovePoints(InChartPixels(LiveRecord(gCurrentFan)).manual);
  }
  // The mode has to be set first, since the focus, the fan-off option, the Undo and Apply check
  // and the final apply all read it from the chart.
  chart.SetMode(mode);
  FocusModeButton();
  UpdateFanOffOption();
  SetUndoApplyDisabled(!HasSomethingToApply());
  ApplyChartToFan();
}

// A release that brings the points back to their saved degrees and duties disables Undo and Apply
// again, unless the fan-off choice still differs from the record.
void OnFanChartReleased() { SetUndoApplyDisabled(!HasSomethingToApply()); }

void OnFanOffCheckBox() {
  // The click flips the chart's flag, and UpdateFanOffOption then copies it to the box, so the two
  // cannot drift apart.
  Chart().SetFanOff(!Chart().GetFanOff());
  Chart().MarkManualChanged();
  UpdateFanOffOption();
  SetUndoApplyDisabled(false);
}

void OnFanApplyButton() {
  // Saving makes the chart's record equal to what is about to be applied, so a later Undo returns
  // to this curve. In another profile the points are left unsaved.
  if (Chart().GetMode() == FanProfile::Manual) Chart().SavePoints();
  ApplyChartToFan();
  FocusModeButton();
  SetUndoApplyDisabled(true);
}

// The fan keeps what was applied last, and the chart shows that again.
void OnFanUndoButton() {
  // The flag must be restored before the points. RestorePoints saves the chart's current flag into
  // the record, so in the other order the choice being undone would overwrite the applied one.
  Chart().SetFanOff(Chart().GetRecord().fanOff != 0);
  Chart().RestorePoints();
  FocusModeButton();
  UpdateFanOffOption();
  SetUndoApplyDisabled(true);
}

// The switch's number already holds the newly chosen position. If the live record does not belong
// to this fan, nothing is applied and the switch is set back to the chart's drive.
void OnFanDriveSwitch(ItemDescriptor& toggle) {
  // Without the board's fan settings the records were never filled.
  if (LiveRecord(gCurrentFan).id != CurrentFanId()) return ShowFanDriveSwitch();
  const FanStyle variant = toggle.record.number != 0 ? FanStyle::Pwm : FanStyle::Dc;
  CFanCurveChart& chart = Chart();
  // Fan-off carries over only into DC; a change to PWM clears it. It is read here because
  // SetRecord below replaces the chart's flag with the record's.
  const bool fanOff = variant == FanStyle::Dc && chart.GetFanOff();
  SelectFanTable(CurrentFanId(), variant);
  chart.SetRecord(ChartCopy(gCurrentFan));
  // Drive and flag are set after SetRecord, which would overwrite them, and before RestorePoints,
  // which in the manual profile saves both into the chart's record along with the new table's
  // curve.
  chart.SetFanStyle(variant);
  chart.SetFanOff(fanOff);
  chart.RestorePoints();
  UpdateFanOffOption();
  // The new drive is applied at once, without waiting for the Apply button.
  OnFanApplyButton();
}

// The board's calibration driver answers the signal at once, by writing each fan's lowest duty.
void OnOptimizeAllButton() {
  EFI_HANDLE handle = nullptr;
  Install(handle, kCalibrateFansSignal, nullptr);
  // The fan data is loaded after the signal, so that ChartCopy can raise the curves to the lowest
  // duties the driver has just written.
  InitFanData();
  RefreshFanPreview();
  // A fan whose live record does not carry its id keeps the chart it had. Reloading a chart
  // replaces its edits, and the ShowFan at the end brings the controls in line with the loaded
  // mode.
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    if (LiveRecord(fan).id == kFanEntryTable[fan].id) LoadChart(fan, ChartCopy(fan));
  }
  ShowFan(gCurrentFan);
}

void OnFanPageExit() {
  if (LayoutNode* page = FindPage(gNavigation.currentPage)) RefreshLayoutValues(*page);
  ReturnToMainPage();
}

// ---- The page

constexpr PageRow ProfileRow(FanProfile mode, Str name) {
  // One number picks the button's item and is stored in the row, where OnFanModeButton turns it
  // back into the profile. The rows may therefore stand in another order than the enumeration, as
  // Full Speed and Manual do.
  const auto number = static_cast<uint32_t>(mode);
  return {kFanModeButtonItems[number],
          Item::ProfileBar,
          WidgetType::PushButton,
          {.token = name, .handler = OnFanModeButton, .number = number}};
}

using enum WidgetType;

// Each row names its parent, and a parent stands above its children. FanList and ChartHost have no
// children here; BuildFanTuningPage fills them with one button and one chart per fan.
constexpr PageRow kFanPageRows[] = {
    {Item::Root, {}, Page, {.kind = ItemKind::Page}},
    {Item::Shade, Item::Root, ImageView},
    {Item::Panel, Item::Root, ImageView},
    {Item::Grid, Item::Root, ImageView},
    {Item::LockedGrid, Item::Root, ImageView},
    {Item::Title, Item::Root, TextLabel, {.token = Str::FanPageTitle}},
    {Item::Description, Item::Root, TextLabel, {.token = Str::FanPageDescription}},
    {Item::LeftPanel, Item::Root, Page},
    {Item::OptimizeAll, Item::LeftPanel, PushButton, {.token = Str::OptimizeAllFans, .handler = OnOptimizeAllButton}},
    {Item::Divider, Item::LeftPanel, Separator},
    {Item::FanList, Item::LeftPanel, VerticalList},
    {Item::VerticalLine, Item::Root, ImageView},
    {Item::SwitchFrame, Item::Root, Page},
    {Item::DriveSwitch, Item::SwitchFrame, ToggleSwitch, {.kind = ItemKind::Switch, .handler = OnFanDriveSwitch}},
    {Item::ChartHost, Item::Root, Page},
    {Item::ControlArea, Item::Root, Page},
    {Item::ProfileBar, Item::ControlArea, Page},
    {Item::Track, Item::ProfileBar, ImageView},
    ProfileRow(FanProfile::Standard, Str::FanStandard),
    ProfileRow(FanProfile::Silent, Str::FanSilent),
    ProfileRow(FanProfile::Turbo, Str::FanTurbo),
    ProfileRow(FanProfile::FullSpeed, Str::FanFullSpeed),
    ProfileRow(FanProfile::Manual, Str::FanManual),
    {Item::FanOffBox, Item::ProfileBar, CheckBox, {.handler = OnFanOffCheckBox}},
    {Item::FanOffLabel, Item::ProfileBar, TextLabel, {.token = Str::FanOff}},
    {Item::ButtonBar, Item::ControlArea, Page},
    {Item::Undo, Item::ButtonBar, PushButton, {.token = Str::FanUndo, .handler = OnFanUndoButton}},
    {Item::Apply, Item::ButtonBar, PushButton, {.token = Str::FanApply, .handler = OnFanApplyButton}},
    {Item::Exit, Item::ButtonBar, PushButton, {.token = Str::ExitEsc, .handler = OnFanPageExit}},
};

void AddFanChart(LayoutNode& host) {
  LayoutNode& chart =
      AddLayoutNode(host, Item::Chart, FanCurveChart, {.kind = ItemKind::Chart, .handler = OnFanChartReleased});
  // LockFanControls reaches the points by their index among the chart's children, so they must be
  // its first children and keep the order of the curve.
  for (size_t point = 0; point < kFanCurvePoints; ++point) {
    // Without a value no refresh touches a point, which would show the hidden ones.
    AddLayoutNode(chart, Item::CurvePoint, PushButton, {.kind = ItemKind::Decoration}).valueType = ValueType::None;
  }
}

void BuildFanTuningPage() {
  LayoutNode& root = BuildPage(PageId::Fan, kFanPageRows, {});
  // One pass adds both the button and the chart, which keeps the button's number, the chart's
  // index and the position in kFanEntryTable equal.
  for (uint32_t fan = 0; fan < kFanCount; ++fan) {
    AddLayoutNode(
        Node(Item::FanList), Item::FanButton, PushButton,
        {.kind = ItemKind::FocusButton, .token = kFanEntryTable[fan].name, .handler = OnFanButton, .number = fan});
    AddFanChart(Node(Item::ChartHost));
  }
  AttachPropertySheet(root, FanPageSheet());
}

}  // namespace

void OpenFanTuningPage() {
  InitFanData();
  BuildFanTuningPage();
  gCurrentFan = 0;
  ShowPage(PageId::Fan);
  // The charts are filled before the focus moves, because a fan button that gains the focus runs
  // LockFanControls, which reads the current chart's mode and record. These are the live curves as
  // they stand, without the limits that ChartCopy applies.
  for (size_t fan = 0; fan < kFanCount; ++fan) LoadChart(fan, InChartPixels(LiveRecord(fan)));
  // The focus passes through the first fan's button, which leaves it highlighted.
  CInputManager::Instance().SetFocus(Node(Item::FanButton).view);
  // This comes last, as it takes the profile button, the drive switch and the fan-off option from
  // the chart that was just loaded.
  ShowFan(0);
}

void OnFanPageButton(ItemDescriptor& /*button*/, const ItemEvent& event) {
  if (HandleToolTip(event, Str::FanPageHint)) OpenFanTuningPage();
}

// The key works only while the Advanced or the Easy page is shown; elsewhere it does nothing.
void OnFanPageHotKey() {
  if (IsShown(PageId::Advanced) || IsShown(PageId::Easy)) OpenFanTuningPage();
}

void ResetFanPageState() { gCurrentFan = 0; }

// gCurrentFan outlives the page, so a reset is paired with a check that it is back at 0. Further
// page state kept in globals would need to be added to both functions.
const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetFanPageState, [] { return gCurrentFan == 0; }};

}  // namespace orvo
