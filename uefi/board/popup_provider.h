// The pop-up provider protocol: a board may install it to draw the POST boxes and the password prompt itself.
#pragma once

#include "uefi/board/post_services.h"
#include "uefi/system_table.h"

// The pieces of engine state that the provider is told about. It receives their addresses, which stay valid, so it
// always sees the current values.
enum class SharedEngineItem : uint32_t {
  HiiHandle = 0,          // first: EFI_HII_HANDLE*
  Languages = 3,          // first: SharedLanguage**, second: size_t* (their count)
  GraphicsOutput = 4,     // first: EFI_GRAPHICS_OUTPUT_PROTOCOL**
  State = 5,              // second: uint32_t*
  QuietBoot = 6,          // second: bool*
  Reserved = 7,           // second: uint32_t*, always zero
  BootSeparator = 8,      // second: uint16_t*
  DriverSeparator = 9,    // second: uint16_t*
  BootLogoTable = 12,     // second: the address of the pointer to the BGRT
  BootLogoTableKey = 13,  // second: size_t*
};

struct SharedLanguage {
  const char* code;
  const char16_t* wideCode;
  const char16_t* name;
  uint16_t token;
};

enum class PasswordCheckKind : uint32_t { Boot = 0, Setup = 1 };

struct PopupProviderProtocol {
  static constexpr EFI_GUID kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  PostMessageBoxFunction* PostMessageBox;
  InitPostProgressBarFunction* InitPostProgressBar;
  StepPostProgressBarFunction* StepPostProgressBar;
  GetBootFlowStateFunction* GetBootFlowState;
  ShowInfoBoxFunction* ShowInfoBox;
  ShowPostMenuFunction* ShowPostMenu;
  ShowMessageBoxExFunction* ShowMessageBoxEx;
  ShowProgressBoxFunction* ShowProgressBox;
  ShowTextEntryPopupFunction* ShowTextEntryPopup;
  EFI_STATUS(EFIAPI* ReadPassword)
  (char16_t* text, size_t maximumLength, size_t column, size_t row, size_t timeout);
  void(EFIAPI* DrawPasswordBox)(uint16_t titleToken, size_t width, size_t* column, size_t* row);
  void(EFIAPI* ShowPasswordError)(size_t width, uint16_t token, size_t column, size_t row, bool wait);
  EFI_STATUS(EFIAPI* Attach)(EFI_HANDLE image, EFI_SYSTEM_TABLE* systemTable);
  void* reserved;
  EFI_STATUS(EFIAPI* ShareEngineItem)
  (SharedEngineItem item, bool set, void* first, void* second);
  // The whole check. Returns the access level reached, 0 when every try failed.
  uint32_t(EFIAPI* CheckPassword)(PasswordCheckKind kind, size_t* tries, size_t timeout);
};
static_assert(offsetof(PopupProviderProtocol, CheckPassword) == 15 * sizeof(void*));
