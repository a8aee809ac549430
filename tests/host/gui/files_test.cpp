#include <gtest/gtest.h>

#include "base/protocols.h"
#include "gui/files/file_stream.h"
#include "gui/files/foreign_sticks.h"
#include "gui/files/volume_table.h"
#include "tests/fake/firmware.h"
#include "tests/host/support/foreign_stick.h"
#include "uefi/usb2_hc.h"

namespace orvo {
namespace {

using fake::DriveBus;

// The names that mkfs.exfat, mkntfs and mkfs.fat write at offset 3 of a volume's first sector.
TEST(ForeignSticks, AreRecognisedByTheNameInTheirBootSector) {
  const auto sector = [](AsciiView name, size_t size = 512) {
    Bytes bytes(512);
    // The name goes in before the cut, so even a sector of 10 bytes can be made without writing
    // past its end.
    std::copy(name.begin(), name.end(), bytes.begin() + 3);
    bytes.resize(size);
    return bytes;
  };
  // The name fills 8 bytes from offset 3 and its padding spaces count, so EXFAT followed by zeros
  // is not matched. A sector of 11 bytes just holds the name, and one of 10 lacks its last
  // character.
  const struct {
    Bytes sector;
    std::optional<ForeignFileSystem> system;
  } kCases[] = {
      {sector("EXFAT   "), ForeignFileSystem::ExFat},
      {sector("NTFS    "), ForeignFileSystem::Ntfs},
      {sector("mkfs.fat"), std::nullopt},
      {sector("MSWIN4.1"), std::nullopt},
      {sector("EXFAT"), std::nullopt},
      {sector("NTFS    ", 11), ForeignFileSystem::Ntfs},
      {sector("NTFS    ", 10), std::nullopt},
      {Bytes(), std::nullopt},
  };
  for (const auto& [bytes, system] : kCases) EXPECT_EQ(RecogniseBootSector(bytes), system) << bytes.size();
}

TEST(ForeignSticks, AreFoundAmongTheUsbDrivesWithoutAVolume) {
  // This drive has a volume, so it must be passed over.
  fake::AddDrive(fake::DriveBus::Usb);
  EXPECT_EQ(FindForeignStick(), std::nullopt);
  test::ForeignStick stick("NTFS    ");
  EXPECT_EQ(FindForeignStick(), ForeignFileSystem::Ntfs);
  // The handle stays while the medium is gone, as with an empty card reader.
  stick.media.MediaPresent = false;
  EXPECT_EQ(FindForeignStick(), std::nullopt);
}

// The platform's FAT driver passes a label's bytes on as signed bytes, so that 0x9A arrives as U+FF9A; mtools wrote
// these ones in code page 850.
TEST(VolumeTable, DecodesLabelsFromCodePage850) {
  fake::AddDrive(DriveBus::Usb).label = u"M\xFF9ANCHEN";
  // These bytes come without the sign extension, so both forms have to decode by their low byte.
  fake::AddDrive(DriveBus::Usb).label = u"\x80\xB0\xD5\xF2\xFF~";
  VolumeTable table;
  ASSERT_TRUE(EnumerateVolumes(table));
  EXPECT_EQ(table.volumes[0].label, u"MÜNCHEN");
  EXPECT_EQ(table.volumes[1].label, u"Ç░ı‗\u00A0~");
}

TEST(VolumeTable, NamesVolumesAndNumbersUsbDrivesApart) {
  // Without a drive the scan itself fails.
  EXPECT_EQ(ScanVolumes(), EFI_UNSUPPORTED);
  for (const DriveBus bus : {DriveBus::Sata, DriveBus::Usb, DriveBus::UsbCdRom}) fake::AddDrive(bus);
  fake::AddDrive(DriveBus::Usb).broken = true;
  ASSERT_EQ(ScanVolumes(), EFI_SUCCESS);
  // These are indices into all volumes: the SATA drive is 0 and the USB CD-ROM 2, and neither
  // counts as a USB drive. The broken one is still listed.
  ASSERT_EQ(Volumes().usbVolumes, (std::vector<size_t>{1, 3}));
  EXPECT_EQ(Volumes().Usb(0).name, u"fs1:\\");
  EXPECT_EQ(Volumes().Usb(0).sizeLabel, u"fs1:\\ DRIVE [64 MB]");
  EXPECT_EQ(Volumes().Usb(0).usbLabel, u"fs1:\\ DRIVE [USB 64 MB]");
  EXPECT_EQ(Volumes().Usb(1).usbLabel, u"fs3:\\");
  // Create mode rules out a missing file as the reason. There is no fs12, which must not be taken
  // for fs1, fs3 is the broken drive, and the last two lack the backslash or the volume.
  for (const StringView path : {u"fs12:\\x", u"fs3:\\x", u"fs1:x", u"\\x"})
    EXPECT_FALSE(OpenVolumeFile(Volumes(), path, FileMode::Create));
}

// The platform may keep the handles of a stick that was pulled out while it read from it; its root port tells.
TEST(VolumeTable, LeavesOutAStickWhoseRootPortIsEmpty) {
  // Static because the protocol takes a plain function pointer, so the lambda below cannot
  // capture.
  static uint32_t connected = 0;  // A bit for each root port.
  EFI_USB2_HC_PROTOCOL host{};
  // Shifting by the port brings its bit down to the connection bit: with 0b011, port 1 reads as
  // connected and port 2 as empty.
  host.GetRootHubPortStatus = [](EFI_USB2_HC_PROTOCOL*, uint8_t port, EFI_USB_PORT_STATUS* status) EFIAPI {
    *status = {.PortStatus = static_cast<uint16_t>(connected >> port & USB_PORT_STAT_CONNECTION)};
    return EFI_SUCCESS;
  };
  connected = 0b111;
  fake::AddDrive(DriveBus::Sata);
  fake::AddDrive(DriveBus::Usb).label = u"LEFT";
  fake::AddDrive(DriveBus::Usb).label = u"RIGHT";
  EFI_HANDLE controller =
      fake::InstallDevicePath(DevicePath()
                                  .Append(ACPI_DEVICE_PATH, ACPI_DP, Bytes{0xD0, 0x41, 0x03, 0x0A, 0, 0, 0, 0})
                                  .Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, Bytes{0, 2}));
  Install(controller, host);
  ASSERT_EQ(ScanVolumes(), EFI_SUCCESS);
  EXPECT_EQ(Volumes().volumes.size(), 3u);
  EXPECT_FALSE(VolumesChanged());

