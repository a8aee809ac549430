// The engine as the platform's form browser: EFI_FORM_BROWSER2_PROTOCOL (UEFI 2.10, section 35.6).
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"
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

// Replaces the browser's copy of a varstore, as a driver does in its callback. Needs a CallbackContext.
EFI_STATUS SetBrowserData(ByteSpan data, const EFI_GUID& guid, const char16_t* name);

}  // namespace orvo
