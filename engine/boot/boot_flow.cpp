#include "engine/boot/boot_flow.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "base/event.h"
#include "base/hardware.h"
#include "base/nvram.h"
#include "base/state_reset.h"
#include "engine/boot/board_status.h"
#include "engine/boot/boot_screen.h"
#include "engine/boot/flow_table.h"
#include "engine/boot/launch.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/legacy_groups.h"
#include "engine/boot/order_editing.h"
#include "engine/defaults/default_sets.h"
#include "engine/forms/setup_entry.h"
#include "engine/hooks/hooks.h"
#include "engine/passwords/passwords.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "runtime/cpu.h"
#include "uefi/board/enter_update.h"
#include "uefi/text_input.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

constexpr char16_t kBootNextName[] = u"BootNext";

constexpr uint16_t kDefaultTimeoutSeconds = 10;
constexpr uint16_t kWaitForEver = 0xFFFF;
// The wait is counted in 16 bits of tenths of a second.
constexpr uint16_t kFirstCappedSeconds = 0x1999;
constexpr uint16_t kLongestWaitTenths = 0xFFFE;
constexpr uint64_t kMillisecondsPerTenth = 100;

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint8_t kKeyWaiting = 0x01;
constexpr uint16_t kPostCodePort = 0x80;
constexpr size_t kKeyboardSettleMicroseconds = 1'000'000;

struct FlowState {
  unsigned nesting = 0;
  Event timeout;
  std::atomic<bool> timedOut = false;
} gFlow;

void PollHotKeys() { CallHook(kHookPollHotKeys); }
void DropRequestedFlow() { gPostRequests.requestedFlow = BootFlowId::Normal; }
bool IsSingleBoot() { return gPostRequests.requestedFlow == BootFlowId::SingleBoot; }

// A single boot has no wait. When the user is already pressing a key, it gives the keyboard a second to deliver it.
void CatchKeyOfSingleBoot() {
  if (gPostRequests.setupRequested || ReadBootFlow() != BootFlowId::SingleBoot) return;
  if (!(hardware::In8(kKeyboardStatusPort) & kKeyWaiting)) return;

  const Event poll = Event::Timer(TPL_CALLBACK, [](EFI_EVENT, void*) EFIAPI { PollHotKeys(); });
  if (poll) poll.SetPeriodic(kMillisecondsPerTenth);
  hardware::Out8(kPostCodePort, hardware::In8(kKeyboardStatusPort));
  gBS->Stall(kKeyboardSettleMicroseconds);
  PollHotKeys();
}

void PrepareFlow() {
  if (ReadRecord<EnterJxUpdate>().value_or(EnterJxUpdate{}).IsRequested()) {
    gPostRequests.requestedFlow = BootFlowId::EnterJxUpdate;
  }
  CallHook(kHookBootFlowStart);
  gBootScreen.ensurePostScreen();
  if (!gVariables.cache) BuildVariableCache();
  gBootScreen.stopHotKeyTimer();
  CatchKeyOfSingleBoot();

  // Whatever the caller's level, the flow runs at the application's; this also lets pending notifications run.
  gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);

  ScanBootOptions();
  BuildLanguageList();
  gBootScreen.setSetupTitleStrings();
  gEngine.state = EngineState::BootFlow;
}

uint16_t ReadWaitTenths() {
  std::optional<uint16_t> seconds = LoadAt<uint16_t>(GetVariableCopy(VariableIndex::Timeout));
  if (!seconds) {
    seconds = kDefaultTimeoutSeconds;
    WriteVariableByIndex(VariableIndex::Timeout, AsBytes(*seconds));
  }
  if (*seconds == kWaitForEver) return kWaitForEver;
  return *seconds >= kFirstCappedSeconds ? kLongestWaitTenths : *seconds * 10;
}

