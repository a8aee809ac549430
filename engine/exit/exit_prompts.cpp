// The boxes that go with saving and discarding.
#include "engine/exit/exit_prompts.h"

#include "engine/engine.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"

namespace orvo {

bool ConfirmExitPrompt(const ExitPrompt* prompt) {
  if (!prompt) return true;
  const uint8_t choice =
      ShowEngineMessageBox(GetHiiString(prompt->title), GetHiiString(prompt->text), MessageBoxType::YesNo);
  return choice == kFirstButton;
}

void ReportUnsavedVariables(const std::vector<VariableIndex>& variables) {
  constexpr size_t kMostNamed = 4;  // A full NVRAM refuses them all, and the box has to fit the screen.
  String text = GetHiiString(Str::SettingsNotSaved) + u"\n";
  for (size_t position = 0; position < variables.size() && position < kMostNamed; ++position) {
    if (position > 0) text += u", ";
    text += GetVariableRecord(variables[position])->name;
  }
  if (variables.size() > kMostNamed) text += u", ...";
  ShowEngineMessageBox(GetHiiString(Str::SaveFailed), text);
}

}  // namespace orvo
