// The control class table and its change callbacks.
#include "text/browser/control_classes.h"

#include "engine/engine.h"
#include "engine/security/drive_security.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"
#include "text/browser/application.h"
#include "text/browser/controls/date_time_controls.h"
#include "text/browser/controls/numeric_control.h"
#include "text/browser/controls/ordered_list_control.h"
#include "text/browser/controls/password_control.h"
#include "text/browser/controls/statement_controls.h"
#include "text/browser/controls/string_control.h"
#include "text/browser/controls/tab_bar_control.h"
#include "text/popups/message_box.h"
#include "text/popups/subtitle_control.h"

namespace orvo {
namespace {

void OnTabRecord(const SetupControl&, const ControlCallbackRecord& record) {
  if (const auto* tab = std::get_if<PageRecord>(&record)) TextApplication::Running()->ShowTab(tab->page);
}

void OnSubmenuRecord(const SetupControl& control, const ControlCallbackRecord& record) {
  if (const auto* link = std::get_if<PageRecord>(&record)) {
    TextApplication::Running()->ShowPage(link->page,
                                         link->page == control.destinationPage ? control.targetQuestionId : 0);
  }
}

void OnValueRecord(const SetupControl& control, const ControlCallbackRecord& record) {
  const auto* change = std::get_if<ValueRecord>(&record);
  if (!change || !GetVariableRecord(change->variable)) return;
  SetVariableValue(change->variable, change->offset, change->value);
  if (change->variable == VariableIndex::Language) StoreVariableValue(change->variable, change->offset, change->value);
  gEngine.resetRequired |= control.resetRequired;
}

void OnPasswordRecord(const SetupControl& control, const ControlCallbackRecord& record) {
  const auto* change = std::get_if<PasswordRecord>(&record);
  if (!change || !GetVariableRecord(change->variable)) return;
  const EFI_STATUS status = SetHddPassword(control, change->text);
  if (status == EFI_UNSUPPORTED) {
    Bytes stored = ToStoredPassword(control, change->text);
    SetVariableValue(change->variable, change->offset, stored);
    SecureWipe(stored);
  } else if (EFI_ERROR(status)) {
    RunMessageBox(Str::Error, Str::DrivePasswordRefused);
    return;
  }
  gEngine.resetRequired |= control.resetRequired;
}

template <typename Class, ControlCallback callback = nullptr>
std::unique_ptr<TextControlBase> Create(const SetupControl& record) {
  auto control = std::make_unique<Class>(record);
  if constexpr (std::is_base_of_v<QuestionControl, Class>) control->SetCallback(callback);
  return control;
}

struct ControlClass {
  SetupControlType type;
  std::unique_ptr<TextControlBase> (*create)(const SetupControl& record);
};

constexpr ControlClass kControlClassTable[] = {
    {SetupControlType::MenuTabBar, Create<MenuTabBarControl, OnTabRecord>},
    {SetupControlType::Ref, Create<SubmenuControl, OnSubmenuRecord>},
    {SetupControlType::Label, Create<LabelControl>},
    {SetupControlType::Text, Create<TextItemControl>},
    {SetupControlType::String, Create<StringControl, OnValueRecord>},
    {SetupControlType::Date, Create<DateControl>},
    {SetupControlType::Time, Create<TimeControl>},
    {SetupControlType::OneOf, Create<PopupSelectControl, OnValueRecord>},
    {SetupControlType::Checkbox, Create<PopupSelectControl, OnValueRecord>},
    {SetupControlType::Subtitle, Create<SubtitleControl>},
    {SetupControlType::Numeric, Create<NumericControl, OnValueRecord>},
    {SetupControlType::OrderedList, Create<OrderedListControl, OnValueRecord>},
    {SetupControlType::Password, Create<PasswordControl, OnPasswordRecord>},
    {SetupControlType::Action, Create<ActionControl>},
    {SetupControlType::ResetButton, Create<ResetButtonControl>},
};

}  // namespace

std::unique_ptr<TextControlBase> CreateTextControl(const SetupControl& record) {
  const bool madeByEngine = record.type == SetupControlType::MenuTabBar || record.type == SetupControlType::Label;
  if (!record.visible || (!record.opcode && !madeByEngine)) return nullptr;
  for (const ControlClass& row : kControlClassTable) {
    if (row.type == record.type) return row.create(record);
  }
  return nullptr;
}

}  // namespace orvo
