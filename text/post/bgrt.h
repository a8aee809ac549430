// The Boot Graphics Resource Table (ACPI 6.5, 5.2.23), through which the operating system keeps the logo on screen.
#pragma once

#include "base/pool.h"
#include "base/state_reset.h"
#include "uefi/acpi_table.h"

namespace orvo {

struct [[gnu::packed]] BootGraphicsResourceTable {
  static constexpr uint8_t kDisplayed = 1;

  AcpiTableHeader header;
  uint16_t version;
  uint8_t status;
  uint8_t imageType;  // 0 is a bitmap.
  uint64_t imageAddress;
  uint32_t imageX;
  uint32_t imageY;
};
static_assert(sizeof(BootGraphicsResourceTable) == 56 && offsetof(BootGraphicsResourceTable, status) == 38);

// The engine's copy of the installed table. A pop-up provider is given the addresses of `table` and `key`.
struct InstalledBgrt {
  BootGraphicsResourceTable* table = nullptr;  // Null while none is installed.
  size_t key = 0;
  BootGraphicsResourceTable storage{};
  Buffer image;
};

inline InstalledBgrt gBgrt;

// Forgets the table, installed or not, as at power-on.
inline void ResetBgrtState() { gBgrt = {}; }
inline const StateReset kBgrtReset{StateLayer::Text, StateLife::Boot, ResetBgrtState,
                                   [] { return AreDefault(gBgrt.table, gBgrt.key, gBgrt.storage, gBgrt.image); }};

BootGraphicsResourceTable BuildBgrtTable(const void* bitmap, size_t x, size_t y, bool displayed);

// Takes over the bitmap. When the table cannot be installed, an earlier one stays.
void InstallBgrtTable(Buffer bitmap, size_t x, size_t y, bool displayed);

// Tells the operating system that the logo is no longer on the screen.
void ReinstallBgrtTable();

void RemoveBgrtTable();

}  // namespace orvo
