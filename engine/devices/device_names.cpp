#include "engine/devices/device_names.h"

#include "base/ata_identify.h"
#include "base/format.h"
#include "base/hardware.h"
#include "base/protocols.h"
#include "engine/devices/drive_names.h"
#include "engine/strings/hii_strings.h"
#include "uefi/block_io.h"

namespace orvo {
namespace {

constexpr size_t kLongestPathText = 511;
constexpr size_t kLongestDeviceName = 50;

constexpr uint8_t kMbrSignature = 1;
constexpr uint8_t kGptSignature = 2;
constexpr uint8_t kEndNodeWithHighBit = 0xFF;

constexpr uint8_t kUsbPhysicalClass = 5;
constexpr uint8_t kUsbMassStorageClass = 8;

// A field of a node, by its offset in UEFI 2.10, section 10.3. What a short node lacks reads as zero.
template <typename T>
T Field(const DevicePathNode& node, size_t offset) {
  return LoadAt<T>(node.bytes, offset).value_or(T{});
}

String PartitionText(const DevicePathNode& node) {
  const auto drive = node.As<HARDDRIVE_DEVICE_PATH>().value_or(HARDDRIVE_DEVICE_PATH{});
  const uint32_t number = drive.PartitionNumber;
  if (drive.SignatureType == kMbrSignature) {
    return Format(u"HD(Part%d,Sig%08X)", number, *LoadAt<uint32_t>(drive.Signature));
  }
  if (drive.SignatureType == kGptSignature) {
    return Format(u"HD(Part%d,Sig%g)", number, *LoadAt<EFI_GUID>(drive.Signature));
  }
  return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, drive.MBRType, drive.SignatureType);
}

constexpr unsigned Kind(uint8_t type, uint8_t subType) { return type << 8 | subType; }

String NodeText(const DevicePathNode& node) {
  if (node.type == ACPI_DEVICE_PATH || node.type == END_DEVICE_PATH_TYPE) return {};
  if (node.type == kEndNodeWithHighBit) return u"|";

  const uint8_t first = Field<uint8_t>(node, 4);
  const uint8_t second = Field<uint8_t>(node, 5);
  const EFI_GUID vendor = Field<EFI_GUID>(node, 4);
  switch (Kind(node.type, node.subType)) {
    case Kind(HARDWARE_DEVICE_PATH, HW_PCI_DP): return Format(u"PCI(%X|%X)\\", second, first);
    case Kind(HARDWARE_DEVICE_PATH, HW_PCCARD_DP): return Format(u"Pccard(Socket %x)\\", first);
    case Kind(HARDWARE_DEVICE_PATH, HW_VENDOR_DP): return Format(u"VenHw(%g)\\", vendor);
    case Kind(MESSAGING_DEVICE_PATH, MSG_ATAPI_DP):
      return Format(u"ATA(%s,%s)\\", first ? u"Sec" : u"Pri", second ? u"Sl" : u"Ma");
    case Kind(MESSAGING_DEVICE_PATH, MSG_SCSI_DP):
      return Format(u"SCSI(%x,%x)\\", Field<uint16_t>(node, 4), Field<uint16_t>(node, 6));
    case Kind(MESSAGING_DEVICE_PATH, MSG_USB_DP): return Format(u"USB(%x,%x)\\", first, second);
    case Kind(MESSAGING_DEVICE_PATH, MSG_VENDOR_DP): return Format(u"VenMsg(%g)\\", vendor);
    case Kind(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP): return PartitionText(node);
    case Kind(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP): return Format(u"CDROM(Entry%x)\\", Field<uint32_t>(node, 4));
    case Kind(MEDIA_DEVICE_PATH, MEDIA_VENDOR_DP): return Format(u"VenMedia(%g)\\", vendor);
    case Kind(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP): return LoadString(node.Payload()) + u"\\";
    default: return Format(u"DevicePath(Type %x, SubType %x)", node.type, node.subType);
  }
}

template <typename... Arguments>
String Location(Str format, const Arguments&... arguments) {
  return Format(GetHiiString(format), arguments...).substr(0, kLongestDeviceName);
}

// BBS index 0 is the floppy drive; the two drives of each channel follow.
bool IsSerialAta(uint16_t bbsIndex, std::span<const HDD_INFO> channels) {
  const size_t drive = bbsIndex - size_t{1};
  if (drive / 2 >= channels.size()) return false;
  const HDD_INFO& channel = channels[drive / 2];  // Packed: its words are read as bytes.
  return AtaIdentifyData(BytesAt(channel.IdentifyDrive[drive % 2], sizeof channel.IdentifyDrive[0])).IsSerialAta();
}

std::optional<String> AtaLocation(const DevicePathNode& node, bool serial) {
  constexpr Str kPositions[] = {Str::PrimaryMaster, Str::PrimarySlave, Str::SecondaryMaster, Str::SecondarySlave};
  const size_t position = Field<uint8_t>(node, 4) * 2 + Field<uint8_t>(node, 5);
  if (serial) return Location(Str::LocationSata, position);
  return position < std::size(kPositions) ? std::optional(Location(kPositions[position])) : std::nullopt;
}

String MacLocation(const DevicePathNode& node) {
  String address;
  for (const uint8_t byte : Field<std::array<uint8_t, 6>>(node, 4)) address += Format(u":%02X", byte);
  return Location(Str::LocationMac, ToAscii(address).substr(1));
}

String UsbClassLocation(uint8_t deviceClass) {
  if (deviceClass == kUsbPhysicalClass) return Location(Str::LocationUsbPhysical, deviceClass);
  if (deviceClass == kUsbMassStorageClass) return Location(Str::LocationUsbMassStorage, deviceClass);
  return Location(Str::LocationUsbClass, deviceClass);
}

std::optional<String> MessagingLocation(const DevicePathNode& node, bool serialAta) {
  switch (node.subType) {
    case MSG_ATAPI_DP: return AtaLocation(node, serialAta);
    case MSG_SCSI_DP: return Location(Str::LocationScsi, Field<uint16_t>(node, 4), Field<uint16_t>(node, 6));
    case MSG_FIBRECHANNEL_DP:
      return Location(Str::LocationFibreChannel, Field<uint64_t>(node, 8), Field<uint64_t>(node, 16));
    case MSG_1394_DP: return Location(Str::Location1394);
    case MSG_USB_DP: return Location(Str::LocationUsb, Field<uint8_t>(node, 4));
    case MSG_I2O_DP: return Location(Str::LocationI2o, Field<uint32_t>(node, 4));
    case MSG_INFINIBAND_DP: return Location(Str::LocationInfiniBand, Field<uint64_t>(node, 40));
    case MSG_VENDOR_DP: return Location(Str::LocationVendor);
    case MSG_MAC_ADDR_DP: return MacLocation(node);
    case MSG_IPv4_DP: return Location(Str::LocationIpv4, Field<uint16_t>(node, 12));
    case MSG_IPv6_DP: return Location(Str::LocationIpv6, Field<uint16_t>(node, 36));
    case MSG_UART_DP: return Location(Str::LocationUart, Field<uint64_t>(node, 8));
    case MSG_USB_CLASS_DP: return UsbClassLocation(Field<uint8_t>(node, 8));
    case MSG_DEVICE_LOGICAL_UNIT_DP: return Location(Str::LocationLogicalUnit, Field<uint8_t>(node, 4));
    case MSG_SATA_DP: return Location(Str::LocationSataPort, Field<uint16_t>(node, 4));
    case MSG_ISCSI_DP: return Location(Str::LocationIscsi, Field<uint64_t>(node, 8));
    default: return std::nullopt;
  }
}

std::optional<String> BbsTypeName(uint16_t deviceType) {
  constexpr std::pair<uint16_t, Str> kNames[] = {
      {BBS_FLOPPY, Str::BbsFloppy},
      {BBS_HARDDISK, Str::BbsHardDisk},
      {BBS_CDROM, Str::BbsOptical},
      {BBS_USB, Str::BbsUsb},
      {BBS_EMBED_NETWORK, Str::BbsEmbeddedNetwork},
      {BBS_BEV_DEVICE, Str::BbsBootEntryVector},
  };
  for (const auto& [type, name] : kNames) {
    if (type == deviceType) return GetHiiString(name);
  }
  return std::nullopt;
}

// The text lies in the first megabyte, at a real-mode address.
std::optional<String> ReadBbsDescription(const BBS_TABLE& device) {
  constexpr uint32_t kParagraph = 16;
  const uint32_t address = device.DescStringSegment * kParagraph + device.DescStringOffset;
  if (address == 0) return std::nullopt;
  String text;
  while (text.size() < kLongestDeviceName) {
    const uint8_t character = hardware::ReadMmio<uint8_t>(address + text.size());
    if (character == 0) break;
    text += character;
  }
  return text;
}

// A drive that only its option ROM knows has no handle in the BBS table, but the legacy BIOS has made one for it.
std::optional<DevicePath> FindLegacyDrive(const BBS_TABLE& device) {
  for (EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    std::optional<DevicePath> path = DevicePath::OfHandle(handle);
    const std::optional<DevicePathNode> node = path ? path->Find(BBS_DEVICE_PATH, kLegacyDriveSubType) : std::nullopt;
    if (!node) continue;
    ByteReader fields(node->Payload());
    if (fields.U8() == device.Bus && fields.U8() == device.Device && fields.U8() == device.Function &&
        fields.U64() == device.AssignedDriveNumber && fields.Ok()) {
      return path;
    }
  }
  return std::nullopt;
}

}  // namespace

