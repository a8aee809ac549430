// The engine as the platform's form browser: EFI_FORM_BROWSER2_PROTOCOL (UEFI 2.10, section 35.6).
#pragma once

#include <optional>
#include <vector>

#include "uefi/form_browser.h"

namespace orvo {

// The interface that start-up installs.
extern EFI_FORM_BROWSER2_PROTOCOL gFormBrowser;

void RemoveForeignFormBrowser();

struct SendFormRequest {
  std::vector<EFI_HII_HANDLE> handles;
  std::optional<EFI_GUID> formSetGuid;
};
// Null unless the visit is a SendForm call.
const SendFormRequest* CurrentSendForm();

// Forgets the SendForm call being served, as at power-on.
void ResetFormBrowserState();

}  // namespace orvo
