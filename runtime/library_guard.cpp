#include "runtime/library_guard.h"

#include "runtime/cpu.h"
#include "runtime/interrupts.h"

namespace orvo {
namespace {

constexpr uint32_t kFsBaseMsr = 0xC0000100;

// What code for Linux expects at FS. musl keeps errno behind the canary.
struct ThreadBlock {
  ThreadBlock* self;
  uint64_t unused[4];
  uint64_t canary;
  uint8_t libraryData[208];
};
static_assert(offsetof(ThreadBlock, canary) == 0x28);

ThreadBlock threadBlock;

// A library's error exit is a longjmp, which may skip the destructor of an inner guard. So there is no count of guards:
// the outermost one alone sets FS and puts it back.
const LibraryGuard* outermost = nullptr;
uint64_t firmwareFsBase = 0;

void SetFsBase(uint64_t base) { cpu::Write(HardwareSpace::Msr, kFsBaseMsr, sizeof(base), base); }

}  // namespace

LibraryGuard::LibraryGuard() : savedFlags_(MaskInterrupts()) {
  if (outermost) return;
  outermost = this;
  if (!threadBlock.self) threadBlock = {.self = &threadBlock, .canary = cpu::ReadTsc() << 8};
  firmwareFsBase = cpu::Read(HardwareSpace::Msr, kFsBaseMsr, sizeof(firmwareFsBase));
  SetFsBase(reinterpret_cast<uintptr_t>(&threadBlock));
}

LibraryGuard::~LibraryGuard() {
  if (outermost == this) {
    SetFsBase(firmwareFsBase);
    outermost = nullptr;
  }
  RestoreInterrupts(savedFlags_);
}

void LibraryGuard::MaskAgain() {
  if (outermost) MaskInterrupts();
}

}  // namespace orvo
