// Which connector each drive is listed on.
#include "pages/board/storage_ports.h"

#include <gtest/gtest.h>

#include <deque>

#include "base/ata_identify.h"
#include "base/format.h"
#include "base/protocols.h"
#include "engine/devices/sata_ports.h"
#include "pages/board/board_info.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/nvme_drive.h"
#include "uefi/board/chipset.h"
#include "uefi/pci_io.h"
#include "uefi/pci_root_bridge_io.h"

namespace orvo::test {
namespace {

// Checks on which connector row each drive appears, for several controllers, modes and processors.
// AddDrive installs a fake disk with a device path and identify data, and Port asks for one row's
// text and strips its colours. A row follows from the drive's controller, its port and the board's
// wiring, with the processor signature and pin registers also playing a part. Tests change those
// registers in the fake processor before they ask for a row.
constexpr PciFunction kChipsetRootPort{0, 1, 3};
constexpr PciFunction kCpuSataBridge{0, 8, 1};
constexpr uint64_t kTerabyteSectors = 1'953'525'168;

// Deriving from the protocol lets the callbacks cast the pointer they are given back to the drive.
struct Drive : EFI_DISK_INFO_PROTOCOL {
  uint32_t channel = 0;
  uint32_t device = 0;
  std::array<uint16_t, 256> words = {};
};

EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t* device) {
  *channel = static_cast<Drive*>(self)->channel;
  *device = static_cast<Drive*>(self)->device;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Identify(EFI_DISK_INFO_PROTOCOL* self, void* data, uint32_t* size) {
  // CopyOut takes a size_t, so the 32-bit size goes through a local, and the caller's size is left
  // as it was.
  size_t room = *size;
  return fake::CopyOut(AsBytes(static_cast<Drive*>(self)->words), &room, data);
}

class StoragePorts : public testing::Test {
 protected:
  void SetUp() override {
    // The processor signature has a part in choosing the wiring; the reference board's test
    // replaces it.
    fake::Cpu().cpuid[0x80000001] = {0x800F11, 2u << 28};
    InstallOnNewHandle(chipset_);
  }

  static DevicePath PathOf(PciFunction root) {
    // A PCI node stores the function before the device.
    return DevicePath().Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, Bytes{root.function, root.device});
  }

  Drive& AddDrive(PciFunction root, uint32_t channel, char model) {
    Drive& drive = drives_.emplace_back(Drive{{.Identify = Identify, .WhichIde = WhichIde}, channel});
    std::fill_n(&drive.words[27], 20, 0x2020);
    // ATA strings keep the first character of each pair in the high byte. The spaces written
    // before pad the rest of the 40 characters.
    drive.words[27] = model << 8 | ' ';
    // Bit 10 announces 48-bit addressing, with which the sector count is read from words 100 to
    // 103: 1,953,525,168 sectors of 512 bytes are 1000.2 GB.
    drive.words[83] = 1 << 10;
    std::memcpy(&drive.words[100], &kTerabyteSectors, sizeof(kTerabyteSectors));
    // The letter fills the node, so two drives on one controller get different paths.
    const DevicePath path = PathOf(root).Append(MESSAGING_DEVICE_PATH, MSG_SATA_DP, Bytes(6, model));
    fake::InstallDevicePath(path, fake::NewHandle(EFI_DISK_INFO_PROTOCOL::kGuid, &drive));
    return drive;
  }

  static Ascii Port(size_t port) {
    String text = GetStoragePortText(port);
    // Both codes must be in the text, since the position found goes straight to erase.
    for (StringView code : {kLabelColourCode, kValueColourCode}) text.erase(text.find(code), code.size());
    return ToAscii(text);
  }

  ChipsetLocation location_ = {.rootPortIndex = 7};
  ChipsetLocationProtocol chipset_ = {.location = &location_};
  // A deque, because the installed protocols point at its elements and adding to its end does not
  // move them.
  std::deque<Drive> drives_;
};

TEST_F(StoragePorts, AhciPortsFollowTheBoardsWiring) {
  AddDrive(kChipsetRootPort, 2, 'M');
  // Bit 15 of word 0 marks an ATAPI device, whose row shows no capacity.
  AddDrive(kChipsetRootPort, 4, 'O').words[0] = 0x8000;
  AddDrive(kChipsetRootPort, 7, 'X');
  AddDrive({0, 0x1F, 2}, 0, 'X');
  AddDrive(kCpuSataBridge, 1, 'C');
  Drive& large = AddDrive(kCpuSataBridge, 3, 'L');
  // Bits 14 and 12 say that word 117 gives the sector length. It counts 16-bit words, so 2048
  // means 4096 bytes and the same sector count makes 8001.6 GB.
  large.words[106] = 0x5000;
  large.words[117] = 2048;

  EXPECT_EQ(Port(0), "SATA6G_1: N/A");
  EXPECT_EQ(Port(2), "SATA6G_3: O ATAPI");
  EXPECT_EQ(Port(4), "SATA6G_5: M (1000.2GB)");
  EXPECT_EQ(Port(5), "SATA6G_6: C (1000.2GB)");
  EXPECT_EQ(Port(6), "M.2: L (8001.6GB)");
}

// The chipset's wiring and the processor's both list SATA6G_5 and SATA6G_6 on this board: each row is the first
// drive's, and neither drive takes another's row.
TEST_F(StoragePorts, AConnectorThatTwoControllersListIsTheFirstDrivesRow) {
  // The order of these calls matters: C comes first and keeps SATA6G_5, which M's port leads to as
  // well.
  AddDrive(kCpuSataBridge, 0, 'C');
  AddDrive(kChipsetRootPort, 2, 'M');
  AddDrive(kChipsetRootPort, 3, 'N');
  AddDrive(kCpuSataBridge, 2, 'D');  // its wiring gives SATA6G_5 to its first port
  EXPECT_EQ(Port(4), "SATA6G_5: C (1000.2GB)");
  EXPECT_EQ(Port(5), "SATA6G_6: N (1000.2GB)");
}

// The reference board's processor has one controller of six ports on the root bus, one port to each connector.
TEST_F(StoragePorts, EachPortOfTheReferenceBoardsControllerHasItsOwnConnector) {
  fake::Cpu().cpuid[0x80000001] = {0x660F51, 2u << 28};
  fake::Cpu().registers[{HardwareSpace::Memory, 0xFED81676}] = 0x81;  // no SATA card in the M.2 socket
  const char models[] = "ABCDEFG";
  // One drive more than the controller has ports, to show that the extra one takes no row.
  for (uint32_t port = 0; port < 7; ++port) AddDrive({0, 0x11, 0}, port, models[port]);
  for (size_t connector = 0; connector < 6; ++connector) {
    EXPECT_EQ(Port(connector), ToAscii(Format(u"SATA6G_%d: %c (1000.2GB)", connector + 1, models[connector])));
  }
  EXPECT_EQ(Port(6), "M.2: N/A") << "the seventh port leads to no connector";
}

TEST_F(StoragePorts, TheM2SocketNeedsBothPins) {
  // With neither register set, port 3 leads to the M.2 socket, as in the wiring test above.
  // Changing this one pin is enough to leave the drive without a row.
  fake::Cpu().registers[{HardwareSpace::Memory, 0xFED816D2}] = 0x80;
  AddDrive(kCpuSataBridge, 3, 'C');
  EXPECT_EQ(Port(5), "SATA6G_6: N/A") << "the port's connector is its first port's";
  EXPECT_EQ(Port(6), "M.2: N/A");
}

TEST_F(StoragePorts, TheM2SocketShowsTheNvmeDriveThatItHolds) {
  NvmeDrive socket{kM2SocketPciDevice, "QEMU NVMe Ctrl", 1'000'204'886'016};
  // A second drive at another PCI device, which must not get the socket's row.
  NvmeDrive elsewhere{0x05, "Other", 2'000'000'000};
  EXPECT_EQ(Port(6), "M.2: QEMU NVMe Ctrl (1000.2GB)");
  EXPECT_EQ(Port(4), "SATA6G_5: N/A");
}

TEST_F(StoragePorts, InIdeModeTheConnectorsAlternateBetweenTheChannels) {
  EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL bridge = {};
  bridge.Pci.Read = [](EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*, EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL_WIDTH, uint64_t address,
                       size_t, void* value) EFIAPI {
    *static_cast<uint8_t*>(value) = address == EFI_PCI_ADDRESS(3, 0, 1, 0x0A);
    return EFI_SUCCESS;
  };
  InstallOnNewHandle(bridge);
  // Register 0x19 of a bridge is its secondary bus number, which leads the search to bus 3.
  fake::Cpu().registers[{HardwareSpace::Memory, kChipsetRootPort.Register(0x19)}] = 3;
  // The row index is the channel plus twice the device: 0 + 2 gives SATA6G_3, and the next drive's
  // 1 + 0 gives SATA6G_2.
  AddDrive(kChipsetRootPort, 0, 'S').device = 1;
  AddDrive(kChipsetRootPort, 1, 'M');
  EXPECT_EQ(Port(1), "SATA6G_2: M (1000.2GB)");
  EXPECT_EQ(Port(2), "SATA6G_3: S (1000.2GB)");
}

TEST_F(StoragePorts, DrivesOfAddOnControllersAreNotListed) {
  EFI_PCI_IO_PROTOCOL card = {};
  card.GetLocation = [](EFI_PCI_IO_PROTOCOL*, size_t*, size_t* bus, size_t*, size_t*) EFIAPI {
    *bus = 5;
    return EFI_SUCCESS;
  };
  fake::InstallDevicePath(PathOf(kChipsetRootPort), fake::NewHandle(EFI_PCI_IO_PROTOCOL::kGuid, &card));
  // Class 01, subclass 08 is an NVMe controller. Its drive sits below the chipset's root port like
  // the onboard ones, so the path alone cannot tell them apart.
  fake::Cpu().registers[{HardwareSpace::Memory, PciFunction{5, 0, 0}.Register(0x0A)}] = 0x0108;
  AddDrive(kChipsetRootPort, 0, 'N');
  EXPECT_EQ(Port(0), "SATA6G_1: N/A");
}

}  // namespace
}  // namespace orvo::test
