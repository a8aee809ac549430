// Works out from each drive's device path and controller which connector it is on. The tables describe this board.
#include "pages/board/storage_ports.h"

#include <utility>

#include "base/ata_identify.h"
#include "base/containers.h"
#include "base/debug.h"
#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/devices/nvme_drives.h"
#include "engine/devices/processor_signature.h"
#include "engine/devices/sata_ports.h"
#include "pages/board/board_info.h"
#include "uefi/block_io.h"
#include "uefi/board/chipset.h"
#include "uefi/pci_io.h"
#include "uefi/pci_root_bridge_io.h"

namespace orvo {
namespace {

using namespace processor_signature;

// The mask leaves out its low model digit: these processors take the row of models 10h, which says the same.
constexpr uint32_t kFamily17hModel18h = 0x810F80;

// Ties a processor signature to the root port that the chipset sits behind. FindConnector compares
// the first PCI node of a drive's path with it.
struct ChipsetPortRow {
  uint32_t signature;
  PciFunction rootPort;
};

constexpr ChipsetPortRow kChipsetPortTable[] = {
    {kFamily15hModel60h, {0, 2, 4}}, {kFamily17hModel00h, {0, 1, 3}}, {kFamily17hModel10h, {0, 1, 2}},
    {kFamily17hModel20h, {0, 1, 2}}, {kFamily17hModel18h, {0, 1, 2}}, {kFamily17hModel70h, {0, 1, 3}},
};

// By ChipsetLocation::rootPortIndex.
constexpr PciFunction kRootPortConfigTable[] = {
    {0, 2, 1}, {0, 2, 2}, {0, 2, 3}, {0, 2, 4}, {0, 2, 5}, {0, 1, 1}, {0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 1, 5},
    {0, 1, 6}, {0, 1, 7}, {0, 3, 1}, {0, 3, 2}, {0, 3, 3}, {0, 3, 4}, {0, 3, 5}, {0, 3, 6}, {0, 3, 7}, {0, 4, 1},
};

// PCI Local Bus 3.0, chapter 6.
constexpr uint8_t kIdRegister = 0x00;
// Read as one byte this is the subclass alone. Read as two it also takes in the base class as the
// high byte, which is why AHCI appears as 0x0106 and NVM Express as 0x0108.
constexpr uint8_t kSubClassRegister = 0x0A;
constexpr uint8_t kSecondaryBusRegister = 0x19;
constexpr uint8_t kIdeSubClass = 0x01;
constexpr uint16_t kAhciClass = 0x0106;
constexpr uint16_t kNvmExpressClass = 0x0108;

using PortTexts = std::array<String, kBoardInfoProvider.storagePortCount>;
// Being set is also the mark that the drives were looked at: BuildStoragePortTexts returns at once
// until ResetStoragePortsState empties it.
std::optional<PortTexts> gPortTexts;

// Null for a processor without a row, and then FindConnector places no drive at all, not even one
// on the chipset.
const CpuSataController* FindCpuSata() {
  const ProcessorSignature processor = ProcessorSignature::Read();
  return FindIf(kCpuSataControllers,
                [&](const CpuSataController& row) { return processor.Matches(row.processorSignature); });
}

const ChipsetPortRow* FindChipsetPort() {
  const ProcessorSignature processor = ProcessorSignature::Read();
  return FindIf(kChipsetPortTable, [&](const ChipsetPortRow& row) { return processor.Matches(row.signature); });
}

// The bus behind a bridge is not fixed, so it is read from the bridge itself. The result is device
// 0 on that bus.
PciFunction Behind(PciFunction bridge, uint8_t function) {
  return {hardware::ReadMmio<uint8_t>(bridge.Register(kSecondaryBusRegister)), 0, function};
}

// LocateDevicePath picks the handle nearest the drive that carries PCI I/O, so this is the
// controller itself, where the first PCI node of the path may be just a bridge. The call moves the
// pointer it is given, hence the local copy.
std::optional<PciFunction> ControllerOf(const DevicePath& drive) {
  const EFI_DEVICE_PATH_PROTOCOL* rest = drive.Get();
  EFI_HANDLE handle = nullptr;
  if (EFI_ERROR(gBS->LocateDevicePath(&EFI_PCI_IO_PROTOCOL::kGuid, &rest, &handle))) return std::nullopt;
  auto* pci = ProtocolOn<EFI_PCI_IO_PROTOCOL>(handle);
  size_t segment = 0, bus = 0, device = 0, function = 0;
  if (!pci || EFI_ERROR(pci->GetLocation(pci, &segment, &bus, &device, &function))) return std::nullopt;
  return PciFunction{static_cast<uint8_t>(bus), static_cast<uint8_t>(device), static_cast<uint8_t>(function)};
}

// The chipset's root port also leads to the expansion slots.
bool IsAddOnStorageController(const DevicePath& drive) {
  const auto controller = ControllerOf(drive);
  // A drive whose controller can't be found is not called an add-on, so ChipsetConnector goes on
  // to treat it as the chipset's.
  if (!controller) return false;

  const auto id = hardware::ReadMmio<uint32_t>(controller->Register(kIdRegister));
  const bool chipsetId = Contains(kChipsetSataIds, id);
  // The ID alone does not settle it: the chipset's SATA controller must also sit at device 0 and
  // at its known function. Anything else goes on to the class test, where only AHCI and NVM
  // Express controllers count as add-ons.
  if (chipsetId && controller->device == 0 && controller->function == kChipsetSataFunction) return false;
  const auto pciClass = hardware::ReadMmio<uint16_t>(controller->Register(kSubClassRegister));
  return pciClass == kAhciClass || pciClass == kNvmExpressClass;
}

std::optional<PciFunction> FindChipsetSata() {
  const auto* chipset = Locate<ChipsetLocationProtocol>();
  // The index comes from another driver, so it is checked against the table before use. Index 5,
  // for example, selects the bridge {0, 1, 1}.
  if (!chipset || !chipset->location || chipset->location->rootPortIndex >= std::size(kRootPortConfigTable)) {
    return std::nullopt;
  }
  return Behind(kRootPortConfigTable[chipset->location->rootPortIndex], kChipsetSataFunction);
}

bool IsInIdeMode(PciFunction controller) {
  auto* bridge = Locate<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  const uint64_t address = EFI_PCI_ADDRESS(controller.bus, controller.device, controller.function, kSubClassRegister);
  // Stays 0 when there is no root bridge protocol, so the controller then counts as not being in
  // IDE mode.
  uint8_t subClass = 0;
  if (bridge) bridge->Pci.Read(bridge, EfiPciWidthUint8, address, 1, &subClass);
  return subClass == kIdeSubClass;
}

struct DrivePosition {
  PciFunction rootFunction;  // The first PCI node of the drive's path.
  uint32_t channel = 0;
  uint32_t device = 0;
};

size_t IdeConnectorOf(const DrivePosition& position) {
  return IdeConnector(position.channel, position.device, position.rootFunction.function);
}

std::optional<size_t> ChipsetConnector(const DevicePath& path, const DrivePosition& position) {
  // A drive on an expansion card shares its first PCI node with the chipset's own drives. It has
  // to be ruled out here, or its channel would be looked up in the chipset's port map and give it
  // a connector that isn't its own.
  const auto controller = IsAddOnStorageController(path) ? std::nullopt : FindChipsetSata();
  if (!controller) return std::nullopt;
  // The mode decides what the position means. In IDE mode the channel, device and function
  // together pick the connector; otherwise the channel is the port number and goes through the
  // map.
  if (IsInIdeMode(*controller)) return IdeConnectorOf(position);
  return ConnectorOfPort(kChipsetPortMap, position.channel);
}

std::optional<size_t> CpuConnector(const CpuSataController& row, const DrivePosition& position) {
  // A controller behind a bridge is asked at its real address, which Behind works out;
  // row.location is then only the bridge.
  if (IsInIdeMode(row.IsBehindBridge() ? Behind(row.location, row.Function()) : row.location)) {
    return IdeConnectorOf(position);
  }
  // The M.2 port counts as the socket only while the socket is switched to SATA. Otherwise the
  // channel is looked up among the row's ports like any other.
  if (position.channel == row.m2Port && M2SocketUsesSata(row.Pin())) return kM2Connector;
  return ConnectorOfPort(row.ports, position.channel);
}

// Chooses between the chipset's and the processor's port tables by the first PCI node of the
// drive's path. Gives nothing when the processor is in neither table, the path has no PCI node,
// WhichIde fails or the node matches neither root.
std::optional<size_t> FindConnector(EFI_HANDLE drive, EFI_DISK_INFO_PROTOCOL& disk) {
  const CpuSataController* cpu = FindCpuSata();
  const ChipsetPortRow* chipset = FindChipsetPort();
  const auto path = DevicePath::OfHandle(drive);
  const auto node = path ? path->Find(HARDWARE_DEVICE_PATH, HW_PCI_DP) : std::nullopt;
  const auto pci = node ? node->As<PCI_DEVICE_PATH>() : std::nullopt;
  if (!cpu || !chipset || !pci) return std::nullopt;

  // The path node holds no bus number. Bus 0 is filled in because the table rows name root
  // functions on bus 0, and the comparisons below cover the whole PciFunction.
  DrivePosition position{{0, pci->Device, pci->Function}};
  if (EFI_ERROR(disk.WhichIde(&disk, &position.channel, &position.device))) return std::nullopt;
  if (position.rootFunction == chipset->rootPort) return ChipsetConnector(*path, position);
  if (position.rootFunction == cpu->location) return CpuConnector(*cpu, position);
  return std::nullopt;
}

String PortText(size_t connector, bool asM2, const String& value) {
  // Connectors count from 0 and labels from 1, so connector 0 reads SATA6G_1.
  const String label = asM2 ? u"M.2: " : Format(u"SATA6G_%d: ", connector + 1);
  return kLabelColourCode + label + kValueColourCode + value;
}

String CapacityText(uint64_t bytes) {
  constexpr uint64_t kTenthOfGigabyte = 100'000'000;
  // Decimal gigabytes, cut off after one digit and not rounded: 500,107,862,016 bytes make 5001
  // tenths, shown as (500.1GB).
  const uint64_t tenths = bytes / kTenthOfGigabyte;
  return Format(u"(%ld.%dGB)", tenths / 10, tenths % 10);
}

String DriveText(size_t connector, const AtaIdentifyData& drive) {
  // An ATAPI drive is shown by its model alone, since a capacity would be that of the medium, if
  // one is in.
  if (drive.IsAtapi()) return PortText(connector, false, Format(u"%a ATAPI", drive.Model()));
  return PortText(connector, connector == kM2Connector,
                  ToUtf16(drive.Model()) + u' ' + CapacityText(drive.CapacityInBytes()));
}

// The socket takes a PCI Express drive as well as a SATA one.
void FindNvmeInM2Socket(PortTexts& texts) {
  for (EFI_HANDLE disk : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    // A disk outside the socket, or one that gives no NVMe model, leaves the text as it stands.
    const std::optional<String> model = IsInM2Socket(disk) ? ReadNvmeModel(disk) : std::nullopt;
    if (!model) continue;
    const EFI_BLOCK_IO_MEDIA& media = *ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(disk)->Media;
    // LastBlock is the address of the last block, so the count is one more: a LastBlock of 999
    // with blocks of 512 bytes gives 512,000 bytes.
    const String capacity = CapacityText((media.LastBlock + 1) * media.BlockSize);
    texts[kM2Connector] = PortText(kM2Connector, true, *model + u' ' + capacity);
  }
}

// For the debug log only; the stored texts keep their colour codes for the page.
String WithoutColourCodes(String text) {
  for (StringView code : {kLabelColourCode, kValueColourCode}) {
    for (size_t at = text.find(code); at != String::npos; at = text.find(code)) text.erase(at, code.size());
  }
  return text;
}

}  // namespace

void BuildStoragePortTexts() {
  if (gPortTexts) return;
  PortTexts& texts = gPortTexts.emplace();
  // Every connector gets its label and the "no reading" text first, so those where no drive is
  // found need no further handling.
  for (size_t connector = 0; connector < texts.size(); ++connector) {
    texts[connector] = PortText(connector, connector == kM2Connector, kNoReading);
  }
  // Two controllers may list one connector: it is the first drive's, as in the boot options' names, and the other
  // drive is named there by its port.
  std::array<bool, std::tuple_size_v<PortTexts>> taken{};
  for (EFI_HANDLE drive : HandlesWith<EFI_DISK_INFO_PROTOCOL>()) {
    auto* disk = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(drive);
    const auto connector = disk ? FindConnector(drive, *disk) : std::nullopt;
    // The exchange must stay last: it marks the connector as taken, and may only run once the
    // index is known to exist and to be in range.
    if (!connector || *connector >= texts.size() || std::exchange(taken[*connector], true)) continue;
    texts[*connector] = DriveText(*connector, AtaIdentifyData::Read(*disk));
  }
  // Runs after the loop because it writes over the M.2 text without looking at the taken marks.
  FindNvmeInM2Socket(texts);
  for (const String& text : texts) DebugPrint("storage ports: %s\n", WithoutColourCodes(text).c_str());
}

// The port must be below the board's storagePortCount, as the index goes unchecked. The reference
// holds until ResetStoragePortsState.
const String& GetStoragePortText(size_t port) {
  BuildStoragePortTexts();
  return (*gPortTexts)[port];
}

void ResetStoragePortsState() { gPortTexts.reset(); }

// The last argument tells whether the state is already as the reset would leave it.
const StateReset kStateReset{StateLayer::Pages, StateLife::Boot, ResetStoragePortsState, [] { return !gPortTexts; }};

}  // namespace orvo
