// The board's boot manager (PI 1.8, volume 2, section 12.2). It brings the devices up and hands over to the setup
// driver's boot flow, which decides what is started.
#include "base/debug.h"
#include "base/protocols.h"
#include "board/boot_manager/boot_modes.h"
#include "board/boot_manager/boot_options.h"
#include "board/boot_manager/devices.h"
#include "board/boot_manager/firmware_identity.h"
#include "board/boot_manager/languages.h"
#include "board/boot_manager/volume_applications.h"
#include "board/common/devices_connected.h"
#include "uefi/board/setup_engine.h"
#include "uefi/dxe_services.h"

namespace orvo {
namespace {

EFI_BOOT_MODE bootMode = BOOT_WITH_FULL_CONFIGURATION;

// Starts the drivers that wait for devices. The console driver is the last of them, and with it POST appears.
void AnnounceDevices() {
  EFI_HANDLE handle = nullptr;
  Install(handle, kDevicesConnectedGuid, nullptr);
  DebugPrint("boot manager: devices connected\n");
  static_cast<const EFI_DXE_SERVICES*>(FindConfigurationTable(EFI_DXE_SERVICES::kGuid))->Dispatch();
  ConnectNetworkCards();
}

[[noreturn]] void Idle() {
  constexpr size_t kOneSecond = 1'000'000;
  for (;;) gBS->Stall(kOneSecond);
}

void EFIAPI Enter(EFI_BDS_ARCH_PROTOCOL*) {
  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  PublishFirmwareIdentity();
  ConnectDevices();
  AnnounceDevices();
  PresentBootMode(bootMode);
  UpdateBootOptions();  // After POST, at which locked drives may have been opened.
  RunVolumeApplications();

  auto* engine = Locate<SetupEngineProtocol>();
  if (!engine) {
    DebugPrint("boot manager: there is no setup driver\n");
    Idle();
  }
  for (;;) {
    DebugPrint("boot manager: starting the boot flow\n");
    engine->RunBootFlow();
  }
}

EFI_BDS_ARCH_PROTOCOL bootManager{Enter};

}  // namespace

EFI_STATUS ImageMain() {
  PublishLanguages();
  bootMode = TakeRequestedBootMode();
  return InstallOnNewHandle(bootManager);
}

}  // namespace orvo
