#include "engine/boot/launch.h"

#include <utility>

#include "base/debug.h"
#include "base/event.h"
#include "base/nvram.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "engine/boot/boot_screen.h"
#include "engine/boot/legacy_bios.h"
#include "engine/boot/shell_start.h"
#include "engine/boot/short_form.h"
#include "engine/front_end.h"
#include "engine/health/driver_health.h"
#include "engine/hooks/hooks.h"
#include "engine/input/post_requests.h"
#include "engine/security/drive_security.h"
#include "engine/strings/hii_strings.h"
#include "uefi/block_io.h"
#include "uefi/board/boot_status.h"
#include "uefi/board/console_control.h"
#include "uefi/file_system.h"
#include "uefi/firmware_volume.h"
#include "uefi/loaded_image.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

// PI 1.8, volume 3: the codes of the DXE boot-services driver class.
constexpr uint32_t kReadyToBootCode = 0x03051001;
constexpr uint32_t kBootOptionLoadError = 0x03051002;
constexpr uint32_t kBootOptionFailed = 0x03051003;

constexpr char16_t kBootCurrentName[] = u"BootCurrent";

// BootCurrent names the option for as long as it runs.
class CurrentOption {
 public:
  explicit CurrentOption(uint16_t number) {
    WriteVariable(kBootCurrentName, EFI_GLOBAL_VARIABLE, kThisBootAndOs, AsBytes(number));
  }
  ~CurrentOption() { DeleteVariable(kBootCurrentName, EFI_GLOBAL_VARIABLE); }
};

bool IsSingleBoot() { return gPostRequests.requestedFlow == BootFlowId::SingleBoot; }

void ReportError(ReportFailure report, uint32_t code) {
  if (report == ReportFailure::Yes) ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, code);
}

void ShowSecurityViolationBox() {
  gBootScreen.prepareForMessageBox();
  const uint16_t button = TokenOf(Str::Ok);
  uint8_t choice = 0;
  gEngine.protocol.ShowMessageBoxEx(
      GetHiiString(Str::SecureBootViolation).c_str(), GetHiiString(Str::SecureBootViolationText).c_str(), nullptr,
      MessageBoxScheme::Critical, MessageBoxType::Custom, &button, 1, nullptr, 0, &choice, nullptr);
}

void ShowSecurityViolation(EFI_STATUS status) {
  if (status != EFI_SECURITY_VIOLATION && status != EFI_ACCESS_DENIED) return;
  const EngineState state = std::exchange(gEngine.state, EngineState::GraphicalSetup);
  ShowSecurityViolationBox();
  gFrontEnd.text.reinstallBgrtTable();
  gEngine.state = state;
}

EFI_STATUS LoadBootImage(const DevicePath& path, EFI_HANDLE& image) {
  const EFI_STATUS status = gBS->LoadImage(true, gImageHandle, path.Get(), nullptr, 0, &image);
  // With this status the image has been loaded, although it must not be started.
  if (status == EFI_SECURITY_VIOLATION && image) gBS->UnloadImage(std::exchange(image, nullptr));
  ShowSecurityViolation(status);
  return status;
}

// A read makes the driver notice that the medium was changed.
void RefreshMedia(EFI_HANDLE device) {
  auto* blocks = ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(device);
  if (!blocks) return;
  const Buffer block = Buffer::Allocate(blocks->Media->BlockSize);
  if (block) blocks->ReadBlocks(blocks, blocks->Media->MediaId, 0, block.size(), block.data());
}

