/*
 * Carries a request from OsIndications to the rest of the firmware as a boot mode.
 * TakeRequestedBootMode consumes the request and returns the mode; PresentBootMode takes that mode
 * later, once disks are connected, because it looks for a capsule on their file systems. The mode
 * and the capsule's address then travel in an enlarged copy of the hand-off block list, installed
 * as a configuration table.
 */
#include "board/boot_manager/boot_modes.h"

#include "base/debug.h"
#include "base/hob.h"
#include "base/nvram.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "uefi/file_system.h"

namespace orvo {
namespace {

constexpr uint64_t kBootToFirmwareUi = 0x01;
constexpr uint64_t kFileCapsuleDelivery = 0x04;
constexpr uint64_t kStartPlatformRecovery = 0x40;

constexpr size_t kMaxCapsuleSize = 64 * kMiB;

// A directory read puts the file's name right behind the fixed part, so name must directly follow
// info. A name that does not fit makes the read fail, which ends the search in that folder.
struct FileEntry {
  EFI_FILE_INFO info;
  char16_t name[256];
};

// Reads the file and deletes it, so that it is tried once.
Buffer TakeFile(EFI_FILE_PROTOCOL& folder, const FileEntry& entry) {
  EFI_FILE_PROTOCOL* file = nullptr;
  // Deleting needs a handle opened for writing. A volume that refuses this still yields its
  // contents, but the file stays there.
  const bool writable =
      !EFI_ERROR(folder.Open(&folder, &file, entry.name, EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE, 0));
  if (!writable && EFI_ERROR(folder.Open(&folder, &file, entry.name, EFI_FILE_MODE_READ, 0))) return {};
  Buffer contents = Buffer::Allocate(entry.info.FileSize);
  size_t size = contents.size();
  // A short read counts as a failure, so no partial capsule is handed on.
  if (EFI_ERROR(file->Read(file, &size, contents.data())) || size != contents.size()) contents = {};
  (writable ? file->Delete : file->Close)(file);
  return contents;
}

Buffer TakeFirstFile(EFI_FILE_PROTOCOL& folder) {
  for (;;) {
    FileEntry entry;
    size_t size = sizeof(entry);
    if (EFI_ERROR(folder.Read(&folder, &size, &entry)) || size == 0) return {};
    // The entries for the folder itself and its parent are skipped here too.
    if (entry.info.Attribute & EFI_FILE_DIRECTORY) continue;
    if (entry.info.FileSize <= kMaxCapsuleSize) return TakeFile(folder, entry);
  }
}

Buffer TakeCapsule() {
  Buffer capsule;
  for (EFI_HANDLE handle : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    auto* disk = ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(handle);
    EFI_FILE_PROTOCOL* root = nullptr;
    EFI_FILE_PROTOCOL* folder = nullptr;
    // Once a capsule is found, the remaining disks are not opened and their files stay for another
    // request.
    if (capsule || EFI_ERROR(disk->OpenVolume(disk, &root))) continue;
    if (!EFI_ERROR(root->Open(root, &folder, u"\\EFI\\UpdateCapsule", EFI_FILE_MODE_READ, 0))) {
      capsule = TakeFirstFile(*folder);
      folder->Close(folder);
    }
    root->Close(root);
  }
  return capsule;
}

}  // namespace

EFI_BOOT_MODE TakeRequestedBootMode() {
  constexpr uint64_t kRequests = kFileCapsuleDelivery | kStartPlatformRecovery;
  const uint64_t asked = ReadVariableAs<uint64_t>(u"OsIndications", EFI_GLOBAL_VARIABLE).value_or(0);
  if (!(asked & kRequests)) return BOOT_WITH_FULL_CONFIGURATION;
  // Bits outside kRequests survive. If both requests are set, 0x44 becomes 0x01 and recovery wins;
  // no capsule is taken then.
  WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, kStored, AsBytes((asked & ~kRequests) | kBootToFirmwareUi));
  return asked & kStartPlatformRecovery ? BOOT_IN_RECOVERY_MODE : BOOT_ON_FLASH_UPDATE;
}

void PresentBootMode(EFI_BOOT_MODE mode) {
  // Written before the early return, since the operating system needs it after a normal start too.
  WriteVariable(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, kThisBootAndOs,
                AsBytes(kBootToFirmwareUi | kFileCapsuleDelivery | kStartPlatformRecovery));
  if (mode == BOOT_WITH_FULL_CONFIGURATION) return;
  DebugPrint("boot manager: boot mode %d\n", mode);

  // The platform's list has no room left, so a longer copy takes its place.
  ByteWriter list;
  for (const ByteSpan block : FindHobs()) list.Append(block);
  if (Buffer capsule = mode == BOOT_ON_FLASH_UPDATE ? TakeCapsule() : Buffer()) {
    const size_t size = capsule.size();
    // Release gives up ownership, so the capsule's memory outlives this function and the address
    // in the block stays valid.
    list.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE)},
                                    reinterpret_cast<uintptr_t>(capsule.Release()),
                                    size});
  }
  // Taken before the end marker is written: it is the marker's offset, from which EfiEndOfHobList
  // is computed in the copy.
  const size_t end = list.Size();
  list.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(EFI_HOB_GENERIC_HEADER)});

  auto* copy = static_cast<EFI_HOB_HANDOFF_INFO_TABLE*>(AllocateCopyPool(list.View()));
  if (!copy) return;
  copy->BootMode = mode;
  copy->EfiEndOfHobList = reinterpret_cast<uintptr_t>(copy) + end;
  gBS->InstallConfigurationTable(&HOB_LIST_GUID, copy);
}

}  // namespace orvo
