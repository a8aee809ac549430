#include "engine/boot/boot_options.h"

#include "base/containers.h"
#include "base/nvram.h"
#include "base/state_reset.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/key_options.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/legacy_groups.h"
#include "engine/boot/option_variables.h"
#include "engine/boot/order_editing.h"
#include "engine/devices/drive_names.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

OptionList gBootOptions;
OptionList gDriverOptions;

BootOptionEntry* AddOption(OptionList& list, uint16_t number, const String& variableName) {
  const std::optional<Bytes> variable = ReadVariable(variableName.c_str(), EFI_GLOBAL_VARIABLE);
  std::optional<LoadOption> option = variable ? LoadOption::Parse(*variable) : std::nullopt;
  if (!option || list.Find(number)) return nullptr;
  return &list.entries.emplace_back(BootOptionEntry{std::move(*option), number, variableName});
}

void AddBootOption(uint16_t number, const String& variableName) {
  BootOptionEntry* option = AddOption(gBootOptions, number, variableName);
  if (!option) return;
  if (const std::optional<String> size = FindSizedDevice(option->devicePath)) {
    option->description = WithoutTrailingBlanks(option->description) + *size;
  }
}

void ChooseSeparator(OptionList& list) {
  while (list.Find(list.separator)) --list.separator;
}

// Rewrites an order so that it lists every option once: the active ones as they stood, new ones, then inactive ones.
// An order that already reads so is left as it is: writing the same bytes with the same attributes changes nothing
// (UEFI 2.10, section 8.2, SetVariable), and costs a write of the flash.
void SyncOrder(OptionList& list, const char16_t* name) {
  uint32_t attributes = 0;
  const std::optional<Bytes> stored = ReadVariable(name, EFI_GLOBAL_VARIABLE, &attributes);
  OptionOrder order;
  const auto add = [&order](const BootOptionEntry* option, bool active) {
    if (option && option->IsActive() == active && !Contains(order, option->number)) order.push_back(option->number);
  };
  for (const uint16_t number : LoadArray<uint16_t>(stored.value_or(Bytes()))) add(list.Find(number), true);
  for (const BootOptionEntry& option : list.entries) add(&option, true);
  for (const BootOptionEntry& option : list.entries) add(&option, false);

  const bool unchanged = stored ? attributes == kStored && ToBytes(ElementBytes(order)) == *stored : order.empty();
  if (!unchanged) WriteOrder(name, order);
}

void ReloadOrder(VariableIndex index, void (*toCacheForm)(std::span<uint8_t>)) {
  Bytes order = ReadVariableByIndex(index);
  toCacheForm(order);
  ReplaceCachedVariable(index, order);
}

void SyncBootOrder() {
  SyncOrder(gBootOptions, kBootOrderName);
  BuildLegacyGroups();
  ReloadOrder(VariableIndex::BootOrder, BootOrderToCacheForm);
  ReloadOrder(VariableIndex::LegacyDevOrder, LegacyOrderToCacheForm);
  PublishCount(kBootManagerCount, gBootOptions.entries.size());
  PublishCount(kBootNowCount, CountBootMenuItems());
}

void SyncDriverOrder() {
  SyncOrder(gDriverOptions, kDriverOrderName);
  PublishCount(kDriverManagerCount, gDriverOptions.entries.size());
  ReloadOrder(VariableIndex::DriverOrder, DriverOrderToCacheForm);
}

void ClearLists() {
  gBootOptions = {};
  gDriverOptions = {};
  ClearKeyOptions();
}

EFI_STATUS ScanAllOptions() {
  ClearLists();
  const std::optional<std::vector<OptionVariable>> variables = ListOptionVariables();
  if (!variables) return EFI_NOT_FOUND;

  for (const auto& [kind, number, name] : *variables) {
    if (kind == OptionKind::Boot) AddBootOption(number, name);
    if (kind == OptionKind::Driver) AddOption(gDriverOptions, number, name);
    if (kind == OptionKind::Key) RegisterKeyOption(name);
  }
  for (OptionList* list : {&gBootOptions, &gDriverOptions}) {
    ChooseSeparator(*list);
    list->complete = true;
  }
  SyncBootOrder();
  SyncDriverOrder();
  return EFI_SUCCESS;
}

EFI_STATUS ScanFirstBootOption() {
  ClearLists();
  if (const std::optional<uint16_t> first = LoadAt<uint16_t>(GetVariableCopy(VariableIndex::BootOrder))) {
    AddBootOption(*first, BootOptionVariableName(*first));
  }
  ChooseSeparator(gBootOptions);
  return EFI_SUCCESS;
}

}  // namespace

std::optional<uint16_t> BootOptionEntry::BbsDeviceType() const { return GetBbsDeviceType(devicePath); }

BootOptionEntry* OptionList::Find(uint16_t number) {
  return FindIf(entries, [number](const BootOptionEntry& option) { return option.number == number; });
}

OptionOrder OptionList::Slots(ByteSpan cachedOrder) {
  OptionOrder slots;
  for (const uint16_t number : LoadArray<uint16_t>(cachedOrder)) {
    if (number == separator || (Find(number) && !Contains(slots, number))) slots.push_back(number);
  }
  for (size_t slot = slots.size(); slot > 0 && slots.size() > entries.size(); --slot) {
    if (slots[slot - 1] == separator) slots.erase(slots.begin() + slot - 1);
  }
  slots.resize(entries.size(), separator);
  return slots;
}

OptionList& BootOptions() { return gBootOptions; }
OptionList& DriverOptions() { return gDriverOptions; }

EFI_STATUS ScanBootOptions() {
  return ReadBootFlow() == BootFlowId::SingleBoot ? ScanFirstBootOption() : ScanAllOptions();
}

void CompleteOptionScan() {
  if (!gBootOptions.complete) ScanAllOptions();
}

String GetBootOptionName(const BootOptionEntry& option) {
  return option.IsLegacy() ? GetLegacyGroupName(option).value_or(option.description) : option.description;
}

void PublishCount(const CountVariable& variable, size_t count) {
  WriteVariable(variable.name, variable.guid, kThisBootOnly, AsBytes(static_cast<uint16_t>(count)));
}

void ResetBootOptionsState() {
  gBootOptions = {};
  gDriverOptions = {};
}

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetBootOptionsState,
                             [] { return AreDefault(gBootOptions, gDriverOptions); }};

}  // namespace orvo
