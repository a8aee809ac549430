// Finding the image behind a device path, and the names that options on drives get.
#include "engine/boot/launch.h"

#include <deque>

#include "base/event.h"
#include "base/pool.h"
#include "engine/devices/device_names.h"
#include "engine/devices/drive_names.h"
#include "engine/devices/sata_ports.h"
#include "tests/host/engine/boot/boot_fixture.h"
#include "tests/host/support/nvme_drive.h"
#include "uefi/block_io.h"
#include "uefi/board/board_services.h"
#include "uefi/disk_info.h"
#include "uefi/partition_info.h"
#include "uefi/pci_io.h"
#include "uefi/usb_io.h"

namespace orvo::test {
namespace {

DevicePath Pci(uint8_t device, uint8_t function) { return Node(HARDWARE_DEVICE_PATH, HW_PCI_DP, {function, device}); }
DevicePath Sata(uint8_t port = 0) { return Node(MESSAGING_DEVICE_PATH, MSG_SATA_DP, {port, 0, 0, 0, 0, 0}); }
DevicePath Usb(uint8_t port) { return Node(MESSAGING_DEVICE_PATH, MSG_USB_DP, {port, 0}); }

DevicePath Partition(uint8_t signature) {
  const HARDDRIVE_DEVICE_PATH node{.PartitionNumber = 1, .Signature = {signature}, .SignatureType = 1};
  return Node(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, ToBytes(AsBytes(node).subspan(sizeof(node.Header))));
}

struct Blocks {
  Blocks(EFI_HANDLE handle, bool partition, uint64_t bytes)
      : media{.MediaPresent = true, .LogicalPartition = partition, .BlockSize = 512, .LastBlock = bytes / 512 - 1} {
    Install(handle, protocol);
  }

  EFI_BLOCK_IO_MEDIA media;
  EFI_BLOCK_IO_PROTOCOL protocol{
      .Media = &media,
      .ReadBlocks = [](EFI_BLOCK_IO_PROTOCOL*, uint32_t, EFI_LBA, size_t, void*) EFIAPI { return EFI_SUCCESS; }};
};

// A disk with one partition that holds a file system.
struct Disk {
  Disk(DevicePath at, uint8_t signature)
      : handle(fake::InstallDevicePath(at)),
        path(at.Append(Partition(signature))),
        volume(fake::AddDrive(path)),
        whole(handle, false, 7'823'458'304),
        partition(volume.handle, true, kMiB) {}

  EFI_HANDLE handle;
  DevicePath path;
  fake::Drive& volume;
  Blocks whole;
  Blocks partition;
};

class Launch : public BootTest {
 protected:
  Launch() {
    Images();
    StartDriver();
    fake::ConnectConsoles();
  }

  static EFI_STATUS Start(const DevicePath& path) { return LaunchDevicePath(path, {}, ReportFailure::Yes); }
  static DevicePath File(DevicePath volume, StringView name = kRemovableMediaLoader) { return volume.AppendFile(name); }

