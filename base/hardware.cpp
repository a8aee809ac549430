#include "base/hardware.h"

#include "base/protocols.h"
#include "base/state_reset.h"
#include "runtime/cpu.h"

namespace orvo::hardware {
namespace {

HardwareAccessProtocol* gBoardAccess = nullptr;

// Looked for until it is found: the board's driver may start after ours.
HardwareAccessProtocol* BoardAccess() {
  if (!gBoardAccess) gBoardAccess = Locate<HardwareAccessProtocol>();
  return gBoardAccess;
}

}  // namespace

uint64_t Read(HardwareSpace space, uint64_t address, size_t width) {
  uint64_t value = 0;
  const HardwareAccessProtocol* board = BoardAccess();
  return board && board->Read(space, address, width, &value) ? value : cpu::Read(space, address, width);
}

void Write(HardwareSpace space, uint64_t address, size_t width, uint64_t value) {
  const HardwareAccessProtocol* board = BoardAccess();
  if (!board || !board->Write(space, address, width, value)) cpu::Write(space, address, width, value);
}

CpuidResult Cpuid(uint32_t leaf) {
  CpuidResult result{};
  const HardwareAccessProtocol* board = BoardAccess();
  return board && board->Cpuid(leaf, &result) ? result : cpu::Cpuid(leaf);
}

Ascii ProcessorName() {
  using cpuid::kFirstBrandLeaf;
  const CpuidResult brand[] = {Cpuid(kFirstBrandLeaf), Cpuid(kFirstBrandLeaf + 1), Cpuid(kFirstBrandLeaf + 2)};
  return Ascii(Trim(FieldText(reinterpret_cast<const char*>(brand), sizeof brand)));
}

void ResetHardwareState() { gBoardAccess = nullptr; }

const StateReset kStateReset{StateLayer::Base, StateLife::Boot, ResetHardwareState,
                             [] { return AreDefault(gBoardAccess); }};

}  // namespace orvo::hardware
