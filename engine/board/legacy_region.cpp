#include "engine/board/legacy_region.h"

#include <array>
#include <utility>

#include "base/hardware.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "uefi/board/board_services.h"
#include "uefi/board/chipset.h"
#include "uefi/board/setup_variable.h"

namespace orvo {
namespace {

constexpr EFI_GUID kAcpi2Table = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr EFI_GUID kAcpi1Table = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr EFI_GUID kSmbiosTable = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr size_t kAcpi2PointerSize = 36;
constexpr size_t kAcpi1PointerSize = 20;
constexpr size_t kSmbiosEntryPointSize = 31;
constexpr size_t kParagraph = 16;
constexpr char kEfiSignature[] = "IFE$";

// AMD64 Architecture Programmer's Manual, volume 2, section 7.9.1.
using msr::kFixedRangeDramControls;
using msr::kFixedRanges;
using msr::kSystemConfiguration;
constexpr uint64_t kReadAndWriteMemory = 0x1818181818181818;

struct AcpiCopy {
  uint64_t address = 0;
  size_t size = 0;
  bool operator==(const AcpiCopy&) const = default;
} gAcpiCopy;

bool HasFixedRangeDramControls() {
  const CpuidResult id = hardware::Cpuid(cpuid::kVendorLeaf);
  const uint32_t name[] = {id.ebx, id.edx, id.ecx};
  const AsciiView vendor = AsAscii(AsBytes(name));
  return (vendor == "AuthenticAMD" || vendor == "HygonGenuine") &&
         (hardware::Cpuid(cpuid::kFeatureLeaf).edx & cpuid::kMtrrFeature);
}

void WriteFixedRanges(std::array<uint64_t, kFixedRanges.size()>& values) {
  const uint64_t configuration = hardware::ReadMsr(kSystemConfiguration);
  hardware::WriteMsr(kSystemConfiguration, configuration | kFixedRangeDramControls);
  for (size_t range = 0; range < values.size(); ++range) {
    const uint64_t previous = hardware::ReadMsr(kFixedRanges[range]);
    hardware::WriteMsr(kFixedRanges[range], std::exchange(values[range], previous));
  }
  hardware::WriteMsr(kSystemConfiguration, configuration);
}

// Makes the region writable for a scope. Each write hands back what it replaced.
class OpenLegacyRegion {
 public:
  OpenLegacyRegion() {
    ranges_.fill(kReadAndWriteMemory);
    if (supported_) WriteFixedRanges(ranges_);
  }
  ~OpenLegacyRegion() {
    if (supported_) WriteFixedRanges(ranges_);
  }

 private:
  const bool supported_ = HasFixedRangeDramControls();
  std::array<uint64_t, kFixedRanges.size()> ranges_;
};

ByteSpan FindAcpiPointer() {
  if (const void* pointer = FindConfigurationTable(kAcpi2Table)) return BytesAt(pointer, kAcpi2PointerSize);
  if (const void* pointer = FindConfigurationTable(kAcpi1Table)) return BytesAt(pointer, kAcpi1PointerSize);
  return {};
}

}  // namespace

void CopyTablesToLegacyRegion() {
  const ByteSpan acpi = FindAcpiPointer();
  auto* region = Locate<LegacyRegionCopyProtocol>();
  if (acpi.empty() || !region || ReadVariable(u"Exitflag", LegacyRegionCopyProtocol::kGuid)) return;

  uint64_t address = 0;
  if (!EFI_ERROR(region->Copy(acpi.data(), kParagraph, acpi.size(), &address))) gAcpiCopy = {address, acpi.size()};
  region->Copy(kEfiSignature, kParagraph, sizeof(kEfiSignature), nullptr);
  if (const void* smbios = FindConfigurationTable(kSmbiosTable)) {
    region->Copy(smbios, kParagraph, kSmbiosEntryPointSize, nullptr);
  }
}

void ClearLegacyRegionCopy() {
  const std::optional<SetupSettings> setup = ReadRecord<SetupSettings>();
  if (!gAcpiCopy.address || !setup || setup->csmLaunch != CsmLaunch::Enabled) return;
  const OpenLegacyRegion open;
  for (size_t offset = 0; offset < gAcpiCopy.size; ++offset)
    hardware::WriteMmio<uint8_t>(gAcpiCopy.address + offset, 0);
}

void ResetLegacyRegionState() { gAcpiCopy = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetLegacyRegionState,
                             [] { return AreDefault(gAcpiCopy); }};

}  // namespace orvo