  Disk fixed{Pci(0x11, 0).Append(Sata()), 1};
  Disk stick{Pci(2, 0).Append(Usb(3)), 2};
};

TEST_F(Launch, AShortPathFindsItsPartitionAndAVolumeItsDefaultLoader) {
  EXPECT_EQ(Start(File(Partition(2), u"grub.efi")), EFI_SUCCESS);
  EXPECT_EQ(Start(Partition(1)), EFI_SUCCESS);
  EXPECT_EQ(Start(stick.path), EFI_SUCCESS);
  EXPECT_FALSE(ReportedError(0x03051002));
  EXPECT_EQ(Start(File(Partition(3), u"grub.efi")), EFI_NOT_FOUND);
  EXPECT_EQ(Start(File(stick.path, u"missing")), EFI_NOT_FOUND);
  EXPECT_EQ(Start(stick.path.Parent()), EFI_NOT_FOUND);
  EXPECT_TRUE(ReportedError(0x03051002));
  EXPECT_THAT(Images().paths, ElementsAre(File(stick.path, u"grub.efi"), File(fixed.path), File(stick.path)));
}

// Two discs made by one tool have the same partitions, so a disc is started through the drive that it is in.
TEST_F(Launch, ADriveWithRemovableMediaStartsTheLoaderOfWhatIsInIt) {
  Disk first{Pci(0x11, 0).Append(Sata(1)), 1};
  Disk second{Pci(0x11, 0).Append(Sata(2)), 1};
  for (Disk* disc : {&first, &second}) disc->whole.media.RemovableMedia = true;
  const DevicePath firstDrive = first.path.Parent();
  const DevicePath secondDrive = second.path.Parent();
  EXPECT_EQ(Start(secondDrive), EFI_SUCCESS);
  EXPECT_EQ(Start(firstDrive), EFI_SUCCESS);
  fake::Unplug(first.volume);
  EXPECT_EQ(Start(firstDrive), EFI_NOT_FOUND);
  EXPECT_THAT(Images().paths, ElementsAre(File(second.path), File(first.path)));
}

TEST_F(Launch, AUsbShortPathMatchesByClassOrSerialNumber) {
  static uint16_t language = 0x409;
  EFI_USB_IO_PROTOCOL usb{.UsbGetDeviceDescriptor =
                              [](EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_DESCRIPTOR* device) EFIAPI {
                                *device = {.DeviceClass = 8, .IdVendor = 0x11, .IdProduct = 0x22, .StrSerialNumber = 3};
                                return EFI_SUCCESS;
                              },
                          .UsbGetStringDescriptor =
                              [](EFI_USB_IO_PROTOCOL*, uint16_t, uint8_t, char16_t** text) EFIAPI {
                                *text = AllocatePoolString(u"S1");
                                return EFI_SUCCESS;
                              },
                          .UsbGetSupportedLanguages =
                              [](EFI_USB_IO_PROTOCOL*, uint16_t** table, uint16_t* size) EFIAPI {
                                *table = &language;
                                *size = sizeof(language);
                                return EFI_SUCCESS;
                              }};
  Install(stick.handle, usb);
  const struct {
    uint8_t subType;
    Bytes payload;
    EFI_STATUS status;
  } kCases[] = {
      {MSG_USB_CLASS_DP, {0xFF, 0xFF, 0xFF, 0xFF, 8, 0xFF, 0xFF}, EFI_SUCCESS},
      {MSG_USB_CLASS_DP, {0xFF, 0xFF, 0xFF, 0xFF, 3, 0xFF, 0xFF}, EFI_NOT_FOUND},
      {MSG_USB_CLASS_DP, {0xFF, 0xFF, 0xFF, 0xFF, 8}, EFI_NOT_FOUND},
      {MSG_USB_WWID_DP, {0, 0, 0x11, 0, 0x22, 0, 'S', 0, '1', 0}, EFI_SUCCESS},
      {MSG_USB_WWID_DP, {0, 0, 0x11, 0, 0x22, 0, 'S', 0, '2', 0}, EFI_NOT_FOUND},
      {MSG_USB_WWID_DP, {0, 0, 0x11, 0, 0x22, 0}, EFI_NOT_FOUND},
  };
  for (const auto& [subType, payload, status] : kCases) {
    EXPECT_EQ(Start(Node(MESSAGING_DEVICE_PATH, subType, payload)), status) << testing::PrintToString(payload);
  }
  EXPECT_THAT(Images().paths, ElementsAre(File(stick.path), File(stick.path)));
}

TEST_F(Launch, AnImageRunsAtApplicationLevelWhateverTheCallers) {
  Images().whileRunning = [] { EXPECT_EQ(CurrentTpl(), TPL_APPLICATION); };
  const ScopedTpl raised(TPL_CALLBACK);
  EXPECT_EQ(LaunchFileFromFileSystems(u"shell.efi"), EFI_SUCCESS);
  EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
  EXPECT_EQ(Images().paths.size(), 1u) << "it stops at the first that starts";
}

TEST_F(Launch, AnUnsignedLoaderIsExplained) {
  fake::Platform().onLoadImage = [](const DevicePath&, ByteSpan) { return EFI_ACCESS_DENIED; };
  fake::Start([&] { Start(File(fixed.path)); });
  fake::RunUntilIdle();
  EXPECT_TRUE(fake::Console().Shows(u"Secure Boot Violation"));
  fake::Type(u"\r");
  EXPECT_EQ(fake::Finish(), fake::Outcome::Returned);
  EXPECT_THAT(Images().paths, IsEmpty());
}

TEST_F(Launch, TheBoardsOwnLoaderOnAFixedDiskGoesFirst) {
  LoaderRedirectProtocol redirect{.IsDue = []() EFIAPI { return true; },
                                  .GetRecord =
                                      [](LoaderRedirectProtocol::Record* record) EFIAPI {
                                        *record = {1, 0, u"Fix"};
                                      }};
  InstallOnNewHandle(redirect);
  stick.partition.media.RemovableMedia = true;
  for (Disk* disk : {&fixed, &stick}) disk->volume.files[u"\\EFI\\Fix\\Boot\\bootmgfw.efi"] = {0};
  Start(stick.path);
  EXPECT_THAT(Images().paths, ElementsAre(File(fixed.path, u"EFI\\Fix\\Boot\\bootmgfw.efi"), File(stick.path)));
}

uint32_t gChannel = 0;
uint32_t gControllerId = 0;
EFI_DISK_INFO_PROTOCOL gDiskInfo{.WhichIde = [](EFI_DISK_INFO_PROTOCOL*, uint32_t* channel, uint32_t* device) EFIAPI {
  *channel = gChannel;
  *device = 1;
  return EFI_SUCCESS;
}};

class DeviceNames : public Launch {
 protected:
  DeviceNames() { gChannel = gControllerId = 0; }
};

TEST_F(DeviceNames, OptionsOnDrivesTellTheSizeOrTheConnectorOnce) {
  gChannel = 0;
  Install(fixed.handle, gDiskInfo);
  StoreBootOption(1, {kLoadOptionActive, u"Stick  ", stick.path});
  StoreBootOption(2, {kLoadOptionActive, u"OS", File(Partition(1))});
  StoreBootOption(3, {kLoadOptionActive, u"Old", File(Partition(2))});
  StoreBootOption(4, {kLoadOptionActive, u"Gone", File(Partition(9))});
  Disk disc{Pci(0x11, 0).Append(Sata(1)), 3};
  static EFI_DISK_INFO_PROTOCOL secondPort{.WhichIde = [](EFI_DISK_INFO_PROTOCOL*, uint32_t* channel, uint32_t* device)
                                                           EFIAPI {
                                                             *channel = 2;
                                                             *device = 0;
                                                             return EFI_SUCCESS;
                                                           }};
  Install(disc.handle, secondPort);
  StoreBootOption(5, {kLoadOptionActive, u"Disc", disc.path.Parent()});
  StoreBootOption(6, {kLoadOptionActive, u"Volume", disc.path});
  ScanBootOptions();
  gBS->UninstallProtocolInterface(stick.volume.handle, &EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid,
                                  ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(stick.volume.handle));
  RenameDriveBootOptions();
  RenameDriveBootOptions();
  EXPECT_EQ(FindBootOption(1)->description, u"Stick (7461MB) (USB 3)");
  EXPECT_EQ(FindBootOption(2)->description, u"OS (SATA6G_1: )");
  EXPECT_EQ(FindBootOption(3)->description, u"Old (Drive not present)");
  EXPECT_EQ(FindBootOption(4)->description, u"Gone (Drive not present)");
  EXPECT_EQ(FindBootOption(5)->description, u"Disc (7461MB) (SATA6G_3: )");
  EXPECT_EQ(FindBootOption(6)->description, u"Volume (7461MB) ");
}

// The platform names an NVMe drive by its serial number, model and EUI-64 run together.
TEST_F(DeviceNames, AnNvmeDriveIsNamedByItsModelAndInTheM2SocketAfterIt) {
  NvmeDrive socket{kM2SocketPciDevice, "QEMU NVMe Ctrl", kMiB};
  NvmeDrive elsewhere{0x05, "  Other Drive", kMiB};
  StoreBootOption(1, {kLoadOptionActive, u"Fast", socket.path});
  StoreBootOption(2, {kLoadOptionActive, u"Slow", elsewhere.path});
  ScanBootOptions();
  RenameDriveBootOptions();
  EXPECT_EQ(FindBootOption(1)->description, u"Fast (1MB) (M.2: QEMU NVMe Ctrl)");
  EXPECT_EQ(FindBootOption(2)->description, u"Slow (1MB) (Other Drive)");
}

TEST_F(DeviceNames, TheNamespacesOfOneNvmeControllerAreToldApart) {
  NvmeDrive socket{kM2SocketPciDevice, "QEMU NVMe Ctrl", kMiB};
  const DevicePath second = DevicePath::OfHandle(socket.AddNamespace(2)).value();
  NvmeDrive single{0x05, "Other", kMiB};
  StoreBootOption(1, {kLoadOptionActive, u"One", socket.path});
  StoreBootOption(2, {kLoadOptionActive, u"Two", second});
  StoreBootOption(3, {kLoadOptionActive, u"Alone", single.path});
  ScanBootOptions();
  RenameDriveBootOptions();
  EXPECT_EQ(FindBootOption(1)->description, u"One (1MB) (M.2: QEMU NVMe Ctrl, NSID 1)");
  EXPECT_EQ(FindBootOption(2)->description, u"Two (1MB) (M.2: QEMU NVMe Ctrl, NSID 2)");
  EXPECT_EQ(FindBootOption(3)->description, u"Alone (1MB) (Other)");
}

// A GPT partition's name, as the platform's partition driver hands it over.
struct PartitionInfo : EFI_PARTITION_INFO_PROTOCOL {
  explicit PartitionInfo(StringView name) : EFI_PARTITION_INFO_PROTOCOL{.Revision = 0x1000, .Type = kTypeGpt} {
    std::copy(name.begin(), name.end(), Info.Gpt.PartitionName);
  }
};

DevicePath NumberedPartition(uint32_t number, uint8_t signature) {
  const HARDDRIVE_DEVICE_PATH node{.PartitionNumber = number, .Signature = {signature}, .SignatureType = 1};
  return Node(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, ToBytes(AsBytes(node).subspan(sizeof(node.Header))));
}

TEST_F(DeviceNames, OptionsOnTwoPartitionsOfOneDriveAreToldApartByNameOrNumber) {
  const DevicePath disk = Pci(0x11, 0).Append(Sata(3));
  EFI_HANDLE handle = fake::InstallDevicePath(disk);
  Blocks whole(handle, false, 7'823'458'304);
  const struct {
    uint32_t number;
    uint8_t signature;
    StringView name;
  } kPartitions[] = {{1, 7, u"ESP one  "}, {2, 8, u""}, {3, 9, u"Not GPT"}};
  std::deque<Blocks> partitions;
  std::deque<PartitionInfo> infos;
  for (const auto& [number, signature, name] : kPartitions) {
    fake::Drive& volume = fake::AddDrive(DevicePath(disk).Append(NumberedPartition(number, signature)));
    partitions.emplace_back(volume.handle, true, kMiB);
    Install(volume.handle, infos.emplace_back(name));
  }
  infos.back().Type = EFI_PARTITION_INFO_PROTOCOL::kTypeMbr;  // whose entry has no name
  gChannel = 3;
  Install(handle, gDiskInfo);
  StoreBootOption(1, {kLoadOptionActive, u"A", File(NumberedPartition(1, 7))});
  StoreBootOption(2, {kLoadOptionActive, u"B", File(NumberedPartition(2, 8))});
  StoreBootOption(3, {kLoadOptionActive, u"C", File(NumberedPartition(3, 9))});
  StoreBootOption(4, {kLoadOptionActive, u"Alone", File(Partition(1))});
  ScanBootOptions();
  RenameDriveBootOptions();
  EXPECT_EQ(FindBootOption(1)->description, u"A (SATA6G_4: ESP one)");
  EXPECT_EQ(FindBootOption(2)->description, u"B (SATA6G_4: Partition 2)");
  EXPECT_EQ(FindBootOption(3)->description, u"C (SATA6G_4: Partition 3)");
  EXPECT_EQ(FindBootOption(4)->description, u"Alone (SATA 0)") << "a disk without Disk Info is named by its port";
}

// QEMU's USB stick answers the standard inquiry with its vendor and product padded with blanks, as real sticks do.
EFI_DISK_INFO_PROTOCOL gUsbDiskInfo{.Interface = EFI_DISK_INFO_PROTOCOL::kUsbInterface,
                                    .Inquiry = [](EFI_DISK_INFO_PROTOCOL*, void* data, uint32_t* size) EFIAPI {
                                      constexpr char kInquiry[] =
                                          "\0\x80\x05\x12\x1f\0\0\0QEMU    QEMU HARDDISK   2.5+";
                                      if (*size < sizeof kInquiry - 1) return EFI_BUFFER_TOO_SMALL;
                                      std::memcpy(data, kInquiry, *size = sizeof kInquiry - 1);
                                      return EFI_SUCCESS;
                                    }};

TEST_F(DeviceNames, TwoSticksOfOneMakeAreToldApartByTheirPorts) {
  Disk other{Pci(2, 0).Append(Usb(4)), 3};
  Install(stick.handle, gUsbDiskInfo);
  Install(other.handle, gUsbDiskInfo);
  StoreBootOption(1, {kLoadOptionActive, u"UEFI: USB Drive", stick.path});
  StoreBootOption(2, {kLoadOptionActive, u"UEFI: USB Drive", other.path});
  StoreBootOption(3, {kLoadOptionActive, u"Whole", other.path.Parent()});
  ScanBootOptions();
  RenameDriveBootOptions();
  EXPECT_EQ(FindBootOption(1)->description, u"UEFI: USB Drive (7461MB) (USB 3: QEMU QEMU HARDDISK)");
  EXPECT_EQ(FindBootOption(2)->description, u"UEFI: USB Drive (7461MB) (USB 4: QEMU QEMU HARDDISK)");
  EXPECT_EQ(FindBootOption(3)->description, u"Whole (7461MB) (USB 4: QEMU QEMU HARDDISK)");
}

TEST_F(DeviceNames, PortsFollowTheBoardsWiring) {
  static EFI_PCI_IO_PROTOCOL pci{
      .Pci{.Read = [](EFI_PCI_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint32_t, size_t, void* id) EFIAPI {
        *static_cast<uint32_t*>(id) = gControllerId;
        return EFI_SUCCESS;
      }}};
  const struct {
    DevicePath controller;
    uint32_t id;
    uint8_t bus;
    uint32_t channel;
    std::optional<uint8_t> connector;
  } kCases[] = {
      {Pci(0, 1), 0x43B71022, MSG_SATA_DP, 2, 4},
      {Pci(0, 1), 0x43BD1022, MSG_SATA_DP, 4, 2},
      {Pci(0, 1), 0x43B71022, MSG_SATA_DP, 8, {}},
      {Pci(0, 1), 0x12341B21, MSG_SATA_DP, 2, {}},
      {Pci(0, 2), 0x79011022, MSG_SATA_DP, 3, kM2Connector},
      {Pci(0, 2), 0x79011022, MSG_SATA_DP, 1, 5},
      {Pci(0, 0), 0x79011022, MSG_NVME_NAMESPACE_DP, 1, {}},
      {Pci(0, 1), 0x43B71022, MSG_SATA_DP, 6, {}},
      {Pci(0x11, 0), 0, MSG_SATA_DP, 2, 2},
      {Pci(0x11, 0), 0, MSG_SATA_DP, 5, 5},
      {Pci(0x11, 0), 0, MSG_SATA_DP, 6, {}},
      {Pci(9, 0), 0, MSG_ATAPI_DP, 1, 3},
      {Pci(9, 5), 0, MSG_ATAPI_DP, 1, {}},
  };
  uint8_t bridge = 0x20;
  for (const auto& [controller, id, bus, channel, connector] : kCases) {
    DevicePath path = Pci(bridge++, 0).Append(controller);
    EFI_HANDLE parent = fake::InstallDevicePath(path);
    EFI_HANDLE disk = fake::InstallDevicePath(path.Append(MESSAGING_DEVICE_PATH, bus, Bytes(6)));
    Install(parent, pci);
    Install(disk, gDiskInfo);
    gControllerId = id;
    gChannel = channel;
    EXPECT_EQ(GetSataPortNumber(disk), connector) << int{bridge};
    gBS->UninstallProtocolInterface(disk, &EFI_DISK_INFO_PROTOCOL::kGuid, &gDiskInfo);  // one drive at a time
  }
}

// Whatever a board's wiring lists, two drives never get one connector's name: in every table each label belongs to
// one port, and where two controllers list one connector, the first drive keeps it and the other is named by its
// port.
TEST_F(DeviceNames, NoTwoDrivesAreGivenOneConnector) {
  EXPECT_EQ(WithEachLabelOnce({5, 6, 5, 6, 1, 1, 1, 1}), (PortMap{5, 6, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(WithEachLabelOnce({0, 0, 2, 2, 0, 3, 3, 2}), (PortMap{0, 0, 2, 0, 0, 3, 0, 0}));
  EXPECT_TRUE(HasEachLabelOnce(kChipsetPortMap));
  for (const CpuSataController& row : kCpuSataControllers) {
    EXPECT_TRUE(HasEachLabelOnce(row.ports)) << std::hex << row.processorSignature;
  }

  struct Drive : EFI_DISK_INFO_PROTOCOL {
    uint32_t channel;
  };
  const auto whichIde = [](EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t* device) EFIAPI {
    *channel = static_cast<Drive*>(self)->channel;
    *device = 0;
    return EFI_SUCCESS;
  };
  static EFI_PCI_IO_PROTOCOL chipset{
      .Pci{.Read = [](EFI_PCI_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint32_t, size_t, void* id) EFIAPI {
        *static_cast<uint32_t*>(id) = 0x43B71022;
        return EFI_SUCCESS;
      }}};
  static EFI_PCI_IO_PROTOCOL processor{
      .Pci{.Read = [](EFI_PCI_IO_PROTOCOL*, EFI_PCI_IO_PROTOCOL_WIDTH, uint32_t, size_t, void* id) EFIAPI {
        *static_cast<uint32_t*>(id) = 0x79011022;
        return EFI_SUCCESS;
      }}};
  const struct {
    DevicePath controller;
    EFI_PCI_IO_PROTOCOL* pci;
    uint32_t channel;
    std::optional<uint8_t> connector;
  } kDrives[] = {
      {Pci(0, 1), &chipset, 2, 4},     // SATA6G_5
      {Pci(0, 2), &processor, 0, {}},  // SATA6G_5 too by the wiring: the chipset's drive has it
      {Pci(0, 2), &processor, 1, 5},   // SATA6G_6, which the chipset's drive on port 3 would have had
      {Pci(0, 1), &chipset, 3, {}},   {Pci(0, 2), &processor, 2, {}},  // the processor's second port to SATA6G_5
  };
  std::deque<Drive> drives;
  std::vector<EFI_HANDLE> disks;
  uint8_t bridge = 0x20;
  for (const auto& drive : kDrives) {
    DevicePath path = Pci(bridge++, 0).Append(drive.controller);
    EFI_HANDLE controller = fake::InstallDevicePath(path);
    Install(controller, *drive.pci);
    EFI_HANDLE disk = disks.emplace_back(fake::InstallDevicePath(path.Append(Sata(uint8_t(drive.channel)))));
    Install(disk,
            static_cast<EFI_DISK_INFO_PROTOCOL&>(drives.emplace_back(Drive{{.WhichIde = whichIde}, drive.channel})));
  }
  for (size_t at = 0; at < disks.size(); ++at) EXPECT_EQ(GetSataPortNumber(disks[at]), kDrives[at].connector) << at;
}

TEST_F(DeviceNames, ALegacyDeviceIsPlacedByItsLastKnownNode) {
  HDD_INFO channel{};
  channel.IdentifyDrive[0][76] = 0x0006;
  channel.IdentifyDrive[1][76] = 0xFFFF;
  const DevicePath ata = Node(MESSAGING_DEVICE_PATH, MSG_ATAPI_DP, {1, 1, 0, 0});
  const struct {
    DevicePath path;
    uint16_t index;
    std::optional<String> text;
  } kCases[] = {
      {ata, 1, u"SATA 3"},
      {ata, 2, u"Secondary Slave"},
      {ata, 0, u"Secondary Slave"},
      {ata, 3, u"Secondary Slave"},
      {Usb(4).Append(Sata()), 1, u"USB SATA Device 0"},
      {Node(MESSAGING_DEVICE_PATH, MSG_FIBRECHANNEL_DP, ByteWriter().U32(0).U64(5).U64(2).Finish()), 1,
       u"Fibre Channel 5 LUN 2"},
      {Node(MESSAGING_DEVICE_PATH, MSG_MAC_ADDR_DP, {0x52, 0x54, 0, 1, 2, 0xAB}), 1, u"Mac: 52:54:00:01:02:AB"},
      {Pci(1, 0), 1, {}},
  };
  uint8_t slot = 0x20;
  for (const auto& [path, index, text] : kCases) {
    EXPECT_EQ(GetBbsDeviceName(fake::InstallDevicePath(Pci(slot++, 0).Append(path)), index, {&channel, 1}), text);
  }
  EXPECT_EQ(DevicePathToText(File(Node(ACPI_DEVICE_PATH, ACPI_DP, Bytes(8)).Append(stick.path), u"a")),
            u"PCI(2|0)\\USB(3,0)\\HD(Part1,Sig00000002)a\\");
}

}  // namespace
}  // namespace orvo::test
