// Gives each SATA disk of the board a simulated security feature set.
#include "base/device_path.h"
#include "base/protocols.h"
#include "board/drive_security/secure_drive.h"
#include "uefi/disk_info.h"

namespace orvo {
namespace {

// IDENTIFY DEVICE words 27 to 46, which hold two characters each, the first in the high byte.
std::optional<Ascii> ReadModel(EFI_DISK_INFO_PROTOCOL& info) {
  constexpr size_t kFirstModelWord = 27;
  constexpr size_t kModelWords = 20;
  constexpr uint16_t kPacketDevice = 0x8000;
  uint16_t identify[256] = {};
  uint32_t size = sizeof(identify);
  if (EFI_ERROR(info.Identify(&info, identify, &size)) || (identify[0] & kPacketDevice)) return std::nullopt;
  ByteWriter model;
  for (const uint16_t word : std::span(identify).subspan(kFirstModelWord, kModelWords)) model.BigU16(word);
  return Ascii(AsAscii(model.View()));
}

void AddDrive(EFI_HANDLE disk) {
  auto* info = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(disk);
  const std::optional<DevicePath> path = DevicePath::OfHandle(disk);
  uint32_t port = 0;
  uint32_t device = 0;
  if (!path || !path->Contains(MESSAGING_DEVICE_PATH, MSG_SATA_DP)) return;
  const std::optional<Ascii> model = ReadModel(*info);
  if (!model || EFI_ERROR(info->WhichIde(info, &port, &device))) return;
  Install<HddSecurityProtocol>(disk, *new SecureDrive(disk, port, *model));
}

}  // namespace

EFI_STATUS ImageMain() {
  for (EFI_HANDLE disk : HandlesWith<EFI_DISK_INFO_PROTOCOL>()) AddDrive(disk);
  return Install(gImageHandle, kHddSecurityReadyMarker, nullptr);
}

}  // namespace orvo