  connected = 0b011;  // the stick in port 2 has gone, and its handles are still there
  // The handles are the same as at the scan, so only the port's status can tell.
  EXPECT_TRUE(VolumesChanged());
  ASSERT_EQ(ScanVolumes(), EFI_SUCCESS);
  ASSERT_EQ(Volumes().usbVolumes.size(), 1u);
  EXPECT_EQ(Volumes().Usb(0).label, u"LEFT");
  // With all ports empty both sticks go, while the SATA disk does not hang from a USB port and is
  // kept.
  connected = 0;
  ASSERT_EQ(ScanVolumes(), EFI_SUCCESS);
  EXPECT_EQ(Volumes().volumes.size(), 1u) << "the disk stays";
}

TEST(VolumeTable, ListsDirectoriesAndMatchingFiles) {
  fake::Drive& drive = fake::AddDrive(DriveBus::Usb);
  const String longName = String(200, u'y') + u".CAP";
  drive.files = {{u"\\d\\x.cap", Bytes(3)}, {u"\\d\\x.bin", {}}, {u"\\d\\sub\\z", {}}, {u"\\d\\" + longName, {}}};
  ScanVolumes();
  const DirectoryListing listing = ListDirectory(Volumes(), u"fs0:\\d", u".cap", u".CAP").value();
  std::vector<String> names;
  for (const DirectoryEntry& entry : listing) names.push_back(entry.name + (entry.isDirectory ? u"/" : u""));
  // The way up comes first, then the folder, then the files. The suffixes filter files only, so
  // x.bin is missing and sub is not.
  EXPECT_EQ(names, (std::vector<String>{u"../", u"sub/", u"x.cap", longName}));
  EXPECT_EQ(listing[2].size, 3u);
  EXPECT_FALSE(ListDirectory(Volumes(), u"fs0:\\none", u"", u""));
  // Handles must be closed after the failed listing too.
  EXPECT_EQ(drive.openFiles, 0u);
}

TEST(VolumeTable, NamesTwoSticksOfOneSizeByNumberAndLabel) {
  fake::AddDrive(DriveBus::Sata);
  fake::AddDrive(DriveBus::Usb).label = u"  ";
  fake::AddDrive(DriveBus::Usb).label = u"PHOTOS     ";
  ASSERT_EQ(ScanVolumes(), EFI_SUCCESS);
  // A label of spaces counts as none, and trailing spaces are cut.
  EXPECT_EQ(Volumes().Usb(0).usbLabel, u"fs1:\\ [USB 64 MB]");
  EXPECT_EQ(Volumes().Usb(1).usbLabel, u"fs2:\\ PHOTOS [USB 64 MB]");
  EXPECT_EQ(Volumes().Usb(1).label, u"PHOTOS");
}

TEST(VolumeTable, SaysWhyAFolderCannotBeListed) {
  fake::Drive& drive = fake::AddDrive(DriveBus::Usb);
  const String longest(256, u'a');  // With the root's backslash, as long as the file system takes.
  drive.files = {{u"\\" + longest, {}}, {u"\\d\\1.cap", {}}, {u"\\d\\2.cap", {}}, {u"\\d\\3.cap", {}}};
  ScanVolumes();
  EFI_STATUS status = EFI_SUCCESS;
  EXPECT_TRUE(OpenVolumeFile(Volumes(), u"fs0:\\" + longest, FileMode::Read, &status));
  // With the backslash, 257 characters pass and 258 do not, even when the file may be created.
  EXPECT_FALSE(OpenVolumeFile(Volumes(), u"fs0:\\" + longest + u"b", FileMode::Create, &status));
  EXPECT_EQ(status, EFI_BAD_BUFFER_SIZE);
  EXPECT_FALSE(ListDirectory(Volumes(), u"fs0:\\none", u"", u"", &status));
  EXPECT_EQ(status, EFI_NOT_FOUND);

  // Three files and the way up.
  EXPECT_EQ(ListDirectory(Volumes(), u"fs0:\\d", u".cap", u"", &status)->size(), 4u);
  drive.listedEntries = 4;  // The stick is pulled after "." , "..", 1.cap and 2.cap.
  // A listing that breaks off midway is dropped whole instead of being returned short.
  EXPECT_FALSE(ListDirectory(Volumes(), u"fs0:\\d", u".cap", u"", &status));
  EXPECT_EQ(status, EFI_NO_MEDIA);
  EXPECT_EQ(drive.openFiles, 0u);
}

TEST(WholeFile, WritingKeepsTheTailAndReportsFailureAsZero) {
  fake::Drive& drive = fake::AddDrive(DriveBus::Usb);
  drive.files[u"\\a"] = {1, 2, 3, 4};
  drive.capacity = 8;
  ScanVolumes();
  const File file = OpenVolumeFile(Volumes(), u"fs0:\\a", FileMode::Create);
  EXPECT_EQ(WriteWholeFile(file, Bytes{9, 9}), 2u);
  EXPECT_EQ(WriteWholeFile(file, {}), 0u);
  // Nine bytes exceed the drive's capacity of 8, and the result is 0 rather than a partial count.
  EXPECT_EQ(WriteWholeFile(file, Bytes(9)), 0u);
  EXPECT_EQ(WriteWholeFile(File(), Bytes(1)), 0u);
  // Writing starts at the front and does not truncate, so 3 and 4 survive.
  EXPECT_EQ(ToBytes(ReadWholeFile(file)), (Bytes{9, 9, 3, 4}));
}

TEST(FileStream, SearchesTheOwnVolumeFirst) {
  for (uint8_t number = 0; number < 3; ++number) {
    fake::Drive& drive = fake::AddDrive(DriveBus::Usb);
    drive.files[u"\\all"] = {number};
    if (number < 2) drive.files[u"\\others"] = {number};
    // Overwritten in each round, so the last drive, number 2, ends up as the own volume.
    ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle)->DeviceHandle = drive.handle;
  }
  EXPECT_EQ(ToBytes(ReadNamedFile("file://all")), Bytes{2});
  // The own volume has no such file, so the first drive that has it answers. The prefix also
  // matches in capitals.
  EXPECT_EQ(ToBytes(ReadNamedFile("FILE://others")), Bytes{0});
  EXPECT_EQ(ToBytes(ReadNamedFile("file://fs1:\\all")), Bytes{1});
  // Refused in turn: a name without the prefix, the built-in font's name in the wrong case, and
  // that font looked for on the drives.
  for (const char* name : {"all", "droidsans.ttf", "file://DroidSans.ttf"}) EXPECT_FALSE(FileOpenForRead(name)) << name;
}

TEST(FileStream, ReadsWholeOrNothing) {
  const Bytes font = ToBytes(ReadNamedFile(kEmbeddedFontName));
  fake::AddDrive(DriveBus::Sata).files[u"\\copy"] = font;
  for (const char* name : {"DroidSans.ttf", "file://copy"}) {
    FileStream stream = FileOpenForRead(name).value();
    Bytes part(10);
    EXPECT_EQ(stream.Seek(font.size() - 21, SeekOrigin::Start), EFI_SUCCESS);
    EXPECT_EQ(stream.Seek(16, SeekOrigin::Current), EFI_SUCCESS);
    // The seeks above leave 5 bytes, so this one would end one past the end. It and the oversized
    // read both leave the position alone, as the last read shows by getting the final 5 bytes.
    EXPECT_TRUE(EFI_ERROR(stream.Seek(6, SeekOrigin::Current)));
    EXPECT_EQ(stream.Read(part), 0u);
    part.resize(5);
    EXPECT_EQ(stream.Read(part), 5u);
    EXPECT_TRUE(SameBytes(part, ByteSpan(font).last(5)));
  }
}

}  // namespace
}  // namespace orvo
