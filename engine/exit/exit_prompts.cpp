// The boxes that go with saving and discarding.
#include "engine/exit/exit_prompts.h"

#include "base/nvram.h"
#include "engine/engine.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"

namespace orvo {
namespace {

void ReportUnsaved(const String& names) {
  ShowEngineMessageBox(GetHiiString(Str::SaveFailed), GetHiiString(Str::SettingsNotSaved) + u"\n" + names);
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
  String text;
  for (size_t position = 0; position < variables.size() && position < kMostNamed; ++position) {
    if (position > 0) text += u", ";
    text += GetVariableRecord(variables[position])->name;
  }
  if (variables.size() > kMostNamed) text += u", ...";
  ReportUnsaved(text);
}

void SaveOrReport(const char16_t* name, const EFI_GUID& guid, uint32_t attributes, ByteSpan value) {
  if (!EFI_ERROR(WriteVariable(name, guid, attributes, value))) return;
  if (ReadVariable(name, guid).value_or(Bytes()) != ToBytes(value)) ReportUnsaved(name);
}

}  // namespace orvo
