#include "update/image/flash_driver.h"

#include "base/format.h"
#include "base/protocols.h"
#include "uefi/firmware_volume.h"
#include "update/image/authentication.h"
#include "update/image/volume_walk.h"

namespace orvo {
namespace {

void RemoveFlashProtocols() {
  for (EFI_HANDLE handle : HandlesWith<FlashProtocol>()) {
    if (auto* flash = ProtocolOn<FlashProtocol>(handle)) Uninstall(handle, *flash);
  }
}

void EFIAPI IgnoreProgress() {}

}  // namespace

EFI_STATUS LoadFlashDriver(ByteSpan image) {
  if (EFI_ERROR(AuthenticateUpdateImage(image)))
    return HoldsFirmwareVolume(image) ? EFI_SECURITY_VIOLATION : EFI_NOT_FOUND;
  VolumeWalk walk;
  const std::optional<ByteSpan> program =
      walk.FindFfsSection(SkipCapsuleHeader(image), kFlashDriverFile, EFI_SECTION_PE32);
  if (!program) return EFI_NOT_FOUND;

  RemoveFlashProtocols();
  EFI_HANDLE driver = nullptr;
  const EFI_STATUS status = gBS->LoadImage(false, gImageHandle, nullptr, program->data(), program->size(), &driver);
  if (status == EFI_SECURITY_VIOLATION) {
    gBS->UnloadImage(driver);  // Loaded, but not to be started.
    return EFI_ACCESS_DENIED;  // The platform's policy, not the board's key, refused it.
  }
  return EFI_ERROR(status) ? status : gBS->StartImage(driver, nullptr, nullptr);
}

EFI_STATUS VerifyFlashImage(ByteSpan image) {
  const auto* flash = Locate<FlashProtocol>();
  if (!flash) return EFI_NOT_FOUND;
  *flash->info->options = FlashProtocol::kOptions;
  return flash->Verify(image.data(), IgnoreProgress, FlashProtocol::kBlocksPerReport) ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

std::optional<FirmwareIdentity> ReadFirmwareIdentity() {
  const auto* flash = Locate<FlashProtocol>();
  if (!flash) return std::nullopt;
  const auto text = [](const char* field) { return Format(u"%a", field); };
  const FlashInfoRecord& info = *flash->info;
  return FirmwareIdentity{text(info.model), text(info.versionMajor) + text(info.versionMinor), text(info.date)};
}

}  // namespace orvo
