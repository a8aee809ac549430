// A drive with the ATA security feature set, whose passwords a test can see.
#pragma once

#include "base/strings.h"
#include "uefi/board/hdd_security.h"

namespace orvo::fake {

struct SecureDrive : HddSecurityProtocol {
  // With a user password it starts out locked. `port` is only told by a drive that is named by its port.
  SecureDrive(BusKind kind, uint8_t port, AsciiView userPassword, AsciiView masterPassword = {});

  Ascii user;
  Ascii master;
  bool locked;
  bool frozen = false;
  unsigned failures = 0;
};

}  // namespace orvo::fake
