#include "runtime/cpu.h"

namespace orvo::cpu {
namespace {

template <typename T>
T ReadAs(HardwareSpace space, uint64_t address) {
  if (space == HardwareSpace::Memory) return *reinterpret_cast<const volatile T*>(address);
  T value = 0;
  if constexpr (sizeof(T) < sizeof(uint64_t)) asm volatile("in %w1, %0" : "=a"(value) : "d"(address));
  return value;
}

template <typename T>
void WriteAs(HardwareSpace space, uint64_t address, uint64_t value) {
  if (space == HardwareSpace::Memory) {
    *reinterpret_cast<volatile T*>(address) = static_cast<T>(value);
  } else if constexpr (sizeof(T) < sizeof(uint64_t)) {
    asm volatile("out %0, %w1" : : "a"(static_cast<T>(value)), "d"(address));
  }
}

}  // namespace

uint64_t ReadTsc() { return __builtin_ia32_rdtsc(); }

CpuidResult Cpuid(uint32_t leaf) {
  uint32_t eax, ebx, ecx, edx;
  asm volatile("cpuid" : "=a"(eax), "=b"(ebx), "=c"(ecx), "=d"(edx) : "a"(leaf), "c"(0));
  return {eax, ebx, ecx, edx};
}

uint64_t Read(HardwareSpace space, uint64_t address, size_t width) {
  if (space == HardwareSpace::Msr) {
    uint32_t low, high;
    asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(address));
    return uint64_t{high} << 32 | low;
  }
  if (width == sizeof(uint8_t)) return ReadAs<uint8_t>(space, address);
  if (width == sizeof(uint16_t)) return ReadAs<uint16_t>(space, address);
  if (width == sizeof(uint32_t)) return ReadAs<uint32_t>(space, address);
  return ReadAs<uint64_t>(space, address);
}

void Write(HardwareSpace space, uint64_t address, size_t width, uint64_t value) {
  if (space == HardwareSpace::Msr) {
    asm volatile("wrmsr" : : "c"(address), "a"(static_cast<uint32_t>(value)), "d"(value >> 32) : "memory");
    return;
  }
  if (width == sizeof(uint8_t)) return WriteAs<uint8_t>(space, address, value);
  if (width == sizeof(uint16_t)) return WriteAs<uint16_t>(space, address, value);
  if (width == sizeof(uint32_t)) return WriteAs<uint32_t>(space, address, value);
  WriteAs<uint64_t>(space, address, value);
}

void Halt() {
  for (;;) asm volatile("cli; hlt");
}

}  // namespace orvo::cpu
