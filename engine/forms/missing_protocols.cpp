#include "engine/forms/missing_protocols.h"

#include "base/state_reset.h"
#include "runtime/image.h"

namespace orvo {
namespace {

MissingProtocolWatch* gInnermostWatch = nullptr;

void RenewBootServicesCrc() {
  uint32_t crc = 0;
  gBS->Hdr.CRC32 = 0;
  gBS->CalculateCrc32(gBS, gBS->Hdr.HeaderSize, &crc);
  gBS->Hdr.CRC32 = crc;
}

}  // namespace

// A watch lives on the stack of one call; a program that ended inside one leaves nothing that the next may use.
namespace {

void ResetMissingProtocolsState() { gInnermostWatch = nullptr; }

}  // namespace

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetMissingProtocolsState,
                             [] { return gInnermostWatch == nullptr; }};

// Only the outermost watch takes the slot over; each holds the firmware's own function.
MissingProtocolWatch::MissingProtocolWatch(const EFI_GUID& guid)
    : guid_(guid), outer_(gInnermostWatch), original_(outer_ ? outer_->original_ : gBS->LocateProtocol) {
  gInnermostWatch = this;
  if (outer_) return;
  gBS->LocateProtocol = Locate;
  RenewBootServicesCrc();
}

MissingProtocolWatch::~MissingProtocolWatch() {
  gInnermostWatch = outer_;
  if (outer_) return;
  gBS->LocateProtocol = original_;
  RenewBootServicesCrc();
}

EFI_STATUS EFIAPI MissingProtocolWatch::Locate(const EFI_GUID* guid, void* registration, void** interface) {
  MissingProtocolWatch* watch = gInnermostWatch;
  const EFI_STATUS status = watch->original_(guid, registration, interface);
  for (; watch; watch = watch->outer_) {
    if (guid && *guid == watch->guid_ && EFI_ERROR(status)) watch->missed_ = true;
  }
  return status;
}

}  // namespace orvo
