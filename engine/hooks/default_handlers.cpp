// The default handlers of the driver-entry and controls-loaded hooks.
#include "engine/hooks/default_handlers.h"

#include <algorithm>
#include <span>

#include "base/nvram.h"
#include "engine/boot/boot_flow.h"
#include "engine/forms/formsets.h"
#include "engine/setup_data/setup_data.h"

namespace orvo {
namespace {

constexpr uint64_t kBootToFirmwareUi = 1;

struct FormName {
  EFI_GUID formSet;
  uint16_t formId;
};

constexpr EFI_GUID kHiddenFormSet = "941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid;

constexpr FormName kRootPageForms[] = {
    {kMainFormSetGuid, 10003}, {kMainFormSetGuid, 10004}, {kMainFormSetGuid, 10009}, {kMainFormSetGuid, 10010},
    {kMainFormSetGuid, 10013}, {kMainFormSetGuid, 10015}, {kMainFormSetGuid, 10017}, {kMainFormSetGuid, 10018},
};
constexpr FormName kNotATabForms[] = {{kMainFormSetGuid, 10001}, {kMainFormSetGuid, 10019}, {kHiddenFormSet, 0}};

bool IsListed(const SetupPage& page, std::span<const FormName> forms) {
  return std::any_of(forms.begin(), forms.end(), [&](const FormName& form) {
    return form.formId == page.formId && form.formSet == FormSetOf(page).guid;
  });
}

}  // namespace

void HandleOsIndications() {
  if (EFI_ERROR(
          WriteVariable(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, kThisBootAndOs, AsBytes(kBootToFirmwareUi)))) {
    return;
  }

  uint32_t attributes = 0;
  std::optional<Bytes> indications = ReadVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, &attributes);
  if (!indications || indications->empty()) {
    WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, kStored, AsBytes(uint64_t{0}));
  } else if (indications->front() & kBootToFirmwareUi) {
    WriteBootFlow(BootFlowId::BootToSetup);
    indications->front() &= ~kBootToFirmwareUi;
    WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, attributes, *indications);
  }
}

void SetupControlsLoadedDefault() {
  for (const auto& page : CurrentSetupData().pages) {
    if (IsListed(*page, kRootPageForms)) page->parentPage = kRootPage;
    if (IsListed(*page, kNotATabForms)) {
      page->notATab = true;
      page->dynamic = false;
    }
  }
}

}  // namespace orvo
