/*
 * Puts an NVMe controller and its disks into the in-memory firmware. The constructor installs one
 * handle for the controller, with the pass-through protocol that answers Identify, and one for the
 * first namespace, with Block I/O. Further namespaces become siblings of the first. They share one
 * Block I/O instance and one media record, so every disk of a drive has the same size, and the
 * drive must outlive the use of its handles.
 */
#include "tests/host/support/nvme_drive.h"

#include <cstring>

#include "base/protocols.h"
#include "tests/fake/firmware.h"

namespace orvo::test {
namespace {

constexpr size_t kSerialOffset = 4;
constexpr size_t kSerialSize = 20;
constexpr size_t kModelOffset = 24;
constexpr size_t kModelSize = 40;
constexpr uint32_t kIdentifySize = 4096;

// Longer text is cut to the field and shorter text leaves blanks behind it; no terminator is
// written either way.
void PutPadded(uint8_t* data, size_t size, AsciiView text) {
  std::memset(data, ' ', size);
  std::memcpy(data, text.data(), std::min(size, text.size()));
}

EFI_STATUS EFIAPI AnswerIdentify(EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL* self, uint32_t,
                                 EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET* packet, void*) {
  const auto& drive = *static_cast<NvmeDrive*>(self);
  const bool identifyController = packet->NvmeCmd->Cdw0 == 0x06 && (packet->NvmeCmd->Flags & CDW10_VALID) &&
                                  packet->NvmeCmd->Cdw10 == 1 && packet->QueueType == NVME_ADMIN_QUEUE;
  // With an IoAlign of 64, a buffer at 0x1020 is refused and one at 0x1040 is taken, so a caller
  // that ignores the mode's alignment gets an error.
  const bool aligned = reinterpret_cast<uintptr_t>(packet->TransferBuffer) % drive.mode.IoAlign == 0;
  if (!identifyController || !aligned || packet->TransferLength < kIdentifySize) return EFI_INVALID_PARAMETER;
  auto* data = static_cast<uint8_t*>(packet->TransferBuffer);
  std::memset(data, 0, kIdentifySize);
  PutPadded(data + kSerialOffset, kSerialSize, "ORVO-NV-0001");
  PutPadded(data + kModelOffset, kModelSize, drive.model);
  return EFI_SUCCESS;
}

DevicePath Namespace(uint32_t id) {
  return DevicePath().Append(MESSAGING_DEVICE_PATH, MSG_NVME_NAMESPACE_DP, ByteWriter().U32(id).U64(0).Finish());
}

DevicePath Controller(uint8_t pciDevice) {
  return DevicePath().Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, Bytes{0, pciDevice});
}

}  // namespace

// A size of 1 MiB gives 2048 blocks and a LastBlock of 2047. `bytes` must be at least 512, or the
// subtraction wraps. `path` is declared ahead of `disk`, which is made from it.
NvmeDrive::NvmeDrive(uint8_t pciDevice, Ascii model, uint64_t bytes)
    : EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL{.Mode = &mode, .PassThru = AnswerIdentify},
      model(std::move(model)),
      path(Controller(pciDevice).Append(Namespace(1))),
      disk(fake::InstallDevicePath(path)),
      media{.MediaPresent = true, .BlockSize = 512, .LastBlock = bytes / 512 - 1} {
  fake::InstallDevicePath(Controller(pciDevice),
                          fake::NewHandle(EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL::kGuid,
                                          static_cast<EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL*>(this)));
  Install(disk, blocks);
}

EFI_HANDLE NvmeDrive::AddNamespace(uint32_t id) {
  // Parent drops the first namespace's node, which leaves the controller's path to append to.
  EFI_HANDLE added = fake::InstallDevicePath(path.Parent().Append(Namespace(id)));
  Install(added, blocks);
  return added;
}

}  // namespace orvo::test
