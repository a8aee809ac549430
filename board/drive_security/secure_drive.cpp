#include "board/drive_security/secure_drive.h"

#include <utility>

#include "base/clock.h"
#include "base/debug.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "board/common/sha256.h"
#include "uefi/block_io.h"

namespace orvo {
namespace {

constexpr EFI_GUID kDriveMediumGuid = "8D52A6F0-1C3B-47E9-B5D4-62F09A7E13C8"_guid;
constexpr unsigned kAttemptsPerPowerCycle = 5;

bool IsSet(ByteSpan digest) { return !IsAllZero(digest); }

}  // namespace

SecureDrive::SecureDrive(EFI_HANDLE disk, uint32_t port, AsciiView modelName)
    : HddSecurityProtocol{.busKind = BusKind::NamedByPort},
      disk_(disk),
      variableName_(Format(u"DriveSecurity%d", port)) {
  GetStatus = [](HddSecurityProtocol* self, uint16_t* status) EFIAPI -> EFI_STATUS {
    *status = From(self).Status();
    return EFI_SUCCESS;
  };
  GetPasswordFlags = [](HddSecurityProtocol* self, uint32_t* flags) EFIAPI -> EFI_STATUS {
    *flags = From(self).Flags();
    return EFI_SUCCESS;
  };
  SetPassword = [](HddSecurityProtocol* self, HddPasswordKind kind, const char* password, uint16_t)
                    EFIAPI { return From(self).Set(kind, password); };
  Unlock = [](HddSecurityProtocol* self, HddPasswordKind kind, const char* password)
               EFIAPI { return From(self).Open(kind, password); };
  DisablePassword = [](HddSecurityProtocol* self, HddPasswordKind kind, const char* password)
                        EFIAPI { return From(self).Disable(kind, password); };
  Freeze = [](HddSecurityProtocol* self) EFIAPI -> EFI_STATUS {
    if (From(self).locked_) return EFI_ACCESS_DENIED;
    if (!std::exchange(From(self).frozen_, true)) DebugPrint("drive security: frozen\n");
    return EFI_SUCCESS;
  };
  modelName.copy(model, sizeof(model));

  const Passwords none{.salt = TscTicksPerSecond() ^ NowMilliseconds()};
  passwords_ = ReadVariableAs<Passwords>(variableName_.c_str(), kDriveMediumGuid).value_or(none);
  if (IsSet(passwords_.user)) Lock();
}

SecureDrive::Digest SecureDrive::DigestOf(const char* password) const {
  return Sha256({AsBytes(passwords_.salt), ElementBytes(FieldText(password, sizeof(HddPassword)))});
}

bool SecureDrive::Accepts(HddPasswordKind kind, const char* password) const {
  return DigestOf(password) == (kind == HddPasswordKind::User ? passwords_.user : passwords_.master);
}

uint16_t SecureDrive::Status() const {
  return kSupported | (IsSet(passwords_.user) ? kEnabled : 0) | (locked_ ? kLocked : 0) | (frozen_ ? kFrozen : 0) |
         (failedAttempts_ >= kAttemptsPerPowerCycle ? kAttemptsExhausted : 0);
}

uint32_t SecureDrive::Flags() const {
  return (IsSet(passwords_.user) ? kUserPasswordSet : 0) | (IsSet(passwords_.master) ? kMasterPasswordSet : 0);
}

EFI_STATUS SecureDrive::Set(HddPasswordKind kind, const char* password) {
  if (locked_ || frozen_) return EFI_ACCESS_DENIED;
  Passwords changed = passwords_;
  (kind == HddPasswordKind::User ? changed.user : changed.master) = DigestOf(password);
  return Store(changed);
}

EFI_STATUS SecureDrive::Open(HddPasswordKind kind, const char* password) {
  if (Status() & kAttemptsExhausted) return EFI_ACCESS_DENIED;
  if (!Accepts(kind, password)) {
    failedAttempts_ += locked_;
    return EFI_ACCESS_DENIED;
  }
  if (!std::exchange(locked_, false)) return EFI_SUCCESS;
  DebugPrint("drive security: unlocked\n");
  return Install(disk_, EFI_BLOCK_IO_PROTOCOL::kGuid, withheldBlockIo_);
}

// Either password switches security off. The master password stays, unless it is the one that was given.
EFI_STATUS SecureDrive::Disable(HddPasswordKind kind, const char* password) {
  if (locked_ || frozen_ || !Accepts(kind, password)) return EFI_ACCESS_DENIED;
  return Store({.salt = passwords_.salt, .master = kind == HddPasswordKind::User ? passwords_.master : Digest{}});
}

EFI_STATUS SecureDrive::Store(const Passwords& passwords) {
  const EFI_STATUS status =
      WriteVariable(variableName_.c_str(), kDriveMediumGuid, kStoredPrivately, AsBytes(passwords));
  if (!EFI_ERROR(status)) passwords_ = passwords;
  return status;
}

// Taking Block I/O away also takes the partitions and file systems that were found on it.
void SecureDrive::Lock() {
  locked_ = true;
  withheldBlockIo_ = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(disk_);
  gBS->UninstallProtocolInterface(disk_, &EFI_BLOCK_IO_PROTOCOL::kGuid, withheldBlockIo_);
  DebugPrint("drive security: locked\n");
}

}  // namespace orvo