// A request made during POST selects the flow, unless another driver has. False when it cancels a single boot.
bool AdoptEarlyRequest() {
  if (!gPostRequests.Any()) return true;
  const BootFlowId flow = ReadBootFlow();
  if (flow == BootFlowId::SingleBoot && (gPostRequests.setupRequested || !IsSingleBoot())) return false;
  if (flow == BootFlowId::Normal) {
    WriteBootFlow(gPostRequests.requestedFlow);
  } else {
    DropRequestedFlow();
  }
  return true;
}

void WaitForHotKeys(uint16_t tenths) {
  gFlow.timedOut = tenths == 0;
  if (tenths != 0 && tenths != kWaitForEver) {
    gFlow.timeout = Event::Timer(TPL_CALLBACK, [](EFI_EVENT, void*) EFIAPI { gFlow.timedOut = true; });
    if (!gFlow.timeout || EFI_ERROR(gFlow.timeout.SetOnce(tenths * kMillisecondsPerTenth))) gFlow.timedOut = true;
  }
  AnnounceStage(stage::kBeforeTimeout);
  while (!gFlow.timedOut && !gPostRequests.Any()) {
    PollHotKeys();
    CallHook(kHookBootWaitPoll);
  }
  AnnounceStage(stage::kAfterTimeout);
  CancelBootTimeout();
}

// EFI_UNSUPPORTED when setup was not entered.
EFI_STATUS RunSetupIfRequested() {
  if (GetAccessLevel() == AccessLevel::User) gPostRequests.setupRequested = false;
  if (!gPostRequests.setupRequested) return EFI_UNSUPPORTED;

  CompleteOptionScan();
  gBootScreen.enablePostOutput(false);
  if (gEngine.state != EngineState::BootMenu) gEngine.state = EngineState::EnteringSetup;
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
  const EFI_STATUS status = RunSetupUserInterface();
  RestoreDeletedOptions();
  gPostRequests.setupRequested = false;
  AnnounceStage(stage::kAfterSetup);
  gBootScreen.enablePostOutput(true);
  return status;
}

EFI_STATUS RunSetup() {
  gPostRequests.setupRequested = true;
  return RunSetupIfRequested();
}

[[noreturn]] void StayInSetup() {
  while (GetAccessLevel() != AccessLevel::User) RunSetup();
  gBootScreen.showFlowMessage(TokenOf(Str::BootingNotAllowed), 0);
  HaltMachine();
}

// The candidates end at the first entry of the order that is missing or inactive.
size_t CountCandidates(const OptionOrder& order) {
  const auto isActive = [](uint16_t number) { return FindBootOption(number) && FindBootOption(number)->IsActive(); };
  return std::find_if_not(order.begin(), order.end(), isActive) - order.begin();
}

bool IsWorthTrying(const BootOptionEntry* option) {
  if (!option || !option->IsActive()) return false;
  if (!option->IsLegacy()) return true;
  const std::optional<LegacyDevOrderGroup> group = GetLegacyGroup(*option);
  return group && !group->devices.empty() && !IsDisabledEntry(group->devices.front());
}

// Before the options are tried again, the user gets a chance to ask for setup. Other requests have no effect here.
bool AsksForSetup() {
  DropRequestedFlow();
  PollHotKeys();
  DropRequestedFlow();
  return gPostRequests.setupRequested;
}

void WaitWithoutOptions() {
  while (RunNoBootOptionRow()) {
    if (gST->ConOut) gST->ConOut->OutputString(gST->ConOut, GetHiiString(Str::NoOptionToBoot).c_str());
    size_t signalled = 0;
    if (gST->ConIn) gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &signalled);
    if (AsksForSetup()) return;
  }
}

// Tries the boot options. Each function returns a status only when that ends the flow, as a single boot does.
class BootAttempts {
 public:
  std::optional<EFI_STATUS> Run() {
    if (const auto next = ReadVariableAs<uint16_t>(kBootNextName, EFI_GLOBAL_VARIABLE)) {
      if (IsSingleBoot()) return EFI_NOT_STARTED;
      DeleteVariable(kBootNextName, EFI_GLOBAL_VARIABLE);
      LaunchBootOption(*next);
    }
    return TryBootOrder();
  }

