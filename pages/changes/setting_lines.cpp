// Walks the questions of the forms and puts their values into words.
#include "pages/changes/setting_lines.h"

#include "base/calendar.h"
#include "base/containers.h"
#include "base/format.h"
#include "engine/boot/boot_options.h"
#include "engine/forms/conditions.h"
#include "engine/forms/date_time.h"
#include "engine/forms/question.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "pages/forms/main_forms.h"
#include "pages/forms/question_values.h"
#include "text/screen/color_escapes.h"

namespace orvo {
namespace {

// The processor maker's options, which a board may add as a formset of their own.
constexpr EFI_GUID kProcessorFormSetGuid = "B04535E3-3004-4946-9EB7-149428983053"_guid;

// Forms that show information or run tools, and hold no settings.
constexpr uint16_t kNeverListedForms[] = {0x2762, 0x2715, 0x2761, 0x2736, 0x2729,
                                          0x2726, 0x2727, 0x2728, 0x2812, 0x2822};
constexpr uint16_t kFormsOnlyInSummary[] = {0x272A, 0x272B, 0x28FE};

constexpr char16_t kByteOrderMark = 0xFEFF;

enum class Purpose { Summary, Listing };

bool IsOwnFormSet(const EFI_GUID& formSet) { return formSet == kMainFormSetGuid || formSet == kProcessorFormSetGuid; }

// The summary names every form's settings: the board's own, and those of every driver that has forms. The listing
// file holds the board's own alone.
bool IsListed(const SetupPage& page, Purpose purpose) {
  if (!IsLive(page) || page.formId == 0) return false;
  const EFI_GUID& formSet = FormSetOf(page).guid;
  if (IsOwnFormSet(formSet) && Contains(kNeverListedForms, page.formId)) return false;
  if (purpose == Purpose::Listing) {
    return formSet == kMainFormSetGuid && !page.dynamic && !Contains(kFormsOnlyInSummary, page.formId);
  }
  return true;
}

bool IsSetting(const SetupControl& control, Purpose purpose) {
  using enum SetupControlType;
  constexpr SetupControlType kSettings[] = {OneOf, Checkbox, Numeric, String};
  constexpr SetupControlType kChanges[] = {OneOf,    Checkbox,    MarkedCheckbox, Numeric, String,
                                           Password, OrderedList, Date,           Time};
  if (purpose == Purpose::Listing) return Contains(kSettings, control.type);
  if (!Contains(kChanges, control.type)) return false;
  // A date or time in the real-time clock or the wake-up alarm changes at once: it is no pending setting, and the
  // clock's ticking is no change of the user's.
  const bool isDateOrTime = control.type == Date || control.type == Time;
  return !isDateOrTime || GetDateTimeStorage(control) == DateTimeStorage::Variable;
}

bool IsListed(const SetupControl& control, Purpose purpose) {
  if (!IsSetting(control, purpose) || GetSpecialConditionValue(control) != kNotSpecial) return false;
  const ControlConditionState state = EvaluateControlCondition(control);
  return state == ControlConditionState::Normal || state == ControlConditionState::GrayedOut;
}

std::vector<const SetupControl*> ListedQuestions(Purpose purpose) {
  std::vector<const SetupControl*> questions;
  for (const auto& page : CurrentSetupData().pages) {
    if (!IsListed(*page, purpose)) continue;
    for (const SetupControl* control : page->controls) {
      if (IsListed(*control, purpose)) questions.push_back(control);
    }
  }
  return questions;
}

String OptionText(const SetupControl& control, uint64_t value) {
  const QuestionOptions question = GetQuestionOptions(control);
  if (question.options.empty()) return {};
  const auto* option = FindIf(question.options, [value](const QuestionOption& each) { return each.value == value; });
  return GetHiiString(question.hiiHandle, (option ? *option : question.options.front()).token);
}

// The options of an ordered list in its order; an entry of 0 ends the list (UEFI 2.10, EFI_IFR_ORDERED_LIST).
String ListText(const SetupControl& control, ByteSpan value) {
  const size_t width = std::max<size_t>(GetOptionValueType(control).width, 1);
  String text;
  for (size_t at = 0; at + width <= value.size(); at += width) {
    const uint64_t entry = LoadUnsigned(value.subspan(at, width));
    if (entry == 0) break;
    if (!text.empty()) text += u", ";
    text += OptionText(control, entry);
  }
  return text;
}

// As the date and time editors show them.
String DateText(ByteSpan value) {
  const auto date = LoadAt<EFI_HII_DATE>(value).value_or(EFI_HII_DATE{});
  return Format(u"%02d/%02d/%04d", date.Month, date.Day, date.Year);
}

String TimeText(ByteSpan value) {
  const auto time = LoadAt<EFI_HII_TIME>(value).value_or(EFI_HII_TIME{});
  return Format(u"%02d:%02d:%02d", time.Hour, time.Minute, time.Second);
}

String ValueText(const SetupControl& control, ByteSpan value) {
  switch (control.type) {
    case SetupControlType::Date: return DateText(value);
    case SetupControlType::Time: return TimeText(value);
    case SetupControlType::String: return StripColorEscapes(LoadString(value));
    case SetupControlType::OrderedList: return StripColorEscapes(ListText(control, value));
    case SetupControlType::Numeric:
      return Format(GetQuestionDisplay(control.opcode) == EFI_IFR_DISPLAY_UINT_HEX ? u"%x" : u"%d",
                    LoadUnsigned(value));
    default: return StripColorEscapes(OptionText(control, LoadUnsigned(value)));
  }
}

// An ordered list stores as many entries as it may hold.
size_t ValueWidth(const SetupControl& control) {
  if (control.type != SetupControlType::OrderedList) return GetQuestionWidth(control.opcode);
  return GetControlValueWidth(control);
}

Bytes CurrentValue(const SetupControl& control) { return ReadQuestionBytes(control, ValueWidth(control)); }

Bytes ValueAtFirstEntry(const SetupControl& control) {
  Bytes value(ValueWidth(control));
  gVariables.changeSummary.Read(control.variable, GetQuestionVarOffset(control), value);
  return value;
}

String Prompt(const SetupControl& control) { return String(Trim(GetPromptText(control))); }

// Prompts that settings of more than one form share, such as those of the two fans: their lines name the form too.
std::vector<String> SharedPrompts() {
  std::vector<std::pair<String, const SetupPage*>> seen;
  std::vector<String> shared;
  for (const auto& page : CurrentSetupData().pages) {
    if (!IsListed(*page, Purpose::Summary)) continue;
    for (const SetupControl* control : page->controls) {
      if (!IsSetting(*control, Purpose::Summary)) continue;
      String prompt = Prompt(*control);
      const auto* other = FindIf(seen, [&](const auto& each) { return each.first == prompt; });
      if (!other) {
        seen.emplace_back(std::move(prompt), page.get());
      } else if (other->second != page.get() && !Contains(shared, prompt)) {
        shared.push_back(std::move(prompt));
      }
    }
  }
  return shared;
}

String NameOf(const SetupControl& question, const std::vector<String>& shared) {
  String prompt = Prompt(question);
  const SetupPage* page = GetPageRecord(question.pageNumber);
  if (!page || !Contains(shared, prompt)) return prompt;
  return String(Trim(GetHiiString(page->hiiHandle, page->titleToken))) + u'\\' + prompt;
}

// A password is named, never shown.
String ChangeLine(const SetupControl& question, const String& name, ByteSpan before, ByteSpan now) {
  if (question.type == SetupControlType::Password) return Format(u"%s [%s]", name, GetHiiString(Str::ValueChanged));
  const String oldText = ValueText(question, before);
  const String newText = ValueText(question, now);
  if (oldText == newText) return {};
  return Format(u"%s [%s]->[%s]", name, oldText, newText);
}

String BootOrderText(ByteSpan order) {
  String text;
  for (const uint16_t number : LoadArray<uint16_t>(order)) {
    const BootOptionEntry* option = FindBootOption(number);
    if (!option || option->IsHidden()) continue;
    if (!text.empty()) text += u", ";
    text += StripColorEscapes(GetBootOptionName(*option));
  }
  return text;
}

// The boot order is no question of a form: the boot pages and the easy mode's strip change it.
String BootOrderLine() {
  const size_t size = GetCachedVariable(VariableIndex::BootOrder).size();
  Bytes before(size);
  gVariables.changeSummary.Read(VariableIndex::BootOrder, 0, before);
  const Bytes now = GetCachedVariable(VariableIndex::BootOrder);
  if (before == now) return {};
  const String oldText = BootOrderText(before);
  const String newText = BootOrderText(now);
  if (oldText == newText) return {};
  return Format(u"%s [%s]->[%s]", GetHiiString(Str::BootOrderTitle), oldText, newText);
}

}  // namespace

std::vector<String> BuildChangeSummary() {
  std::vector<String> lines;
  if (gVariables.changeSummary.IsEmpty()) return lines;
  const std::vector<String> shared = SharedPrompts();
  const auto add = [&lines](String line) {
    if (!line.empty() && !Contains(lines, line)) lines.push_back(std::move(line));
  };
  for (const SetupControl* question : ListedQuestions(Purpose::Summary)) {
    const Bytes before = ValueAtFirstEntry(*question);
    const Bytes now = CurrentValue(*question);
    if (before != now) add(ChangeLine(*question, NameOf(*question, shared), before, now));
  }
  add(BootOrderLine());
  return lines;
}

// The start page may be shown before the forms and the cache are there.
bool HasUnsavedChanges() {
  if (!gVariables.cache) return false;
  for (const SetupControl* question : ListedQuestions(Purpose::Summary)) {
    if (!HoldsStoredValue(question->variable, GetQuestionVarOffset(*question), ValueWidth(*question))) return true;
  }
  // Launches rewrite the stored order by themselves: only an order that the user changed can be unsaved.
  return !BootOrderLine().empty() && !HoldsStoredValue(VariableIndex::BootOrder);
}

String BuildSettingsListing() {
  String lines;
  for (const SetupControl* question : ListedQuestions(Purpose::Listing)) {
    lines += Format(u"%s [%s]\r\n", Prompt(*question), ValueText(*question, CurrentValue(*question)));
  }
  return lines.empty() ? lines : kByteOrderMark + MakeTimeStamp() + u"\r\n" + lines;
}

String MakeTimeStamp() {
  const EFI_TIME now = ReadRealTimeClock().value_or(EFI_TIME{});
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

}  // namespace orvo
