#include "board/flash/cfi_flash.h"

#include <algorithm>

#include "base/event.h"
#include "board/common/flash_layout.h"

namespace orvo::flash {
namespace {

constexpr uint8_t kEraseBlock = 0x20;
constexpr uint8_t kClearStatus = 0x50;
constexpr uint8_t kReadStatus = 0x70;
constexpr uint8_t kConfirm = 0xD0;
constexpr uint8_t kWriteBuffer = 0xE8;
constexpr uint8_t kReadArray = 0xFF;

constexpr uint8_t kReady = 0x80;
constexpr uint8_t kErrors = 0x3A;  // Erase failed, program failed, voltage low, block locked.
constexpr uint8_t kErased = 0xFF;
constexpr size_t kWriteBufferSize = 256;

volatile uint8_t& At(uintptr_t address) { return *reinterpret_cast<volatile uint8_t*>(address); }

bool Succeeded(uintptr_t address) {
  constexpr size_t kPollMicroseconds = 100, kMaxPolls = 50'000;
  for (size_t poll = 0; poll < kMaxPolls; ++poll) {
    const uint8_t status = At(address);
    if (status & kReady) return !(status & kErrors);
    gBS->Stall(kPollMicroseconds);
  }
  return false;
}

bool Erase(uintptr_t address) {
  At(address) = kEraseBlock;
  At(address) = kConfirm;
  At(address) = kReadStatus;
  return Succeeded(address);
}

bool Program(uintptr_t address, ByteSpan data) {
  At(address) = kWriteBuffer;
  if (!Succeeded(address)) return false;
  At(address) = static_cast<uint8_t>(data.size() - 1);
  for (size_t offset = 0; offset < data.size(); ++offset) At(address + offset) = data[offset];
  At(address) = kConfirm;
  return Succeeded(address);
}

bool Holds(uintptr_t address, ByteSpan data) {
  for (size_t offset = 0; offset < kBlockSize; ++offset) {
    if (At(address + offset) != (offset < data.size() ? data[offset] : kErased)) return false;
  }
  return true;
}

}  // namespace

bool RewriteBlock(uintptr_t address, ByteSpan data) {
  // While the unit takes commands nothing in it can be read, not the board volume and not the variables.
  const ScopedTpl alone(TPL_NOTIFY);
  At(address) = kClearStatus;
  bool written = Erase(address);
  for (size_t offset = 0; written && offset < data.size(); offset += kWriteBufferSize) {
    written = Program(address + offset, data.subspan(offset, std::min(kWriteBufferSize, data.size() - offset)));
  }
  At(address) = kClearStatus;
  At(address) = kReadArray;
  return written && Holds(address, data);
}

}  // namespace orvo::flash