 private:
  std::optional<EFI_STATUS> TryBootOrder() {
    const OptionOrder order = ReadOrder(kBootOrderName);
    const size_t candidates = CountCandidates(order);
    if (candidates == 0) {
      WaitWithoutOptions();
      return std::nullopt;
    }

    bool triedLast = false;
    do {
      for (size_t position = 0; position < candidates; ++position) {
        triedLast = IsWorthTrying(FindBootOption(order[position]));
        if (!triedLast) continue;
        const EFI_STATUS status = LaunchBootOption(order[position], std::span(order).subspan(position));
        if (std::exchange(hasReturned_, true)) continue;
        AnnounceStage(stage::kAfterFirstBootAttempt);
        if (IsSingleBoot()) return status;
      }
    } while (triedLast && RunNoBootOptionRow() && !AsksForSetup());
    return std::nullopt;
  }

  bool hasReturned_ = false;
};

void RecreateMissingPasswordVariable() {
  if (GetVariableCopy(VariableIndex::Passwords).size() >= sizeof(PasswordVariable)) return;
  ShutdownSetupEngine(RebuildSetupState());
}

EFI_STATUS BootUntilSomethingStarts() {
  for (BootAttempts attempts;; RunSetup()) {
    RecreateMissingPasswordVariable();
    gEngine.state = EngineState::StartingBootOption;
    CallHook(kHookBeforeBoot);
    if (const std::optional<EFI_STATUS> result = attempts.Run()) return *result;

    // A user cannot be given setup, so the legacy BIOS gets the last word.
    EFI_LEGACY_BIOS_PROTOCOL* bios = GetAccessLevel() == AccessLevel::User ? LocateLegacyBios() : nullptr;
    if (bios) bios->LegacyBoot(bios, nullptr, 0, nullptr);
  }
}

EFI_STATUS RunFlow() {
  PrepareFlow();
  const uint16_t waitTenths = ReadWaitTenths();
  PollHotKeys();
  if (!AdoptEarlyRequest()) return EFI_UNSUPPORTED;
  AnnounceStage(stage::kBeforeBootFlowRow);
  ConsultBoardStatus();

  const BootFlowRow row = CurrentFlowRow();
  RunBootFlowRow(row);
  if (!IsSingleBoot()) DropRequestedFlow();
  if (IsSingleBoot() && GetAccessLevel() == AccessLevel::Unchecked && GetPasswordState().userSet)
    return EFI_UNSUPPORTED;

  WaitForHotKeys(row.skipWait ? 0 : row.mayBoot ? waitTenths : kWaitForEver);
  if (!row.mayBoot) StayInSetup();
  if (gPostRequests.requestedFlow != BootFlowId::Normal) {
    WriteBootFlow(gPostRequests.requestedFlow);
    RunBootFlowRow(CurrentFlowRow());
  }
  RunSetupIfRequested();
  return BootUntilSomethingStarts();
}

void ResetBootFlow() {
  DropRequestedFlow();
  WriteBootFlow(BootFlowId::Normal);
}

}  // namespace

EFI_STATUS RunBootFlow() {
  const bool nested = ++gFlow.nesting > 1;
  const EFI_STATUS status = nested ? RunSetup() : RunFlow();
  if (!nested) ResetBootFlow();
  --gFlow.nesting;
  return status;
}

unsigned BootFlowNesting() { return gFlow.nesting; }

void CancelBootTimeout() {
  // A wait that has lost its timer, to a driver's SendForm, must not go on for ever.
  if (gFlow.timeout) gFlow.timedOut = true;
  gFlow.timeout.Close();
}

void HaltMachine() {
  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  cpu::Halt();
}

void ResetBootFlowState() {
  gFlow.nesting = 0;
  gFlow.timeout = {};
  gFlow.timedOut = false;
}

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetBootFlowState,
                             [] { return gFlow.nesting == 0 && AreDefault(gFlow.timeout) && !gFlow.timedOut; }};

}  // namespace orvo
