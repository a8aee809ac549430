// Registers the strings, loads the setup data, builds the variable cache and installs the engine's protocols.
#include "engine/startup/driver_entry.h"

#include <utility>

#include "base/protocols.h"
#include "engine/engine.h"
#include "engine/forms/form_browser.h"
#include "engine/front_end.h"
#include "engine/hooks/default_handlers.h"
#include "engine/hooks/hooks.h"
#include "engine/setup_data/setup_data.h"
#include "engine/startup/console_watch.h"
#include "engine/startup/hii_protocols.h"
#include "engine/variables/cache.h"
#include "uefi/board/boot_logo.h"

namespace orvo {
namespace {

EFI_STATUS EFIAPI RefreshBootLogoTable() {
  gFrontEnd.text.reinstallBgrtTable();
  return EFI_SUCCESS;
}

BootLogoProtocol gBootLogo = {RefreshBootLogoTable};

// The image loader has put the package list of the image's resource section on the image handle. Without it every text
// is empty, but the machine still boots.
void RegisterOwnStrings() {
  const auto* packages = ProtocolOn<EFI_HII_PACKAGE_LIST_HEADER>(gImageHandle);
  if (!packages || EFI_ERROR(gHii.database->NewPackageList(gHii.database, packages, nullptr, &gEngine.hiiHandle))) {
    gEngine.hiiHandle = nullptr;
  }
}

void UnregisterOwnStrings() {
  if (gEngine.hiiHandle) gHii.database->RemovePackageList(gHii.database, std::exchange(gEngine.hiiHandle, nullptr));
}

// Everything that can fail. It comes before anything is installed, since an image whose entry fails is unloaded.
EFI_STATUS Prepare() {
  gFrontEnd.text.allocateTextScreens();
  if (const EFI_STATUS status = LoadSetupData(gImageHandle); EFI_ERROR(status)) return ShutdownSetupEngine(status);
  if (const EFI_STATUS status = BuildVariableCache(); EFI_ERROR(status)) return status;
  return RegisterStartupNotifications();
}

void InstallEngineProtocols() {
  if (EFI_ERROR(Install(gEngine.handle, gEngine.protocol))) return;
  RemoveForeignFormBrowser();
  Install(gEngine.handle, gFormBrowser);
  Install(gEngine.handle, gBootLogo);
}

}  // namespace

EFI_STATUS SetupDriverEntry() {
  if (const EFI_STATUS status = LocateHiiProtocols(); EFI_ERROR(status)) return status;
  RegisterOwnStrings();
  if (const EFI_STATUS status = Prepare(); EFI_ERROR(status)) {
    UnregisterOwnStrings();
    return status;
  }

  CallHook(kHookDriverEntry, HandleOsIndications);
  gEngine.state = EngineState::DriverEntry;
  InstallEngineProtocols();
  SignalStartupNotifications();
  return EFI_SUCCESS;
}

}  // namespace orvo