// For a path that names a file system and no file on it.
EFI_STATUS LoadRemovableMediaLoader(const DevicePath& path, EFI_HANDLE& image) {
  EFI_HANDLE device = FindUsbShortFormDevice(path);
  if (!device) device = path.LocateExactly(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
  if (!device) device = FindMediaFileSystem(path);
  std::optional<DevicePath> loader = device ? DevicePath::OfHandle(device) : std::nullopt;
  if (!loader) return EFI_NOT_FOUND;
  RefreshMedia(device);
  return LoadBootImage(loader->AppendFile(kRemovableMediaLoader), image);
}

EFI_STATUS LoadOptionImage(const DevicePath& given, EFI_HANDLE& image) {
  const std::optional<DevicePath> path = IsHardDriveShortForm(given) ? ExpandHardDrivePath(given) : given;
  if (!path) return EFI_NOT_FOUND;

  EFI_STATUS status = LoadBootImage(*path, image);
  if (EFI_ERROR(status) && !EFI_ERROR(RunDriverHealthForDevicePath(path->Get()))) status = LoadBootImage(*path, image);
  return EFI_ERROR(status) ? LoadRemovableMediaLoader(*path, image) : status;
}

}  // namespace

// A loader writes in the console's colours, not in those that the POST screen used last.
void GiveConsoleBack() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console) return;
  console->EnableCursor(console, false);
  if (gEngine.consoleAttribute) console->SetAttribute(console, static_cast<size_t>(*gEngine.consoleAttribute));
}

namespace {

void PrepareEfiBoot() {
  CallHook(kHookBeforeEfiBoot);
  gBootScreen.restoreSavedResolution();
  AnnounceStage(stage::kBeforeStartImage);
  RegisterShellStartNotifications();
}

void PrepareLegacyBoot() {
  CallHook(kHookBeforeLegacyBoot);
  gFrontEnd.text.removeBgrtTable();
}

void ClearConsoleAfterFailure() {
  gBootScreen.invalidateTextScreen();
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console) return;
  console->EnableCursor(console, false);
  console->SetAttribute(console, EFI_TEXT_ATTR(EFI_WHITE, EFI_BLACK));
  console->ClearScreen(console);
}

EFI_STATUS StartBootImage(EFI_HANDLE image, Bytes& loadOptions, ReportFailure report) {
  GiveConsoleBack();
  if (auto* loaded = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
    loaded->LoadOptions = loadOptions.empty() ? nullptr : loadOptions.data();
    loaded->LoadOptionsSize = static_cast<uint32_t>(loadOptions.size());
  }
  PrepareEfiBoot();
  const EFI_STATUS status = gBS->StartImage(image, nullptr, nullptr);

  CloseShellStartNotifications();
  CallHook(kHookAfterEfiBoot);
  AnnounceStage(stage::kAfterBootAttempt);
  gBootScreen.clearGopScreen();
  if (EFI_ERROR(status)) {
    ReportError(report, kBootOptionFailed);
    ClearConsoleAfterFailure();
  } else {
    gFrontEnd.text.reinstallBgrtTable();
  }
  return status;
}

EFI_STATUS LaunchEfi(const DevicePath& path, Bytes& loadOptions, ReportFailure report) {
  const EFI_TPL callersLevel = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);

  EFI_HANDLE image = nullptr;
  EFI_STATUS status = LoadOptionImage(path, image);
  if (EFI_ERROR(status)) {
    ReportError(report, kBootOptionLoadError);
  } else {
    status = StartBootImage(image, loadOptions, report);
  }

  if (callersLevel > TPL_APPLICATION) gBS->RaiseTPL(callersLevel);
  return status;
}

void LeaveGraphicsMode() {
  ConsoleControlProtocol* control = gEngine.consoleControl;
  ConsoleMode mode = ConsoleMode::Text;
  if (!control || EFI_ERROR(control->GetMode(control, &mode, nullptr, nullptr)) || mode == ConsoleMode::Text) return;
  control->SetMode(control, ConsoleMode::Text);
  gFrontEnd.text.reinstallBgrtTable();
}

