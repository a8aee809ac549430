// The rows of the easy-mode page, its fixed texts, and the way in and out.
#include "pages/easy/easy_page.h"

#include "base/state_reset.h"
#include "engine/variables/cache.h"
#include "generated/image_ids.h"
#include "gui/input/focus_manager.h"
#include "gui/widgets/busy_spinner.h"
#include "pages/advanced/advanced_page.h"
#include "pages/board/board_info.h"
#include "pages/board/storage_ports.h"
#include "pages/board/tuning_profile.h"
#include "pages/boot/boot_menu_page.h"
#include "pages/dialogs/faq_popup.h"
#include "pages/easy/boot_strip.h"
#include "pages/easy/easy_items.h"
#include "pages/easy/live_values.h"
#include "pages/easy/memory_profile.h"
#include "pages/easy/tuning_panel.h"
#include "pages/fan/fan_page.h"
#include "pages/fan/fan_profiles.h"
#include "pages/model/binding.h"
#include "pages/top_bar/date_time_page.h"
#include "pages/top_bar/language_popup.h"
#include "pages/visit/graphical_setup.h"
#include "pages/visit/hot_keys.h"

namespace orvo {
namespace {

using Item = EasyItem;
using enum WidgetType;

void OnJxFaqButton(ItemDescriptor&, const ItemEvent& event) { HandleFaqButton(PageId::EasyFaq, event); }

constexpr RowItem kPlainText{.kind = ItemKind::Text};

// The keyboard visits the controls in this order.
constexpr PageRow kJxModePageRows[] = {
    {Item::Root, {}, Page, {.kind = ItemKind::EasyPage}},
    {Item::Header, Item::Root, ImageView},
    {Item::Footer, Item::Root, ImageView},
    {Item::TopTraces, Item::Root, BusySpinner},
    {Item::BottomTraces, Item::Root, BusySpinner},
    {Item::Logo, Item::Root, ImageView},
    {Item::Title, Item::Root, TextLabel, {.token = Str::SetupUtilityTitle}},
    {Item::Mode, Item::Root, TextLabel, {.token = Str::EasyModeTitle}},
    {Item::Version, Item::Root, TextLabel, {.token = Str::VersionLine}},
    {Item::TopBar, Item::Root, Page},
    {Item::Clock, Item::TopBar, ClockDisplay, {.handler = OpenDateTimePage}},
    {Item::TopBarDivider, Item::TopBar, ImageView},
    {Item::LanguageButton,
     Item::TopBar,
     PushButton,
     {.kind = ItemKind::HoverButton, .token = Str::LanguageButton, .handler = OnLanguageButton}},

    {Item::InformationCard, Item::Root, Page},
    {Item::CardTitle, Item::InformationCard, TextLabel, {.token = Str::Information}},
    {Item::ModelLine, Item::InformationCard, TextLabel, kPlainText},
    {Item::ProcessorLine, Item::InformationCard, TextLabel, kPlainText},
    {Item::SpeedCaption, Item::InformationCard, TextLabel, {.token = Str::SpeedCaption}},
    {Item::Speed, Item::InformationCard, TextLabel, kPlainText},
    {Item::MemoryCaption, Item::InformationCard, TextLabel, {.token = Str::MemoryCaption}},
    {Item::Memory, Item::InformationCard, TextLabel, kPlainText},

    {Item::TemperatureCard, Item::Root, Page, {.kind = ItemKind::Timer, .handler = OnLiveValuesTimer}},
    {Item::CardTitle, Item::TemperatureCard, TextLabel, {.token = Str::CpuTemperature}},
    {Item::TemperatureGrid, Item::TemperatureCard, ImageView},
    {Item::TemperatureGraph, Item::TemperatureCard, FanCurvePreview},
    {Item::CpuTemperature, Item::TemperatureCard, TextLabel, kPlainText},

    {Item::VoltageCard, Item::Root, Page},
    {Item::VoltageCaption, Item::VoltageCard, TextLabel, {.token = Str::CpuVoltage}},
    {Item::CoreVoltage, Item::VoltageCard, TextLabel, kPlainText},
    {Item::BoardTemperatureCaption, Item::VoltageCard, TextLabel, {.token = Str::MotherboardTemperature}},
    {Item::BoardTemperature, Item::VoltageCard, TextLabel, kPlainText},

    {Item::DramCard, Item::Root, Page},
    {Item::CardTitle, Item::DramCard, TextLabel, {.token = Str::DramStatus}},
    {Item::DramList, Item::DramCard, FreeLayout},
    {Item::StorageCard, Item::Root, Page},
    {Item::CardTitle, Item::StorageCard, TextLabel, {.token = Str::SataInformation}},
    {Item::StorageList, Item::StorageCard, FreeLayout},

    {Item::FanCard, Item::Root, Page},
    {Item::CardTitle, Item::FanCard, TextLabel, {.token = Str::FanProfile}},
    {Item::FanDrawing, Item::FanCard, ImageView},
    {Item::FanList, Item::FanCard, FreeLayout},

    // After the fan card, over which its list opens.
    {Item::MemoryProfileCard, Item::Root, Page},
    {Item::CardTitle, Item::MemoryProfileCard, TextLabel, {.token = Str::MemoryProfileTitle}},
    {Item::MemoryProfileName, Item::MemoryProfileCard, TextLabel, kPlainText},
    {Item::MemoryProfileChoice,
     Item::MemoryProfileCard,
     ComboBox,
     {.kind = ItemKind::Choice, .handler = OnMemoryProfileEvent}},

    {Item::FanPreviewCard, Item::Root, Page},
    {Item::CardTitle, Item::FanPreviewCard, TextLabel, {.token = Str::FanPreviewTitle}},
    {Item::FanPreviewGrid, Item::FanPreviewCard, ImageView},
    {Item::FanPreview, Item::FanPreviewCard, FanCurvePreview},
    {Item::FanControlButton,
     Item::FanPreviewCard,
     PushButton,
     {.kind = ItemKind::HoverButton, .token = Str::EasyFanControlButton, .handler = OnFanPageButton}},

    {Item::TuningCard, Item::Root, Page},
    {Item::CardTitle, Item::TuningCard, TextLabel, {.token = Str::SystemTuning}},
    {Item::TuningHint, Item::TuningCard, TextLabel, {.token = Str::SystemTuningHint}},
    {Item::QuietCaption, Item::TuningCard, TextLabel, {.token = Str::TuningQuiet}},
    {Item::PerformanceCaption, Item::TuningCard, TextLabel, {.token = Str::TuningPerformance}},
    {Item::EnergySavingCaption, Item::TuningCard, TextLabel, {.token = Str::TuningEnergySaving}},
    {Item::TuningGauge, Item::TuningCard, ImageButton, {.handler = NextTuningProfile}},
    {Item::TuningLevels, Item::TuningCard, ImageButton, {.handler = NextTuningProfile}},
    {Item::ProfileField, Item::TuningCard, ImageView},
    {Item::ProfileButton, Item::TuningCard, PushButton, {.token = Str::ProfileNormal, .handler = NextTuningProfile}},
    {Item::PreviousProfile,
     Item::TuningCard,
     PushButton,
     {.kind = ItemKind::PointerButton, .handler = PreviousTuningProfile}},
    {Item::NextProfile, Item::TuningCard, PushButton, {.kind = ItemKind::PointerButton, .handler = NextTuningProfile}},

    {Item::BootCard, Item::Root, Page},
    {Item::BootTitle, Item::BootCard, TextLabel, {.token = Str::EasyBootPriority}},
    {Item::BootHint, Item::BootCard, TextLabel, {.token = Str::EasyBootPriorityHint}},
    {Item::SwitchAll, Item::BootCard, PushButton, {.token = Str::SwitchAll, .handler = SwitchBootPanel}},
    {Item::BootStrip, Item::BootCard, LinearScroll, {.kind = ItemKind::BootOrder, .handler = OnJxBootStripEvent}},
    {Item::BootMenuButton, Item::Root, PushButton, {.token = Str::EasyBootMenuButton, .handler = ShowBootMenu}},

    {Item::BottomBar, Item::Root, Page},
    {Item::DefaultButton,
     Item::BottomBar,
     PushButton,
     {.token = Str::EasyDefaultButton, .handler = OptimizedDefaultsKey}},
    {Item::SaveButton, Item::BottomBar, PushButton, {.token = Str::EasySaveButton, .handler = SaveKey}},
    {Item::AdvancedModeButton,
     Item::BottomBar,
     PushButton,
     {.token = Str::AdvancedModeButton, .handler = LeaveJxModePage}},
    {Item::FaqButton,
     Item::BottomBar,
     PushButton,
     {.kind = ItemKind::HoverButton, .token = Str::SearchOnFaq, .handler = OnJxFaqButton}},
};

// A processor name of two lines pushes the others closer together.
void MakeRoomForSecondNameLine() {
  AppendProperties(EasyNode(Item::ModelLine).properties, {At(14, 28)});
  AppendProperties(EasyNode(Item::ProcessorLine).properties, {At(14, 45), Height(36)});
  AppendProperties(EasyNode(Item::SpeedCaption).properties, {At(14, 80)});
  AppendProperties(EasyNode(Item::Speed).properties, {At(86, 80)});
  AppendProperties(EasyNode(Item::MemoryCaption).properties, {At(14, 97)});
  AppendProperties(EasyNode(Item::Memory).properties, {At(86, 97)});
}

// What the page shows of the board is read when the forms are loaded; the page is built from it when first shown.
struct BoardLines {
  bool due = false;
  bool logoHidden = false;
  std::array<String, 4> information;
  std::vector<String> modules;
  std::vector<String> ports;  // None when the storage controller is disabled.
  bool operator==(const BoardLines&) const = default;
};

BoardLines gLines;

constexpr Item kInformationItems[] = {Item::ModelLine, Item::ProcessorLine, Item::Speed, Item::Memory};

void ReadBoardLines() {
  constexpr BoardText kInformation[] = {BoardText::ModelAndVersion, BoardText::CpuName, BoardText::CpuFrequency,
                                        BoardText::MemorySummary};
  gLines = {.due = true, .logoHidden = IsBrandLogoHidden()};
  for (size_t line = 0; line < std::size(kInformation); ++line) {
    gLines.information[line] = BoardTextOrNone(kInformation[line]);
  }
  for (uint8_t slot = 0; slot < kBoardInfoProvider.dimmSlotCount; ++slot) {
    gLines.modules.push_back(GetDimmSlotText(slot));
  }
  const auto* setup = FindCachedVariable<SetupSettings>();
  if (setup && setup->sataDisabled == 1) return;
  for (size_t port = 0; port < kBoardInfoProvider.storagePortCount; ++port) {
    gLines.ports.push_back(GetStoragePortText(port));
  }
}

void FillInformation() {
  for (size_t line = 0; line < std::size(kInformationItems); ++line) {
    EasyNode(kInformationItems[line]).item.record.text = gLines.information[line];
  }
  if (EasyNode(Item::ProcessorLine).item.record.text.find(u'\n') != String::npos) MakeRoomForSecondNameLine();
}

void AddLine(Item list, Item line, String text) {
  LayoutNode& node = AddLayoutNode(EasyNode(list), line, TextLabel, kPlainText);
  node.item.record.text = std::move(text);
  AttachPropertySheet(node, EasyPageSheet());
}

void FillModulesAndPorts() {
  for (const String& module : gLines.modules) AddLine(Item::DramList, Item::DramLine, module);
  for (const String& port : gLines.ports) AddLine(Item::StorageList, Item::StorageLine, port);
}

void ShowTraceFrame(Item item, ImageId firstFrame, uint64_t ticks) {
  constexpr uint32_t kFrameCount = 28;
  const auto frame = static_cast<ImageId>(static_cast<uint32_t>(firstFrame) + ticks % kFrameCount);
  EasyNode(item).As<CBusySpinner>()->SetStillImage(frame);
}

// One of the two spinners keeps the time for both.
void AnimateJxSpinners(uint64_t ticks) {
  if (ticks != 0 && !IsShown(PageId::Easy)) return;
  ShowTraceFrame(Item::BottomTraces, ImageId::TracesBottom, ticks);
  ShowTraceFrame(Item::TopTraces, ImageId::TracesTop, ticks);
}

// The page opens at the top, where the keyboard starts going through its controls.
void FocusFirstControl() {
  CFocusManager& focus = CFocusManager::Instance();
  focus.SetFocus(focus.Query(FocusQuery::FirstActive));
}

void RunTraces(bool run) {
  AnimateJxSpinners(0);
  auto* clock = EasyNode(Item::BottomTraces).As<CBusySpinner>();
  clock->SetTickCallback(AnimateJxSpinners);
  clock->SetSpeed(SpinnerSpeed::Medium);
  clock->SetRunning(run);
}

// Everything on the page that is a setting.
void ReadSettings(bool memoryProfileReset) {
  FillJxBootStrip();
  ShowMemoryProfile(memoryProfileReset);
  SyncTuningProfile();
  ReadTuningProfile();
  ShowTuningProfile();
  InitFanData();
  RefreshFanPreview();
}

}  // namespace

void InitJxModeTexts() {
  ReadBoardLines();
  DropJxBootOrderEdits();
  SyncTuningProfile();
  ReadTuningProfile();
}

LayoutNode& BuildJxModePage() {
  LayoutNode& root = BuildPage(PageId::Easy, kJxModePageRows, EasyPageSheet());
  if (gLines.logoHidden) {
    RemoveRowsById(root, {Item::Logo});
    AppendProperties(EasyNode(Item::Title).properties, {At(19, 10)});
  }
  FillInformation();
  FillModulesAndPorts();
  BuildJxFanRows();
  BuildFaqPopup(PageId::EasyFaq);
  gLines = {};
  return root;
}

void ShowJxModePage() {
  LayoutNode& root = gLines.due ? BuildJxModePage() : *FindPage(PageId::Easy);
  CreateLayoutWidgets(root);
  ReadSettings(false);
  RefreshLayoutValues(root);
  SetCurrentPage(PageId::Easy, &root.item);
  ShowPage(PageId::Easy);
  FocusFirstControl();
  StartLiveValues();
  RunTraces(true);
}

void LeaveJxModePage() {
  StopJxModePage();
  ApplyJxModeChoices();
  ResumeAdvancedPage();
}

void StopJxModePage() {
  UpdateFanSpinners(false);
  RunTraces(false);
}

void ApplyJxModeChoices() {
  if (!IsCurrent(PageId::Easy)) return;
  CommitJxBootOrder();
  SetTuningProfile(ChosenTuningProfile());
}

void ReloadJxModePage(ReplacedBy source) {
  DropJxBootOrderEdits();
  SnapshotTuningProfile();
  if (!IsCurrent(PageId::Easy)) return;
  ReadSettings(source == ReplacedBy::Defaults);
  RefreshLayoutValues(*FindPage(PageId::Easy));
}

void ResetEasyPageState() { gLines = {}; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetEasyPageState,
                             [] { return AreDefault(gLines); }};

}  // namespace orvo
