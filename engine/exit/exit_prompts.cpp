// The boxes that go with saving and discarding.
#include "engine/exit/exit_prompts.h"

#include <algorithm>

#include "base/nvram.h"
#include "engine/engine.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

void ReportUnsaved(const String& names) {
  ShowEngineMessageBox(GetHiiString(Str::SaveFailed), GetHiiString(Str::SettingsNotSaved) + u"\n" + names);
}

// The prompts, in the current language, of the questions whose values the write would have changed.
std::vector<String> ChangedSettingsOf(VariableIndex index) {
  std::vector<String> prompts;
  ForEachLiveControl([&](const SetupControl& control) {
    if (control.variable != index || !control.opcode || control.promptToken == 0 || control.promptToken == kNoString) {
      return;
    }
    const size_t width = GetStoredWidth(control);
    if (width == 0 || HoldsStoredValue(index, GetQuestionVarOffset(control), width)) return;
    prompts.push_back(GetHiiString(control.hiiHandle, control.promptToken));
  });
  return prompts;
}

}  // namespace

bool ConfirmExitPrompt(const ExitPrompt* prompt) {
  if (!prompt) return true;
  const uint8_t choice =
      ShowEngineMessageBox(GetHiiString(prompt->title), GetHiiString(prompt->text), MessageBoxType::YesNo);
  return choice == kFirstButton;
}

void ReportUnsavedVariables(const std::vector<VariableIndex>& variables) {
  constexpr size_t kMostNamed = 4;  // A full NVRAM refuses them all, and the box has to fit the screen.
  std::vector<String> names;
  const auto name = [&](String text) {
    if (!text.empty() && std::find(names.begin(), names.end(), text) == names.end()) names.push_back(std::move(text));
  };
  for (const VariableIndex index : variables) {
    const size_t before = names.size();
    for (String& prompt : ChangedSettingsOf(index)) name(std::move(prompt));
    if (names.size() == before) name(String(GetVariableRecord(index)->name));  // No question of it was changed.
  }

  String text;
  for (size_t position = 0; position < names.size() && position < kMostNamed; ++position) {
    if (position > 0) text += u", ";
    text += names[position];
  }
  if (names.size() > kMostNamed) text += u", ...";
  ReportUnsaved(text);
}

void SaveOrReport(const char16_t* name, const EFI_GUID& guid, uint32_t attributes, ByteSpan value) {
  if (!EFI_ERROR(WriteVariable(name, guid, attributes, value))) return;
  if (ReadVariable(name, guid).value_or(Bytes()) != ToBytes(value)) ReportUnsaved(name);
}

}  // namespace orvo
