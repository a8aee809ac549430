#include "engine/boot/order_options.h"

#include <utility>

#include "base/containers.h"
#include "base/state_reset.h"
#include "engine/boot/legacy_groups.h"
#include "engine/engine.h"
#include "engine/forms/control_editing.h"
#include "engine/setup_data/records.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"

namespace orvo {
namespace {

constexpr uint8_t kPlainOption = 0x01;
constexpr uint8_t kDefaultOption = kPlainOption | EFI_IFR_OPTION_DEFAULT;

// The tokens that name the entries of one list. The HII database never frees a token, so all the slots share them.
class NameTokens {
 public:
  bool operator==(const NameTokens&) const = default;
  StringToken Get(EFI_HII_HANDLE handle, size_t position, const String& name) {
    if (std::exchange(handle_, handle) != handle) tokens_.clear();
    if (position >= tokens_.size()) tokens_.resize(position + 1, kNoString);

    StringToken& token = tokens_[position];
    const std::optional<String> text = token == kNoString ? std::nullopt : FindHiiString(handle, token);
    if (text == name) return token;
    // After a change, rows that are still on the screen may use the old token for the old name.
    token = SetStringAllLanguages(handle, text && !gEngine.setupChanged ? token : kNewString, name);
    return token;
  }

 private:
  EFI_HII_HANDLE handle_ = nullptr;
  std::vector<StringToken> tokens_;
};

struct OrderPageTokens {
  NameTokens boot;
  NameTokens drivers;
  NameTokens legacyDevices;
} gTokens;

struct Choice {
  String name;
  uint16_t value;
};

void BuildSlotOptions(SetupControl& control, size_t slot, std::vector<Choice> choices, uint16_t separator,
                      NameTokens& tokens) {
  const size_t entryCount = choices.size();
  choices.push_back({GetHiiString(Str::Disabled), separator});
  std::vector<QuestionOption> options;
  for (size_t position = 0; position < choices.size(); ++position) {
    const auto& [name, value] = choices[position];
    const bool isDefault = position == slot && position < entryCount;
    options.push_back(
        {tokens.Get(control.hiiHandle, position, name), value, isDefault ? kDefaultOption : kPlainOption});
  }
  ReplaceQuestionOptions(control, options);
  control.helpToken = GetHelpToken(control.opcode);
}

void BuildOrderOptions(SetupControl& control, size_t slot, const OptionList& list, NameTokens& tokens) {
  std::vector<Choice> choices;
  for (const BootOptionEntry& option : list.entries) choices.push_back({GetBootOptionName(option), option.number});
  BuildSlotOptions(control, slot, std::move(choices), list.separator, tokens);
}

// The texts of a string in the current language and in each language of the list, in that order.
struct SourceTexts {
  std::vector<Ascii> languages;
  std::vector<String> texts;

  bool operator==(const SourceTexts&) const = default;
};

struct AdoptedString {
  EFI_HII_HANDLE from;
  StringToken token;
  StringToken copy;
  EFI_HII_HANDLE into = nullptr;  // Where `copied` was written.
  SourceTexts copied = {};
};

std::vector<AdoptedString> gAdoptedStrings;

SourceTexts ReadSourceTexts(EFI_HII_HANDLE from, StringToken token) {
  SourceTexts source{{}, {GetHiiString(from, token)}};
  for (const LanguageEntry& language : LanguageList()) {
    source.languages.push_back(language.code);
    source.texts.push_back(GetHiiString(from, token, language.code));
  }
  return source;
}

// Copies a string into the engine's package, each language's text into that language. A later copy reuses the token,
// and writes it only when the driver's texts have changed: only this function writes the copy.
StringToken AdoptString(EFI_HII_HANDLE from, StringToken token) {
  AdoptedString* adopted =
      FindIf(gAdoptedStrings, [&](const AdoptedString& known) { return known.from == from && known.token == token; });
  if (!adopted) adopted = &gAdoptedStrings.emplace_back(AdoptedString{from, token, kNewString});
  SourceTexts source = ReadSourceTexts(from, token);
  if (adopted->copy != kNewString && adopted->into == gEngine.hiiHandle && source == adopted->copied) {
    return adopted->copy;
  }

  const StringToken copy = SetStringEachLanguage(gEngine.hiiHandle, adopted->copy, source.texts.front(),
                                                 source.languages, std::span(source.texts).subspan(1));
  if (copy == kNoString || copy == kNewString) return kNoString;
  adopted->copy = copy;
  adopted->into = gEngine.hiiHandle;
  adopted->copied = std::move(source);
  return copy;
}

}  // namespace

void BuildBootOrderOptions(SetupControl& control, size_t slot) {
  BuildOrderOptions(control, slot, BootOptions(), gTokens.boot);
}

void BuildDriverOrderOptions(SetupControl& control, size_t slot) {
  BuildOrderOptions(control, slot, DriverOptions(), gTokens.drivers);
}

void BuildLegacyGroupOptions(SetupControl& control, size_t slot) {
  const BootOptionEntry* group = SelectedLegacyGroup();
  if (!group) return;
  if (control.opcode->OpCode == EFI_IFR_ONE_OF_OP) {
    const size_t devices = group->legacyGroupOffset + LegacyDevOrderGroup::kHeaderSize;
    SetQuestionVarOffset(control, static_cast<uint16_t>(devices + GetQuestionVarOffset(control)));
  }
  std::vector<Choice> choices;
  for (const LegacyDeviceName& device : group->legacyDevices) choices.push_back({device.name, device.bbsIndex});
  BuildSlotOptions(control, slot, std::move(choices), BootOptions().separator, gTokens.legacyDevices);
}

void BuildLanguageOptions(SetupControl& control) {
  std::vector<QuestionOption> options;
  for (LanguageEntry& language : LanguageList()) {
    language.token = KeepStringAllLanguages(gEngine.hiiHandle, language.token, language.name);
    options.push_back({language.token, options.size(), kPlainOption});
  }
  ReplaceQuestionOptions(control, options);
  SetPromptToken(control, AdoptString(control.hiiHandle, GetPromptToken(control.opcode)));
  SetHelpToken(control, AdoptString(control.hiiHandle, GetHelpToken(control.opcode)));
  control.hiiHandle = gEngine.hiiHandle;
}

void ResetOrderOptionsState() {
  gTokens = {};
  gAdoptedStrings = {};
}

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetOrderOptionsState, [] {
                               return AreDefault(gTokens.boot, gTokens.drivers, gTokens.legacyDevices, gAdoptedStrings);
                             }};

}  // namespace orvo
