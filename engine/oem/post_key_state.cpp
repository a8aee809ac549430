#include "engine/oem/post_key_state.h"

#include "base/protocols.h"
#include "engine/boot/boot_screen.h"
#include "engine/hooks/hooks.h"
#include "engine/input/post_requests.h"
#include "engine/security/drive_security.h"
#include "uefi/board/post_key_state.h"

namespace orvo {
namespace {

EFI_STATUS EFIAPI GetPostKeyState(uint8_t* setupRequested, uint32_t* requestedFlow) {
  CallHook(kHookPollHotKeys);
  if (setupRequested) *setupRequested = gPostRequests.setupRequested;
  if (requestedFlow) *requestedFlow = static_cast<uint32_t>(gPostRequests.requestedFlow);
  return gPostRequests.Any() ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS EFIAPI StopPostHotKeyPolling() {
  gBootScreen.stopHotKeyTimer();
  return EFI_SUCCESS;
}

void EFIAPI Freeze() { FreezeDrives(); }

PostKeyStateProtocol gProtocol{GetPostKeyState, StopPostHotKeyPolling, Freeze};

}  // namespace

void InstallPostKeyStateProtocol() { InstallOnNewHandle(gProtocol); }

}  // namespace orvo
