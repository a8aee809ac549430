/*
 * Simulates a drive's password security behind `HddSecurityProtocol`, with all state in the
 * `SecureDrive` object itself. The constructor publishes that object on a new handle, and the
 * protocol functions cast the interface pointer back to reach the state. The object must therefore
 * stay where it is as long as the interface is in use.
 */
#include "tests/fake/secure_drive.h"

#include "base/protocols.h"
#include "tests/fake/boot_services.h"
#include "uefi/disk_info.h"

namespace orvo::fake {
namespace {

using Self = HddSecurityProtocol;

// Valid only because the interface passed in is the base of a `SecureDrive`.
SecureDrive& Drive(Self* self) { return *static_cast<SecureDrive*>(self); }
Ascii& Password(Self* self, HddPasswordKind kind) {
  return kind == HddPasswordKind::User ? Drive(self).user : Drive(self).master;
}

// Computed afresh from the drive's state. Five failed calls of `Open` raise the exhausted flag,
// but `Open` goes on comparing passwords, and a success does not reset the count.
EFI_STATUS EFIAPI Status(Self* self, uint16_t* status) {
  const SecureDrive& drive = Drive(self);
  *status = Self::kSupported | (drive.user.empty() ? 0 : Self::kEnabled) | (drive.locked ? Self::kLocked : 0) |
            (drive.frozen ? Self::kFrozen : 0) | (drive.failures >= 5 ? Self::kAttemptsExhausted : 0);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Flags(Self* self, uint32_t* flags) {
  *flags = (Drive(self).user.empty() ? 0 : Self::kUserPasswordSet) |
           (Drive(self).master.empty() ? 0 : Self::kMasterPasswordSet);
  return EFI_SUCCESS;
}

// Does not touch `locked`: a drive that gets its first user password stays open.
EFI_STATUS EFIAPI Set(Self* self, HddPasswordKind kind, const char* password, uint16_t) {
  if (Drive(self).frozen) return EFI_DEVICE_ERROR;
  Password(self, kind) = password;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Open(Self* self, HddPasswordKind kind, const char* password) {
  if (Password(self, kind) != password) {
    ++Drive(self).failures;
    return EFI_DEVICE_ERROR;
  }
  Drive(self).locked = false;
  return EFI_SUCCESS;
}

// Either password will do, but it is the user password that is cleared. Going through `Set` makes
// a frozen drive refuse, and a wrong password here does not count as a failure.
EFI_STATUS EFIAPI Disable(Self* self, HddPasswordKind kind, const char* password) {
  return Password(self, kind) == password ? Set(self, HddPasswordKind::User, "", 0) : EFI_DEVICE_ERROR;
}

EFI_STATUS EFIAPI FreezeLock(Self* self) {
  // A locked drive cannot be frozen; it reports an error and stays unfrozen.
  Drive(self).frozen = !Drive(self).locked;
  return Drive(self).frozen ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

// The port is kept in the interface's GUID, which nothing else looks at.
EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL* info, uint32_t* channel, uint32_t* device) {
  *channel = info->Interface.Data1;
  *device = 0;
  return EFI_SUCCESS;
}

}  // namespace

SecureDrive::SecureDrive(BusKind kind, uint8_t port, AsciiView userPassword, AsciiView masterPassword)
    : HddSecurityProtocol{Status, Set, Open, Disable, FreezeLock, nullptr, Flags, nullptr, kind},
      user(userPassword),
      master(masterPassword),
      locked(!userPassword.empty()) {
  AsciiView("Model X  ").copy(model, sizeof(model));
  // Holds one entry per port, so `port` must be below 8, and two drives on the same port would
  // share an entry.
  static EFI_DISK_INFO_PROTOCOL infos[8];
  infos[port] = {.Interface = {port}, .WhichIde = WhichIde};
  // The node's body is PCI function, then device: port 2 becomes function 2 of device 0x17.
  EFI_HANDLE handle = InstallDevicePath(DevicePath().Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, Bytes{port, 0x17}));
  Install(handle, infos[port]);
  Install<HddSecurityProtocol>(handle, *this);
  // Installed last, so that whoever is notified of the marker finds both interfaces on the handle.
  Install(handle, kHddSecurityReadyMarker, nullptr);
}

}  // namespace orvo::fake
