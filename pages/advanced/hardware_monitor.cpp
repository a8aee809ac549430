// Reads one value at each tick, and shows them all together once the round is complete.
#include "pages/advanced/hardware_monitor.h"

#include "base/state_reset.h"
#include "generated/image_ids.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/theme/palette.h"
#include "pages/board/board_info.h"
#include "pages/model/binding.h"
#include "pages/model/page_rows.h"

namespace orvo {
namespace {

enum class Item : uint32_t { Heading = 1, Cell, WideCell, Caption, WideCaption, Value, WideValue, Divider };

struct Reading {
  BoardText kind;
  Str caption;
};

constexpr Reading kCpuReadings[] = {
    {BoardText::CpuFrequency, Str::MonitorCpuFrequency}, {BoardText::CpuTemperature, Str::MonitorCpuTemperature},
    {BoardText::ApuFrequency, Str::MonitorApuFrequency}, {BoardText::CpuRatio, Str::MonitorRatio},
    {BoardText::CoreVoltage, Str::MonitorCoreVoltage},
};
constexpr Reading kMemoryReadings[] = {
    {BoardText::MemoryFrequency, Str::MonitorMemoryFrequency},
    {BoardText::MemoryVoltage, Str::MonitorMemoryVoltage},
    {BoardText::MemorySize, Str::MonitorCapacity},
};
constexpr Reading kVoltageReadings[] = {
    {BoardText::Rail12V, Str::Monitor12V},
    {BoardText::Rail5V, Str::Monitor5V},
    {BoardText::Rail3V3, Str::Monitor3V3},
};

struct Section {
  Str title;
  std::span<const Reading> readings;
};

constexpr Section kSections[] = {
    {Str::MonitorCpu, std::span(kCpuReadings).first(kBoardInfoProvider.cpuMonitorItemCount)},
    {Str::MonitorMemory, std::span(kMemoryReadings).first(kBoardInfoProvider.memoryMonitorItemCount)},
    {Str::MonitorVoltage, std::span(kVoltageReadings).first(kBoardInfoProvider.voltageMonitorItemCount)},
};

constexpr Property kCaption[] = {At(0, 0), Height(18), Font(12), TextColor(palette::kTextMuted)};
constexpr Property kValue[] = {At(0, 17), Height(18), Font(12), TextColor(palette::kText)};

constexpr PropertySheetRow kSheet[] = {
    {Item::Heading, {Size(162, 34), Font(15), TextColor(palette::kText)}},
    {Item::Cell, {Size(78, 40)}},
    {Item::WideCell, {Size(156, 40)}},
    {Item::Caption, {Style(kCaption), Width(86)}},
    {Item::WideCaption, {Style(kCaption), Width(156)}},
    {Item::Value, {Style(kValue), Width(78)}},
    {Item::WideValue, {Style(kValue), Width(156)}},
    {Item::Divider, {Size(162, 1), Image(ImageId::MonitorDivider)}},
};

// Counts the value labels, of which the next to be read is at this position.
size_t gPosition = 0;

// A value label keeps its BoardText in `number`.
void ReadValue(LayoutNode& label) {
  label.item.record.text = BoardTextOrNone(static_cast<BoardText>(label.item.record.number));
}

void AddCell(LayoutNode& sections, const Reading& reading, bool wide) {
  LayoutNode& cell = AddLayoutNode(sections, wide ? Item::WideCell : Item::Cell, WidgetType::Page);
  AddLayoutNode(cell, wide ? Item::WideCaption : Item::Caption, WidgetType::TextLabel, {.token = reading.caption});
  ReadValue(AddLayoutNode(cell, wide ? Item::WideValue : Item::Value, WidgetType::TextLabel,
                          {.kind = ItemKind::Text, .number = static_cast<uint32_t>(reading.kind)}));
}

bool IsDragInProgress() {
  PointerDeviceProtocol* pointer = CInputManager::Instance().GetPointerAdapter()->GetDevice();
  return pointer->IsBusy(pointer);
}

std::vector<LayoutNode*> ValueLabels(LayoutNode& panel) {
  std::vector<LayoutNode*> labels;
  ForEachLayoutNode(panel, [&](LayoutNode& node) {
    if (node.itemId == Item::Value || node.itemId == Item::WideValue) labels.push_back(&node);
  });
  return labels;
}

}  // namespace

void BuildHardwareMonitorPanel(LayoutNode& sections) {
  for (const Section& section : kSections) {
    if (section.readings.empty()) continue;
    if (!sections.children.empty()) AddLayoutNode(sections, Item::Divider, WidgetType::ImageView);
    AddLayoutNode(sections, Item::Heading, WidgetType::TextLabel, {.token = section.title});
    for (size_t position = 0; position < section.readings.size(); ++position) {
      const bool aloneInItsRow = position % 2 == 0 && position + 1 == section.readings.size();
      AddCell(sections, section.readings[position], aloneInItsRow);
    }
  }
  AttachPropertySheet(sections, kSheet);
  gPosition = 0;
}

void RefreshHardwareMonitorStep(ItemDescriptor& panel, const ItemEvent& event) {
  if (event.action != ItemAction::Tick || IsDragInProgress()) return;
  const std::vector<LayoutNode*> labels = ValueLabels(panel.node);
  if (gPosition >= labels.size()) {
    for (LayoutNode* label : labels) RefreshNow(*label);
    gPosition = 0;
  }
  if (!labels.empty()) ReadValue(*labels[gPosition++]);
}

void ResetHardwareMonitorState() { gPosition = 0; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetHardwareMonitorState,
                             [] { return gPosition == 0; }};

}  // namespace orvo
