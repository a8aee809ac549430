/*
 * Serves the legacy BIOS protocol from the vectors of one `LegacyBiosDevice`, which a test fills
 * and inspects. `AddDevice` extends the BBS table, `GetBbsInfo` hands out that same table, and
 * `Boot` records its state at each call. The first call of `LegacyBios` installs the protocol, so
 * it must come before the code under test looks for it.
 */
#include "tests/fake/legacy_bios.h"

#include "base/protocols.h"
#include "tests/fake/machine.h"
#include "tests/fake/singleton.h"

namespace orvo::fake {
namespace {

EFI_STATUS EFIAPI Boot(EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL* option, uint32_t, void*) {
  LegacyBoot boot{DevicePath::Copy(option)};
  // Copied now, as callers can change the priorities at any time through the pointer from
  // `GetBbsInfo`.
  for (const BBS_TABLE& device : LegacyBios().devices) boot.priorities.push_back(uint16_t{device.BootPriority});
  LegacyBios().boots.push_back(boot);
  // Time passes only after the call is recorded, so a test that waits for it can take its turn
  // before the result goes back.
  gBS->Stall(1000);
  return LegacyBios().result;
}

// The pointers lead into the vectors themselves: what a caller writes is seen by `Boot`, and a
// later `AddDevice` may move the table and leave them stale.
EFI_STATUS EFIAPI GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL*, uint16_t* channelCount, HDD_INFO** channels,
                             uint16_t* deviceCount, BBS_TABLE** devices) {
  *channelCount = LegacyBios().channels.size();
  *channels = LegacyBios().channels.data();
  *deviceCount = LegacyBios().devices.size();
  *devices = LegacyBios().devices.data();
  return EFI_SUCCESS;
}

}  // namespace

LegacyBiosDevice::LegacyBiosDevice() : protocol{.LegacyBoot = Boot, .GetBbsInfo = GetBbsInfo} {}

uint16_t LegacyBiosDevice::AddDevice(uint16_t type, AsciiView description, EFI_HANDLE handle) {
  const auto index = static_cast<uint16_t>(devices.size());
  BBS_TABLE& device = devices.emplace_back(
      BBS_TABLE{.BootPriority = BBS_UNPRIORITIZED_ENTRY, .DeviceType = type, .DeviceHandle = handle});
  if (description.empty()) return index;

  device.DescStringSegment = 0xF000;
  // Each device has 0x100 bytes for its text. Index 2 gets F000:0200, which is address 0xF0200.
  // Memory never written reads as 0, and that ends the string.
  device.DescStringOffset = index * 0x100;
  uint64_t address = 0xF0000 + device.DescStringOffset;
  for (const char character : description) Cpu().registers[{HardwareSpace::Memory, address++}] = character;
  return index;
}

LegacyBiosDevice& LegacyBios() {
  return Connected<LegacyBiosDevice>([](LegacyBiosDevice& bios) { InstallOnNewHandle(bios.protocol); });
}

}  // namespace orvo::fake
