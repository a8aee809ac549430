// The setup engine protocol: how the platform's boot manager starts the boot flow, and how other drivers reach the POST
// screen and its boxes.
#pragma once

#include "uefi/board/post_services.h"

// The graphical setup replaces some of the functions while it runs, so always call through the installed table.
struct SetupEngineProtocol {
  static constexpr EFI_GUID kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  // Waits for the hot keys, runs setup when asked to and starts a boot option. Normally does not return.
  EFI_STATUS(EFIAPI* RunBootFlow)();
  PostMessageFunction* PostMessage;
  PostMessageExFunction* PostMessageEx;
  DrawPostStringFunction* DrawPostString;
  PostMessageBoxFunction* PostMessageBox;
  SwitchToPostScreenFunction* SwitchToPostScreen;
  SetPostCursorFunction* SetPostCursor;
  GetPostCursorFunction* GetPostCursor;
  InitPostProgressBarFunction* InitPostProgressBar;
  StepPostProgressBarFunction* StepPostProgressBar;
  GetBootFlowStateFunction* GetBootFlowState;
  ShowInfoBoxFunction* ShowInfoBox;
  SetPostAttributeFunction* SetPostAttribute;
  ShowPostMenuFunction* ShowPostMenu;
  ShowMessageBoxExFunction* ShowMessageBoxEx;
  ShowProgressBoxFunction* ShowProgressBox;
  GetPostAttributeFunction* GetPostAttribute;
  ShowTextEntryPopupFunction* ShowTextEntryPopup;

  // The size of the character screen.
  uint64_t rows = 31;
  uint64_t columns = 100;
};
static_assert(offsetof(SetupEngineProtocol, rows) == 18 * sizeof(void*));
