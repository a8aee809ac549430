// The engine's side of OemSetupProtocol.
#pragma once

#include "uefi/board/oem_setup.h"

namespace orvo {

// The part of the protocol that the graphical setup carries out. The driver's entry wires it.
struct OemSetupPages {
  using ShowStringInputBox = EFI_STATUS(EFI_HII_HANDLE handle, uint16_t title, uint16_t prompt, char16_t* buffer,
                                        size_t maximumLength);

  uint32_t (*getEditBoxKeyState)() = []() -> uint32_t { return 0; };
  ShowStringInputBox* showStringInputBox = [](EFI_HII_HANDLE, uint16_t, uint16_t, char16_t*, size_t) -> EFI_STATUS {
    return EFI_UNSUPPORTED;
  };
  EFI_STATUS (*launchProfilePage)(ProfileCallback) = [](ProfileCallback) -> EFI_STATUS { return EFI_UNSUPPORTED; };
};

inline constinit OemSetupPages gOemSetupPages;

void InstallOemSetupProtocol();

// Forgets the tables handed to board code, as at power-on.
void ResetOemSetupState();

}  // namespace orvo
