// The combo box lists the modules' profiles and, last, "Disabled".
#include "pages/easy/memory_profile.h"

#include <algorithm>

#include "base/protocols.h"
#include "engine/strings/hii_strings.h"
#include "pages/easy/easy_items.h"
#include "pages/model/binding.h"
#include "uefi/board/board_providers.h"

namespace orvo {
namespace {

// "Disabled" is added in every case, even without a provider, so the list is never empty and its
// last index can be computed as size - 1.
std::vector<String> ProfileOptions(const MemoryProfileProtocol* provider) {
  using enum MemoryProfileState;
  const MemoryProfileState state = provider ? provider->GetState() : None;
  std::vector<String> options;
  if (state == FirstOnly || state == Both) options.push_back(GetHiiString(Str::MemoryProfile1));
  if (state == SecondOnly || state == Both) options.push_back(GetHiiString(Str::MemoryProfile2));
  options.push_back(GetHiiString(Str::MemoryProfileDisabled));
  return options;
}

void ShowProfileName(const HandlerRecord& choice, const MemoryProfileProtocol* provider) {
  // The last line means "Disabled": of three lines, number 2 gives 3 >= 3. Without a provider the
  // only line is number 0, so this holds as well and the null pointer is not used below.
  const bool disabled = choice.number + 1 >= choice.lines.size();
  LayoutNode& label = EasyNode(EasyItem::MemoryProfileName);
  label.item.record.token = disabled ? Str::MemoryProfileDisabled : Str{};
  if (!disabled) label.item.record.text = ViewOf(provider->GetActiveName());
  RefreshNow(label);
}

void OnMemoryProfileChanged(const HandlerRecord& choice, const MemoryProfileProtocol* provider) {
  // A single line is "Disabled" alone, which leaves nothing to select.
  if (!provider || choice.lines.size() <= 1) return;
  // Selected before the label is shown, because ShowProfileName asks the provider for the name of
  // the active profile.
  provider->Select(static_cast<uint8_t>(choice.number));
  ShowProfileName(choice, provider);
}

}  // namespace

void ShowMemoryProfile(bool reset) {
  const auto* provider = Locate<MemoryProfileProtocol>();
  LayoutNode& combo = EasyNode(EasyItem::MemoryProfileChoice);
  HandlerRecord& choice = combo.item.record;
  choice.lines = ProfileOptions(provider);

  // Preset, so that kNoProfile remains when a reset is asked for or there is no profile to read.
  uint8_t active = MemoryProfileProtocol::kNoProfile;
  if (!reset && choice.lines.size() > 1) provider->ReadActive(&active);
  // An index past the end lands on "Disabled": with two lines, a value of 5 becomes min(5, 1) = 1.
  choice.number = static_cast<uint32_t>(std::min<size_t>(active, choice.lines.size() - 1));
  RefreshNow(combo);
  ShowProfileName(choice, provider);
}

void OnMemoryProfileEvent(ItemDescriptor& choice, const ItemEvent& event) {
  const auto* provider = Locate<MemoryProfileProtocol>();
  if (event.action == ItemAction::Fill) choice.record.lines = ProfileOptions(provider);
  if (event.action == ItemAction::Activated) OnMemoryProfileChanged(choice.record, provider);
}

}  // namespace orvo
