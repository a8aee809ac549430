// The driver's only road to ports, memory-mapped registers, model-specific registers and CPUID. An access goes straight
// to the hardware unless the board's HardwareAccessProtocol takes it.
#pragma once

#include "base/strings.h"
#include "uefi/board/hardware_access.h"

namespace orvo::hardware {

uint64_t Read(HardwareSpace space, uint64_t address, size_t width);
void Write(HardwareSpace space, uint64_t address, size_t width, uint64_t value);
CpuidResult Cpuid(uint32_t leaf);

// The brand string of CPUID, without the blanks that pad it.
Ascii ProcessorName();

inline uint8_t In8(uint16_t port) { return static_cast<uint8_t>(Read(HardwareSpace::Port, port, 1)); }
inline void Out8(uint16_t port, uint8_t value) { Write(HardwareSpace::Port, port, 1, value); }

template <typename T>
T ReadMmio(uint64_t address) {
  return static_cast<T>(Read(HardwareSpace::Memory, address, sizeof(T)));
}

template <typename T>
void WriteMmio(uint64_t address, T value) {
  Write(HardwareSpace::Memory, address, sizeof(T), value);
}

inline uint64_t ReadMsr(uint32_t msr) { return Read(HardwareSpace::Msr, msr, sizeof(uint64_t)); }
inline void WriteMsr(uint32_t msr, uint64_t value) { Write(HardwareSpace::Msr, msr, sizeof(uint64_t), value); }

// Forgets the board's access protocol, as at power-on.
void ResetHardwareState();

}  // namespace orvo::hardware
