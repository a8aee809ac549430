// Console control: whether the screen shows text or graphics, and the lock on console input.
#pragma once

#include "uefi/types.h"

namespace orvo {

enum class ConsoleMode : uint32_t {
  Text = 0,
  Graphics = 1,
};

struct ConsoleControlProtocol {
  static constexpr EFI_GUID kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  // `graphicsExists` and `inputLocked` may be null.
  EFI_STATUS(EFIAPI* GetMode)(ConsoleControlProtocol* self, ConsoleMode* mode, bool* graphicsExists, bool* inputLocked);
  EFI_STATUS(EFIAPI* SetMode)(ConsoleControlProtocol* self, ConsoleMode mode);
  // Swallows all keys until the password and Enter are typed. An empty password lifts the lock.
  EFI_STATUS(EFIAPI* LockStdIn)(ConsoleControlProtocol* self, const char16_t* password);
};

}  // namespace orvo
