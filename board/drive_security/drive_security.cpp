// Gives each SATA disk of the board a simulated security feature set.
#include "base/ata_identify.h"
#include "base/device_path.h"
#include "base/protocols.h"
#include "board/drive_security/secure_drive.h"
#include "uefi/disk_info.h"

namespace orvo {
namespace {

void AddDrive(EFI_HANDLE disk) {
  auto* info = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(disk);
  const std::optional<DevicePath> path = DevicePath::OfHandle(disk);
  uint32_t port = 0;
  uint32_t device = 0;
  if (!path || !path->Contains(MESSAGING_DEVICE_PATH, MSG_SATA_DP)) return;
  const std::optional<AtaIdentifyData> identity = AtaIdentifyData::TryRead(*info);
  if (!identity || identity->IsAtapi() || EFI_ERROR(info->WhichIde(info, &port, &device))) return;
  Install<HddSecurityProtocol>(disk, *new SecureDrive(disk, port, identity->Model()));
}

}  // namespace

EFI_STATUS ImageMain() {
  for (EFI_HANDLE disk : HandlesWith<EFI_DISK_INFO_PROTOCOL>()) AddDrive(disk);
  return Install(gImageHandle, kHddSecurityReadyMarker, nullptr);
}

}  // namespace orvo