EFI_STATUS LaunchLegacy(const DevicePath& path) {
  LeaveGraphicsMode();
  PrepareLegacyBoot();
  EFI_LEGACY_BIOS_PROTOCOL* bios = LocateLegacyBios();
  const EFI_STATUS status = bios ? bios->LegacyBoot(bios, path.Get(), 0, nullptr) : EFI_NOT_FOUND;
  if (status == EFI_SECURITY_VIOLATION) ShowSecurityViolationBox();
  CallHook(kHookAfterLegacyBoot);
  AnnounceStage(stage::kAfterBootAttempt);
  return status;
}

EFI_STATUS LaunchSingleBoot(bool legacy) {
  legacy ? PrepareLegacyBoot() : PrepareEfiBoot();
  auto* singleBoot = Locate<SingleBootProtocol>();
  const EFI_STATUS status = singleBoot ? singleBoot->Boot() : EFI_UNSUPPORTED;
  AnnounceStage(stage::kAfterBootAttempt);
  return status;
}

// Launches `file` below each handle of a protocol until it starts.
EFI_STATUS LaunchFromEach(const EFI_GUID& protocol, const DevicePath& file) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  for (EFI_HANDLE handle : HandlesWith(protocol)) {
    std::optional<DevicePath> path = DevicePath::OfHandle(handle);
    if (path) status = LaunchDevicePath(path->Append(file), {}, ReportFailure::No);
    if (!EFI_ERROR(status)) break;
  }
  return status;
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): the option may be gone by the time the loader returns.
EFI_STATUS LaunchDevicePath(DevicePath path, Bytes loadOptions, ReportFailure report) {
  const EngineState state = std::exchange(gEngine.state, EngineState::StartingBootOption);
  SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT);
  ReportStatusCode(EFI_PROGRESS_CODE, kReadyToBootCode);
  FreezeDrives();

  const bool legacy = GetBbsDeviceType(path).has_value();
  if (IsSingleBoot()) return LaunchSingleBoot(legacy);

  ResetTextGeometry();
  const EFI_STATUS status = legacy ? LaunchLegacy(path) : LaunchEfi(path, loadOptions, report);
  gEngine.state = state;
  return status;
}

EFI_STATUS LaunchBootOption(uint16_t number, std::span<const uint16_t> orderTail) {
  const BootOptionEntry* option = FindBootOption(number);
  if (!option) return EFI_NOT_FOUND;
  const CurrentOption current(number);
  if (!IsSingleBoot()) SetBbsPriorities(*option, orderTail);
  return LaunchDevicePath(option->devicePath, option->optionalData, ReportFailure::Yes);
}

EFI_STATUS LaunchBootMenuItem(size_t item, MenuOrder order, ReportFailure report) {
  CallHook(kHookBeforeMenuLaunch);
  const std::optional<BootMenuTarget> target = FindBootMenuItem(item, order);
  if (!target) return EFI_NOT_FOUND;
  const BootOptionEntry& option = *target->option;
  if (option.IsLegacy()) PrioritizeLegacyDevice(option, target->device);

  const CurrentOption current(option.number);
  EFI_HANDLE marker = nullptr;
  Install(marker, kBootMenuLaunchMarker, nullptr);
  const EFI_STATUS status = LaunchDevicePath(option.devicePath, option.optionalData, report);
  gBS->UninstallProtocolInterface(marker, &kBootMenuLaunchMarker, nullptr);
  return status;
}

EFI_STATUS LaunchFvFile(const EFI_GUID& file) {
  return LaunchFromEach(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid,
                        DevicePath().Append(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, AsBytes(file)));
}

EFI_STATUS LaunchFileFromFileSystems(StringView path) {
  return LaunchFromEach(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, DevicePath().AppendFile(path));
}

const BootOptionEntry* CurrentBootOption() {
  const std::optional<uint16_t> number = ReadVariableAs<uint16_t>(kBootCurrentName, EFI_GLOBAL_VARIABLE);
  return number ? FindBootOption(*number) : nullptr;
}

}  // namespace orvo
