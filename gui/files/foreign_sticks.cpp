#include "gui/files/foreign_sticks.h"

#include <algorithm>

#include "base/pool.h"
#include "base/protocols.h"
#include "gui/files/volume_table.h"
#include "uefi/block_io.h"
#include "uefi/file_system.h"

namespace orvo {
namespace {

constexpr size_t kNameOffset = 3;
constexpr AsciiView kExFatName = "EXFAT   ";
constexpr AsciiView kNtfsName = "NTFS    ";

bool HasName(ByteSpan sector, AsciiView name) {
  if (sector.size() < kNameOffset + name.size()) return false;
  return std::equal(name.begin(), name.end(), sector.begin() + kNameOffset,
                    [](char expected, uint8_t actual) { return static_cast<uint8_t>(expected) == actual; });
}

}  // namespace

std::optional<ForeignFileSystem> RecogniseBootSector(ByteSpan sector) {
  if (HasName(sector, kExFatName)) return ForeignFileSystem::ExFat;
  if (HasName(sector, kNtfsName)) return ForeignFileSystem::Ntfs;
  return std::nullopt;
}

const char16_t* FileSystemName(ForeignFileSystem system) {
  return system == ForeignFileSystem::ExFat ? u"exFAT" : u"NTFS";
}

std::vector<EFI_HANDLE> UsbDrivesWithoutVolume() {
  std::vector<EFI_HANDLE> drives;
  for (EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    const auto* blocks = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(handle);
    if (!blocks || !blocks->Media->MediaPresent || !IsUsbDrive(handle)) continue;
    if (!ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(handle)) drives.push_back(handle);
  }
  return drives;
}

std::optional<ForeignFileSystem> ProbeFileSystem(EFI_HANDLE drive) {
  auto* blocks = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(drive);
  if (!blocks || !blocks->Media->MediaPresent || !blocks->Media->BlockSize) return std::nullopt;
  Buffer sector = Buffer::Allocate(blocks->Media->BlockSize);
  if (!sector || EFI_ERROR(blocks->ReadBlocks(blocks, blocks->Media->MediaId, 0, sector.size(), sector.data()))) {
    return std::nullopt;
  }
  return RecogniseBootSector(sector.Span());
}

std::optional<ForeignFileSystem> FindForeignStick() {
  for (EFI_HANDLE drive : UsbDrivesWithoutVolume()) {
    if (const std::optional<ForeignFileSystem> system = ProbeFileSystem(drive)) return system;
  }
  return std::nullopt;
}

}  // namespace orvo
