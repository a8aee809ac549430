// The ATA security feature set (ACS-3, 4.18) for a virtual disk, which has none of its own. What a real drive keeps on
// its medium is kept in a variable, as salted digests. While it is locked, the disk has no Block I/O.
#pragma once

#include <array>

#include "base/strings.h"
#include "uefi/board/hdd_security.h"

namespace orvo {

class SecureDrive : public HddSecurityProtocol {
 public:
  SecureDrive(EFI_HANDLE disk, uint32_t port, AsciiView modelName);

 private:
  using Digest = std::array<uint8_t, 32>;

  struct Passwords {
    uint64_t salt = 0;
    Digest user{};  // All zeros when there is none.
    Digest master{};
  };

  static SecureDrive& From(HddSecurityProtocol* self) { return *static_cast<SecureDrive*>(self); }

  Digest DigestOf(const char* password) const;
  bool Accepts(HddPasswordKind kind, const char* password) const;
  uint16_t Status() const;
  uint32_t Flags() const;
  EFI_STATUS Set(HddPasswordKind kind, const char* password);
  EFI_STATUS Open(HddPasswordKind kind, const char* password);
  EFI_STATUS Disable(HddPasswordKind kind, const char* password);
  EFI_STATUS Store(const Passwords& passwords);
  void Lock();

  EFI_HANDLE disk_;
  String variableName_;
  Passwords passwords_;
  void* withheldBlockIo_ = nullptr;
  unsigned failedAttempts_ = 0;
  bool locked_ = false;
  bool frozen_ = false;
};

}  // namespace orvo
