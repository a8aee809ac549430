#include "engine/boot/key_options.h"

#include "base/load_option.h"
#include "base/nvram.h"
#include "base/state_reset.h"
#include "engine/boot/option_variables.h"
#include "uefi/text_input.h"

namespace orvo {
namespace {

constexpr char16_t kBootOptionSupportName[] = u"BootOptionSupport";
constexpr uint32_t kKeyOptionsSupported = 0x1;

// In the key data: six modifier bits, in the order of kModifiers, and the number of keys.
constexpr unsigned kFirstModifierBit = 8;
constexpr unsigned kKeyCountShift = 30;
constexpr uint32_t kModifiers[] = {
    EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED,
    EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED,
    EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED,
    EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED,
    EFI_MENU_KEY_PRESSED,
    EFI_SYS_REQ_PRESSED,
};

std::vector<BootHotKey> gHotKeys;

bool MatchesItsBootOption(const BootHotKey& key) {
  const std::optional<Bytes> option =
      ReadVariable(BootOptionVariableName(key.optionNumber).c_str(), EFI_GLOBAL_VARIABLE);
  uint32_t crc = 0;
  if (option) gBS->CalculateCrc32(option->data(), option->size(), &crc);
  return crc != 0 && crc == key.optionCrc;
}

void AnnounceKeyOptionSupport() {
  uint32_t attributes = kThisBootAndOs;
  const uint32_t support =
      ReadVariableAs<uint32_t>(kBootOptionSupportName, EFI_GLOBAL_VARIABLE, &attributes).value_or(0);
  WriteVariable(kBootOptionSupportName, EFI_GLOBAL_VARIABLE, attributes, AsBytes(support | kKeyOptionsSupported));
}

}  // namespace

std::span<const BootHotKey> BootHotKeys() { return gHotKeys; }

void ClearKeyOptions() { gHotKeys.clear(); }

std::optional<BootHotKey> ParseKeyOption(ByteSpan variable) {
  ByteReader reader(variable);
  BootHotKey key{.shiftState = EFI_SHIFT_STATE_VALID};
  const uint32_t keyData = reader.U32();
  key.optionCrc = reader.U32();
  key.optionNumber = reader.U16();
  for (size_t modifier = 0; modifier < std::size(kModifiers); ++modifier) {
    if (keyData >> (kFirstModifierBit + modifier) & 1) key.shiftState |= kModifiers[modifier];
  }
  for (uint32_t left = keyData >> kKeyCountShift; left > 0; --left) {
    key.scanCode |= reader.U16();
    key.character |= reader.U16();
  }
  return reader.Ok() ? std::optional(key) : std::nullopt;
}

void RegisterKeyOption(const String& variableName) {
  const std::optional<Bytes> variable = ReadVariable(variableName.c_str(), EFI_GLOBAL_VARIABLE);
  const std::optional<BootHotKey> key = variable ? ParseKeyOption(*variable) : std::nullopt;
  if (key && MatchesItsBootOption(*key)) gHotKeys.push_back(*key);
}

void RefreshKeyOptions() {
  ClearKeyOptions();
  AnnounceKeyOptionSupport();
  for (const OptionVariable& variable : ListOptionVariables().value_or(std::vector<OptionVariable>())) {
    if (variable.kind == OptionKind::Key) RegisterKeyOption(variable.name);
  }
}

void ResetKeyOptionsState() { gHotKeys = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetKeyOptionsState,
                             [] { return AreDefault(gHotKeys); }};

}  // namespace orvo