String DevicePathToText(const DevicePath& path) {
  String text;
  for (const DevicePathNode& node : path.Nodes()) text += NodeText(node);
  return text.substr(0, kLongestPathText);
}

std::optional<String> GetBbsDeviceName(EFI_HANDLE device, uint16_t bbsIndex, std::span<const HDD_INFO> channels) {
  const DevicePath path = DevicePath::OfHandle(device).value_or(DevicePath());
  std::optional<String> location;
  for (const DevicePathNode& node : path.Nodes()) {
    if (node.type != MESSAGING_DEVICE_PATH) continue;
    if (std::optional<String> text = MessagingLocation(node, IsSerialAta(bbsIndex, channels))) location = text;
  }
  return location;
}

String GetLegacyDeviceName(const BBS_TABLE& device, uint16_t bbsIndex, std::span<const HDD_INFO> channels) {
  std::optional<String> name = ReadBbsDescription(device);
  if (!name) {
    name = Format(u"%s %s", GetBbsDeviceName(device.DeviceHandle, bbsIndex, channels).value_or(u"Unknown"),
                  BbsTypeName(device.DeviceType).value_or(u"Unknown"));
  }
  std::optional<DevicePath> path = DevicePath::OfHandle(device.DeviceHandle);
  if (!path && device.DeviceType != BBS_CDROM) path = FindLegacyDrive(device);
  if (const std::optional<String> size = path ? FindSizedDevice(*path) : std::nullopt) {
    name = Format(u"%s %s ", WithoutTrailingBlanks(*name), *size);
  }
  return name->substr(0, kLongestDeviceName);
}

}  // namespace orvo
