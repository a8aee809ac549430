// Notes which protocols a driver looked for and did not find while it answered a callback, so that setup can name what
// it lacks instead of passing over a refusal in silence.
#pragma once

#include "uefi/types.h"

namespace orvo {

// UEFI 2.10, section 35.7: drivers show their messages through it, and some refuse to work without it.
inline constexpr EFI_GUID kHiiPopupProtocolGuid = "4311EDC0-6054-46D4-9E40-893EA952FCCC"_guid;

// While it lives, LocateProtocol of the boot services is watched for `guid`. Watches nest.
class MissingProtocolWatch {
 public:
  explicit MissingProtocolWatch(const EFI_GUID& guid);
  ~MissingProtocolWatch();
  MissingProtocolWatch(const MissingProtocolWatch&) = delete;
  MissingProtocolWatch& operator=(const MissingProtocolWatch&) = delete;

  // Whether someone asked for the protocol and was told that there is none.
  bool Missed() const { return missed_; }

 private:
  static EFI_STATUS EFIAPI Locate(const EFI_GUID* guid, void* registration, void** interface);

  EFI_GUID guid_;
  bool missed_ = false;
  MissingProtocolWatch* outer_;
  EFI_STATUS(EFIAPI* original_)(const EFI_GUID*, void*, void**);
};

}  // namespace orvo
