#include "engine/board/post_handlers.h"

#include <utility>

#include "base/event.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/passwords/passwords.h"
#include "uefi/board/board_services.h"
#include "uefi/text_input.h"

namespace orvo {
namespace {

constexpr char16_t kCheckUserPasswordName[] = u"CheckUserPSW";
constexpr EFI_GUID kCheckUserPasswordGuid = "EF08280A-BC68-491B-AB3B-592562DAE583"_guid;

struct PostHandlerState {
  const PasswordGateProtocol* passwordGate = nullptr;
  Event onKeyboard;
  bool operator==(const PostHandlerState&) const = default;
} gState;

}  // namespace

void HandleBoardResetRequest() {
  auto* request = Locate<ResetRequestProtocol>();
  if (!request || !std::exchange(request->requested, 0)) return;
  gRT->ResetSystem(static_cast<EFI_RESET_TYPE>(request->resetType), EFI_SUCCESS, 0, nullptr);
}

void SignalConsoleReadyGroup() {
  if (gST->ConIn) {
    gState.onKeyboard.Close();
    SignalEventGroup(kConsoleReadyGroup);
  } else if (!gState.onKeyboard) {
    gState.onKeyboard = Event::OnProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, TPL_CALLBACK,
                                          [](EFI_EVENT, void*) EFIAPI { SignalConsoleReadyGroup(); });
  }
}

void NotifyBoardOnPoll() {
  if (auto* board = Locate<HotKeyPollProtocol>()) board->OnPoll(board, 0);
}

void LocatePasswordGate() { gState.passwordGate = Locate<PasswordGateProtocol>(); }

bool ConditionalBootPassword() {
  const PasswordGateProtocol* gate = gState.passwordGate;
  const bool forced = ReadVariableAs<uint8_t>(kCheckUserPasswordName, kCheckUserPasswordGuid).value_or(0);
  const bool skipped = gate && gate->skipCheck && gate->alwaysCheck != 1 && !forced;
  return !skipped && CheckBootPassword();
}

void ResetPostHandlersState() { gState = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetPostHandlersState,
                             [] { return AreDefault(gState); }};

}  // namespace orvo
