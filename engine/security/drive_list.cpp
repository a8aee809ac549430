#include "engine/security/drive_list.h"

#include <algorithm>

#include "base/containers.h"
#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/devices/drive_names.h"
#include "engine/engine.h"
#include "engine/strings/hii_strings.h"
#include "uefi/disk_info.h"

namespace orvo {
namespace {

constexpr size_t kLongestName = 59;

struct DriveList {
  std::vector<HddDriveRecord> records;
  // The providers are given the addresses of these two.
  HddDriveRecord* first = nullptr;
  size_t count = 0;
} gDrives;

// A password in the form that a drive takes.
class DrivePassword {
 public:
  explicit DrivePassword(StringView text) {
    text = text.substr(0, sizeof(bytes) - 1);
    std::transform(text.begin(), text.end(), bytes, [](char16_t unit) { return UpperCaseAscii(unit); });
  }
  ~DrivePassword() { SecureWipe(AsMutableBytes(bytes)); }

  HddPassword bytes = {};
};

std::optional<String> NameDrive(EFI_HANDLE handle, const HddSecurityProtocol& security, const String& model,
                                size_t number) {
  if (security.busKind == HddSecurityProtocol::BusKind::NamedByModel) return model;
  if (security.busKind != HddSecurityProtocol::BusKind::NamedByPort) {
    return Format(u"%s%d:%s", GetHiiString(Str::NumberedDrive), number, model);
  }
  auto* info = ProtocolOn<EFI_DISK_INFO_PROTOCOL>(handle);
  uint32_t port = 0;
  uint32_t device = 0;
  if (!info || EFI_ERROR(info->WhichIde(info, &port, &device))) return std::nullopt;
  return Format(u"P%d:%s", port, model);
}

std::optional<HddDriveRecord> MakeRecord(EFI_HANDLE handle, size_t number) {
  auto* security = ProtocolOn<HddSecurityProtocol>(handle);
  const std::optional<DevicePath> path = DevicePath::OfHandle(handle);
  if (!security || !path || !path->Contains(HARDWARE_DEVICE_PATH, HW_PCI_DP)) return std::nullopt;
  security->driveCount = &gDrives.count;
  security->driveRecords = &gDrives.first;

  HddDriveRecord drive{.security = security, .hiiHandle = gEngine.hiiHandle, .handle = handle};
  const String model = WithoutTrailingBlanks(ToUtf16(FieldText(security->model)));
  const std::optional<String> name = NameDrive(handle, *security, model, number);
  const std::optional<uint16_t> status = GetHddStatus(drive);
  if (!name || !status) return std::nullopt;
  drive.locked = *status & HddSecurityProtocol::kLocked;
  drive.modelToken = NewStringAllLanguages(drive.hiiHandle, model);
  drive.nameToken = NewStringAllLanguages(drive.hiiHandle, name->substr(0, kLongestName));
  return drive;
}

}  // namespace

std::span<HddDriveRecord> EnumerateHddSecurityDrives() {
  const std::vector<EFI_HANDLE> handles = HandlesWith<HddSecurityProtocol>();
  std::vector<HddDriveRecord> records;
  records.reserve(handles.size());  // Growing would leave copies of passwords behind.
  for (EFI_HANDLE handle : handles) {
    const HddDriveRecord* known = FindIf(gDrives.records, [handle](const HddDriveRecord& drive) {
      return drive.handle == handle && drive.security == ProtocolOn<HddSecurityProtocol>(handle);
    });
    if (known) {
      records.push_back(*known);
    } else if (const std::optional<HddDriveRecord> drive = MakeRecord(handle, records.size())) {
      records.push_back(*drive);
    }
  }
  ForgetHddPasswords();
  gDrives.records = std::move(records);
  gDrives.first = gDrives.records.data();
  gDrives.count = gDrives.records.size();
  return gDrives.records;
}

HddDriveRecord* GetHddDriveRecord(size_t index) {
  const std::span<HddDriveRecord> drives = EnumerateHddSecurityDrives();
  return index < drives.size() ? &drives[index] : nullptr;
}

std::optional<uint16_t> GetHddStatus(const HddDriveRecord& drive) {
  uint16_t status = 0;
  return EFI_ERROR(drive.security->GetStatus(drive.security, &status)) ? std::nullopt : std::optional(status);
}

std::optional<uint32_t> GetHddPasswordFlags(const HddDriveRecord& drive) {
  uint32_t flags = 0;
  return EFI_ERROR(drive.security->GetPasswordFlags(drive.security, &flags)) ? std::nullopt : std::optional(flags);
}

EFI_STATUS UnlockHddDrive(StringView text, HddDriveRecord& drive, HddPasswordKind kind) {
  const DrivePassword password(text);
  if (EFI_ERROR(drive.security->Unlock(drive.security, kind, password.bytes))) return EFI_ACCESS_DENIED;
  CopyBytes(AsMutableBytes(drive.password), AsBytes(password.bytes));
  drive.locked = false;
  drive.handled |= kind == HddPasswordKind::Master;
  return EFI_SUCCESS;
}

EFI_STATUS SetHddPasswordForDrive(StringView text, HddDriveRecord& drive, HddPasswordKind kind) {
  const std::optional<uint16_t> state = GetHddStatus(drive);
  if (!state || (*state & HddSecurityProtocol::kLocked)) return EFI_ACCESS_DENIED;
  HddSecurityProtocol& security = *drive.security;
  const EFI_STATUS status = text.empty() ? security.DisablePassword(&security, kind, drive.password)
                                         : security.SetPassword(&security, kind, DrivePassword(text).bytes, 0);
  return EFI_ERROR(status) ? EFI_ACCESS_DENIED : EFI_SUCCESS;
}

void ForgetHddPasswords() {
  for (HddDriveRecord& drive : gDrives.records) SecureWipe(AsMutableBytes(drive.password));
}

void ResetDriveListState() { gDrives = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetDriveListState,
                             [] { return AreDefault(gDrives.records, gDrives.first, gDrives.count); }};

}  // namespace orvo
