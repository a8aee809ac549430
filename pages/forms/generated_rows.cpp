// Copies a template and gives each copy its number, its prompt and its options or destination. The texts stay in the
// rows, because string tokens can never be freed.
#include "pages/forms/generated_rows.h"

#include "base/containers.h"
#include "base/format.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/order_options.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_editing.h"
#include "engine/forms/formsets.h"
#include "engine/forms/presentation.h"
#include "engine/health/driver_health.h"
#include "engine/security/drive_security.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "pages/forms/main_forms.h"
#include "pages/forms/question_rows.h"
#include "pages/forms/question_values.h"
#include "uefi/board/callback_items.h"

namespace orvo {
namespace {

using Kind = SpecialVariableKind;

// The counts come from variables that other drivers write.
constexpr size_t kMostEntries = 256;

struct RowTexts {
  String prompt;
  String help = {};  // Empty keeps the template's, as an empty prompt does.
};

struct LegacyGroupTitle {
  uint16_t bbsDeviceType;
  Str title;
};

constexpr uint16_t kBbsHardDisk = 2;
constexpr LegacyGroupTitle kLegacyGroupTitles[] = {
    {1, Str::FloppyDriveBbsPriorities},  {kBbsHardDisk, Str::HardDriveBbsPriorities},
    {3, Str::OpticalDriveBbsPriorities}, {4, Str::PcmciaDeviceBbsPriorities},
    {5, Str::UsbDeviceBbsPriorities},    {6, Str::NetworkDeviceBbsPriorities},
    {0x80, Str::BevDeviceBbsPriorities},
};

bool IsDeleteQuestion(const SetupControl& control) {
  return IsOneOf(control.variable, VariableIndex::DeleteBootOption, VariableIndex::DeleteDriverOption);
}

size_t CountEntries(const SetupControl& control, VariableIndex list) {
  if (list == VariableIndex::LanguageTemplate) return 1;
  if (list == VariableIndex::CallbackItems) RefreshCachedVariable(list);
  const size_t count = std::min<size_t>(GetVariableNumber(list).value_or(0), kMostEntries);
  return IsDeleteQuestion(control) ? std::min<size_t>(count, 1) : count;
}

// ---- Choices

// The prompt comes from another driver, so it is no format: only its first %d has a meaning.
String NumberedPrompt(const SetupControl& control, size_t number) {
  constexpr StringView kPlaceholder = u"%d";
  String prompt = GetPromptText(control);
  const size_t place = prompt.find(kPlaceholder);
  if (place != String::npos) prompt.replace(place, kPlaceholder.size(), Format(kPlaceholder, number));
  return prompt;
}

// After the question's own first option, which stands for none.
void OfferOptionsToDelete(SetupControl& question) {
  std::vector<QuestionOption> options = ScanQuestionOptions(question);
  options.resize(1);
  const OptionList& list = question.variable == VariableIndex::DeleteBootOption ? BootOptions() : DriverOptions();
  for (const BootOptionEntry& entry : list.entries) {
    if (!entry.IsLegacy())
      options.push_back({SharedStringAllLanguages(question.hiiHandle, entry.description), entry.number});
  }
  ReplaceQuestionOptions(question, options);
}

RowTexts PrepareChoice(SetupControl& copy, Kind kind, uint16_t slot) {
  RowTexts texts{NumberedPrompt(copy, slot + 1)};
  SetQuestionVarOffset(copy, slot * sizeof(uint16_t));
  if (IsDeleteQuestion(copy)) OfferOptionsToDelete(copy);
  if (kind == Kind::BootOrder && copy.variable == VariableIndex::BootOrder) BuildBootOrderOptions(copy, slot);
  if (kind == Kind::DriverOrder && copy.variable == VariableIndex::DriverOrder) BuildDriverOrderOptions(copy, slot);
  if (kind == Kind::LegacyGroupOrder) BuildLegacyGroupOptions(copy, slot);
  if (kind == Kind::Language && !LanguageList().empty()) BuildLanguageOptions(copy);
  return texts;
}

// ---- Links. Each gives nothing for an entry that is not there.

template <typename List, typename Predicate>
auto* NthMatch(List& list, size_t n, Predicate matches) {
  return FindIf(list, [&](const auto& entry) { return matches(entry) && n-- == 0; });
}

std::optional<RowTexts> Named(std::optional<String> name) {
  if (!name) return std::nullopt;
  return RowTexts{std::move(*name)};
}

std::optional<RowTexts> LegacyGroupLink(size_t entry) {
  const auto* group = NthMatch(BootOptions().entries, entry, [](const auto& option) { return option.IsLegacy(); });
  if (!group) return std::nullopt;
  const uint16_t type = *group->BbsDeviceType();
  if (type == kBbsHardDisk && group->description == u"USB") return {{GetHiiString(Str::UsbDeviceBbsPriorities)}};
  const auto* known = FindIf(kLegacyGroupTitles, [type](const auto& row) { return row.bbsDeviceType == type; });
  return {{GetHiiString(known ? known->title : Str::UnknownDeviceBbsPriorities)}};
}

std::optional<RowTexts> DriveLink(size_t entry) {
  const uint16_t name = UpdateIdeSecDevVariable(entry);
  if (name == 0) return RowTexts{};
  SelectHddDrive(entry);
  return {{GetHiiString(OwnStrings(), name)}};
}

std::optional<RowTexts> CallbackItemLink(SetupControl& copy, size_t entry) {
  const Bytes list = GetCachedVariable(VariableIndex::CallbackItems);
  const auto item = LoadAt<CallbackItem>(list, sizeof(CallbackItemList) + entry * sizeof(CallbackItem));
  if (!item) return RowTexts{};
  copy.hiiHandle = item->strings;
  return {{GetHiiString(item->strings, item->promptToken), GetHiiString(item->strings, item->helpToken)}};
}

// The template's page becomes the parent of the formset's, so that there is a way back.
std::optional<RowTexts> FormSetLink(SetupControl& copy, size_t entry) {
  const auto* found =
      NthMatch(CurrentSetupData().pages, entry, [](const auto& page) { return page->dynamic && IsLive(*page); });
  if (!found) return std::nullopt;
  SetupPage& page = **found;
  page.parentPage = copy.pageNumber;
  copy.destinationPage = page.pageNumber;
  const std::optional<FormSetTitle> title = GetFormSetTitle(page.hiiHandle);
  return {
      {GetHiiString(page.hiiHandle, page.titleToken), title ? GetHiiString(page.hiiHandle, title->help) : String()}};
}

std::optional<RowTexts> PrepareLink(SetupControl& copy, Kind kind, uint16_t entry) {
  switch (kind) {
    case Kind::BootOrder:
      if (IsBootMenuItemDisabled(entry, MenuOrder::List)) return std::nullopt;
      return Named(GetBootMenuItemName(entry, MenuOrder::List));
    case Kind::DriverCallback: return CallbackItemLink(copy, entry);
    case Kind::LegacyGroupOrder: return LegacyGroupLink(entry);
    case Kind::DriveSecurity: return DriveLink(entry);
    case Kind::DynamicPages: return FormSetLink(copy, entry);
    case Kind::DriverHealthList: return Named(GetDriverHealthDriverName(entry));
    case Kind::DriverHealthItem: return Named(GetDriverHealthControllerName(entry));
    default: return RowTexts{};
  }
}

void AddGeneratedRow(LayoutNode& body, const SetupControl& pattern, Kind kind, uint16_t entry) {
  auto copy = std::make_unique<SetupControl>(pattern);
  copy->subNumber = entry;
  // The language's variable is no count, and its zero would hide the one row there is.
  if (kind != Kind::Language) SetSpecialConditionValue(*copy, entry);

  std::optional<RowTexts> texts = RowTexts{};
  if (copy->type == SetupControlType::OneOf) texts = PrepareChoice(*copy, kind, entry);
  if (copy->type == SetupControlType::Ref) texts = PrepareLink(*copy, kind, entry);
  LayoutNode* row = texts ? AddControlRow(body, *copy) : nullptr;
  if (!row) return;

  row->item.generatedControl = std::move(copy);
  row->item.record.text = std::move(texts->help);
  if (LayoutNode* prompt = FindRowPart(*row, EngineKind::Prompt)) prompt->item.record.text = std::move(texts->prompt);
}

}  // namespace

bool IsTemplate(const SetupControl& control) {
  return control.opcode && GetSpecialConditionValue(control) == kSpecialTemplate;
}

void ExpandSpecialControl(LayoutNode& body, const SetupControl& control) {
  const SpecialCondition special = FindConditionSpecialVariable(control);
  if (!special.record) return;
  const Kind kind = special.record->kind;
  if (special.record->notifiesDriver) SendChangedCallback(control.hiiHandle, kNotSpecial, 0);
  if (kind == Kind::DynamicPages) gFormsPlace.dynamicPageParent = control.pageNumber;

  const size_t count = CountEntries(control, special.variable);
  for (uint16_t entry = 0; entry < count; ++entry) AddGeneratedRow(body, control, kind, entry);
}

}  // namespace orvo
