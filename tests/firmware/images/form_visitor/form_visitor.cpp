// Stands for another driver's application that shows a formset through the form browser protocol of UEFI 2.10:
// started as a boot option, it finds the formset whose title its load options name, calls SendForm on it, and returns,
// so that the boot goes on.
#include "base/debug.h"
#include "base/protocols.h"
#include "base/strings.h"
#include "engine/forms/ifr.h"
#include "engine/forms/parser/forms_package.h"
#include "engine/startup/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "uefi/form_browser.h"
#include "uefi/loaded_image.h"

namespace orvo {
namespace {

struct FoundFormSet {
  EFI_HII_HANDLE handle;
  EFI_GUID guid;
};

std::optional<FoundFormSet> FindFormSet(const String& title) {
  std::vector<EFI_HII_HANDLE> handles;
  ListFormSetHandles(handles);
  for (EFI_HII_HANDLE handle : handles) {
    const FormsPackage package = ExportFormsPackage(handle);
    if (!package) continue;
    const auto formSet = ifr::Read<EFI_IFR_FORM_SET>(ifr::FormSetOf(*package));
    if (GetHiiString(handle, formSet.FormSetTitle) == title) return FoundFormSet{handle, formSet.Guid};
  }
  return std::nullopt;
}

}  // namespace

EFI_STATUS ImageMain() {
  LocateHiiProtocols();
  const auto* image = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  const String title = ToUtf16(AsAscii(BytesAt(image->LoadOptions, image->LoadOptionsSize)));
  auto* browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  std::optional<FoundFormSet> formSet = FindFormSet(title);
  if (!browser || !formSet) {
    DebugPrint("form visitor: no \"%s\"\n", title);
    return EFI_NOT_FOUND;
  }
  DebugPrint("form visitor: showing \"%s\"\n", title);
  const EFI_STATUS status = browser->SendForm(browser, &formSet->handle, 1, &formSet->guid, 0, nullptr, nullptr);
  DebugPrint("form visitor: SendForm %r\n", status);
  return EFI_SUCCESS;
}

}  // namespace orvo
