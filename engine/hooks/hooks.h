// Hooks: the fixed points at which board code changes what the engine does.
//
// The caller of a hook passes its own default. When the hook table has a row for the hook, the row's handlers run in
// order instead, even when there are none. The table itself is in driver/hook_table.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/hooks/text_colors.h"

struct KeyEvent;

namespace orvo {

enum class SetupAction : uint32_t;
class VariableSet;
struct ExitPrompt;
struct TextPointerEvent;

// A hook's id, together with the signature of its handlers.
template <typename Signature = void()>
struct Hook {
  uint32_t id;
};

inline constexpr Hook<> kHookDrawPostScreen{0xFFFF0001};
inline constexpr Hook<bool()> kHookCheckBootPassword{0xFFFF0002};
inline constexpr Hook<> kHookBeforeSetup{0xFFFF0003};
inline constexpr Hook<> kHookBeforeBoot{0xFFFF0004};
inline constexpr Hook<> kHookDriverEntry{0xFFFF0005};
inline constexpr Hook<> kHookBootFlowStart{0xFFFF0006};
inline constexpr Hook<SetupAction(KeyEvent)> kHookMapKey{0xFFFF0007};
inline constexpr Hook<> kHookPollHotKeys{0xFFFF0008};
inline constexpr Hook<> kHookBeforeLegacyBoot{0xFFFF0009};
inline constexpr Hook<> kHookAfterLegacyBoot{0xFFFF000A};
inline constexpr Hook<> kHookBeforeEfiBoot{0xFFFF000B};
inline constexpr Hook<> kHookAfterEfiBoot{0xFFFF000C};
inline constexpr Hook<> kHookAfterSave{0xFFFF000D};
inline constexpr Hook<> kHookAfterLoadDefaults{0xFFFF000E};
inline constexpr Hook<> kHookBootWaitPoll{0xFFFF000F};
inline constexpr Hook<uint64_t(void*)> kHookReserved10{0xFFFF0010};
inline constexpr Hook<uint64_t(void*)> kHookReserved11{0xFFFF0011};
inline constexpr Hook<uint64_t(void*)> kHookReserved12{0xFFFF0012};
inline constexpr Hook<uint64_t(void*)> kHookReserved13{0xFFFF0013};
inline constexpr Hook<void(std::span<char16_t>)> kHookEncodePassword{0xFFFF0014};
inline constexpr Hook<void(TextColorSettings&)> kHookGetColors{0xFFFF0015};
inline constexpr Hook<> kHookInvalidKey{0xFFFF0016};
inline constexpr Hook<> kHookAfterRestoreUserDefaults{0xFFFF0017};
inline constexpr Hook<> kHookAfterDefaultSetsLoaded{0xFFFF0018};
inline constexpr Hook<> kHookAfterDiscard{0xFFFF0019};
inline constexpr Hook<> kHookVariableChanged{0xFFFF001A};
inline constexpr Hook<> kHookShowBootPopup{0xFFFF001B};
inline constexpr Hook<> kHookBootMenu{0xFFFF001C};
inline constexpr Hook<void(const VariableSet&, const ExitPrompt*)> kHookLoadDefaults{0xFFFF001D};
inline constexpr Hook<> kHookBeforeReset{0xFFFF001E};
inline constexpr Hook<SetupAction(const TextPointerEvent*)> kHookMapPointer{0xFFFF001F};
inline constexpr Hook<> kHookBeforeMenuLaunch{0xFFFF0020};
inline constexpr Hook<> kHookPostScreenDone{0xFFFF0021};
inline constexpr Hook<> kHookSetupControlsLoaded{0xFFFF0022};
inline constexpr Hook<> kHookAfterLogo{0xFFFF0023};
inline constexpr Hook<void(void*, void*)> kHookReserved24{0xFFFF0024};
inline constexpr Hook<> kHookHotKeyExtra{0xFFFF0025};
inline constexpr Hook<> kHookSetupStart{0xFFFF0026};
inline constexpr Hook<> kHookReserved27{0xFFFF0027};

// A hook and its handlers in call order. The compiler checks the handlers against the hook's signature.
class HookTableRow {
 public:
  bool operator==(const HookTableRow&) const = default;
  template <typename Signature, typename... Handlers>
  HookTableRow(Hook<Signature> hook, Handlers... handlers)
      : id_(hook.id), handlers_{reinterpret_cast<AnyHandler>(static_cast<Signature*>(handlers))...} {}

  uint32_t Id() const { return id_; }
  size_t Count() const { return handlers_.size(); }

  template <typename Signature>
  Signature* Handler(Hook<Signature>, size_t position) const {
    return reinterpret_cast<Signature*>(handlers_[position]);
  }

 private:
  using AnyHandler = void (*)();

  uint32_t id_;
  std::vector<AnyHandler> handlers_;
};

using HookTable = std::vector<HookTableRow>;

void InstallHookTable(HookTable table);

// The row of a hook, or null when the table has none.
const HookTableRow* FindHookHandlers(uint32_t id);

// Runs a hook and returns the result of its last handler, or a zero result when nothing ran. Each handler gets its own
// copy of an argument that is taken by value.
template <typename Result, typename... Arguments>
Result CallHook(Hook<Result(Arguments...)> hook, std::type_identity_t<Result (*)(Arguments...)> byDefault = nullptr,
                std::type_identity_t<Arguments>... arguments) {
  const HookTableRow* row = FindHookHandlers(hook.id);
  if (!row) return byDefault ? byDefault(arguments...) : Result();
  if (row->Count() == 0) return Result();

  const size_t last = row->Count() - 1;
  for (size_t position = 0; position < last; ++position) row->Handler(hook, position)(arguments...);
  return row->Handler(hook, last)(arguments...);
}

// Runs every handler of kHookCheckBootPassword, and tells whether any of them had a password entered.
bool RunBootPasswordHook(bool (*byDefault)());

// Empties the hook table, as at power-on.
void ResetHooksState();

}  // namespace orvo
