// Asks the board controller and CPUID.
#include "pages/board/processor.h"

#include "base/protocols.h"
#include "engine/devices/processor_signature.h"
#include "uefi/board/board_providers.h"

namespace orvo {

ProcessorInfo ReadProcessorKind() {
  constexpr uint8_t kKindMask = 0x0F;
  constexpr uint8_t kLocked = 0x80;

  auto* controller = Locate<BoardControllerProtocol>();
  uint8_t value = 0;
  if (!controller ||
      EFI_ERROR(controller->ReadRegister(controller, BoardControllerProtocol::kProcessorKindRegister, &value))) {
    return {};
  }
  // The low four bits give the kind and bit 7 the lock: 0x85 reads as Family17hDesktop, locked.
  // The cast does no range check, so 0x0F yields a kind that has no enumerator.
  return {static_cast<ProcessorKind>(value & kKindMask), (value & kLocked) != 0};
}

bool IsFamily17hModel08h() {
  constexpr uint32_t kFamilyAndModel = 0xFF0FF0;
  constexpr uint32_t kFamily17hModel08h = 0x800F80;
  // The mask drops the stepping digit: 0x800F82 passes as 0x800F80, while 0x810F80, model 18h,
  // does not.
  return (ProcessorSignature::Read().version & kFamilyAndModel) == kFamily17hModel08h;
}

}  // namespace orvo
