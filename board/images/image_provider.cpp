#include "board/images/image_provider.h"

#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "uefi/board/image_provider.h"

namespace orvo {
namespace {

struct IndexEntry {
  uint32_t id;
  uint32_t offset;
  uint32_t size;
};

// The board has one package, so one is open at a time.
struct {
  EFI_GUID guid;
  Buffer contents;
} current;

EFI_STATUS EFIAPI OpenPackage(const EFI_GUID* package) {
  if (!current.contents || current.guid != *package) {
    Buffer contents = ReadFirmwareSection(*package);
    if (!contents) return EFI_NOT_FOUND;
    current.guid = *package;
    current.contents = std::move(contents);
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ClosePackage(const EFI_GUID* package) {
  if (current.guid == *package) current.contents = {};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetImage(const EFI_GUID* package, uint16_t id, const void** data, size_t* size) {
  if (const EFI_STATUS status = OpenPackage(package); EFI_ERROR(status)) return status;
  ByteReader index(current.contents);
  for (uint32_t left = index.U32(); left > 0 && index.Ok(); --left) {
    const auto entry = index.Read<IndexEntry>();
    if (entry.id != id || !Fits(entry.offset, entry.size, current.contents.size())) continue;
    *data = current.contents.data() + entry.offset;
    *size = entry.size;
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetFrame(const EFI_GUID* package, uint16_t id, size_t frameCount, size_t frame, const void** data,
                           size_t* size) {
  return frame < frameCount ? GetImage(package, id, data, size) : EFI_NOT_FOUND;
}

}  // namespace

EFI_STATUS InstallImageProvider() {
  static ImageProviderProtocol protocol{{}, OpenPackage, GetImage, ClosePackage, GetFrame};
  return InstallOnNewHandle(protocol);
}

void ResetImageProviderState() { current = {}; }

const StateReset kStateReset{StateLayer::Board, StateLife::Boot, ResetImageProviderState,
                             [] { return AreDefault(current.guid, current.contents); }};

}  // namespace orvo
