// Lists drivers and controllers with their health, and does what a status asks for.
#include "engine/health/driver_health.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/format.h"
#include "base/nvram.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/devices/device_names.h"
#include "engine/engine.h"
#include "engine/forms/presentation.h"
#include "engine/health/controller_names.h"
#include "engine/health/protocol_opens.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "uefi/driver_health.h"

namespace orvo {
namespace {

constexpr char16_t kControllerCountName[] = u"DrvHealthCtrlCnt";
constexpr EFI_GUID kControllerCountGuid = "58279C2D-FB19-466E-B42E-CD437016DC25"_guid;

constexpr size_t kMaxMessages = 15;

constexpr StringView kDriverHealthStatusNames[] = {
    u"Healthy", u"Repair Required", u"Configuration Required", u"Failed", u"Reconnect Required", u"Reboot Required",
};

// A controller or one of its children, or without either the driver as a whole, as one driver reports on it.
struct DriverHealthItem {
  EFI_HANDLE driver = nullptr;
  EFI_HANDLE controller = nullptr;
  EFI_HANDLE child = nullptr;
  EFI_DRIVER_HEALTH_STATUS status = EfiDriverHealthStatusHealthy;

  // Looked up for each call, since the driver may have been unloaded meanwhile.
  EFI_DRIVER_HEALTH_PROTOCOL* Health() const { return ProtocolOn<EFI_DRIVER_HEALTH_PROTOCOL>(driver); }

  bool Refresh(EFI_DRIVER_HEALTH_HII_MESSAGE** messages = nullptr, EFI_HII_HANDLE* form = nullptr) {
    auto* health = Health();
    return health && !EFI_ERROR(health->GetHealthStatus(health, controller, child, &status, messages, form));
  }

  bool Repair() const {
    auto* health = Health();
    return health && !EFI_ERROR(health->Repair(health, controller, child, nullptr));
  }
  bool operator==(const DriverHealthItem&) const = default;
};

// The controllers of the driver that the user has chosen.
std::vector<DriverHealthItem> gItems;

EFI_HANDLE HealthDriver(size_t position) {
  const std::vector<EFI_HANDLE> drivers = HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>();
  return position < drivers.size() ? drivers[position] : nullptr;
}

Ascii FirstLanguage(const EFI_COMPONENT_NAME2_PROTOCOL* names) {
  AsciiView languages = names && names->SupportedLanguages ? names->SupportedLanguages : "";
  return Ascii(TakeUntil(languages, ';'));
}

std::optional<String> DriverName(EFI_HANDLE driver) {
  auto* names = ProtocolOn<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
  const char16_t* name = nullptr;
  if (names && !EFI_ERROR(names->GetDriverName(names, FirstLanguage(names).c_str(), &name)))
    return String(ViewOf(name));
  const std::optional<DevicePath> path = DevicePath::OfHandle(driver);
  return path ? std::optional(DevicePathToText(*path)) : std::nullopt;
}

String WithStatus(const String& name, EFI_DRIVER_HEALTH_STATUS status) {
  if (status >= std::size(kDriverHealthStatusNames)) return name;
  return Format(u"%s     %s", name, kDriverHealthStatusNames[status]);
}

void CollectDriverHealthControllers(EFI_HANDLE driver) {
  std::vector<EFI_HANDLE> children = EveryHandle();
  const std::vector<EFI_HANDLE> controllers = children;
  children.insert(children.begin(), nullptr);
  auto* health = ProtocolOn<EFI_DRIVER_HEALTH_PROTOCOL>(driver);
  for (EFI_HANDLE controller : controllers) {
    for (EFI_HANDLE child : children) {
      DriverHealthItem item{driver, controller, child};
      if (EFI_ERROR(health->GetHealthStatus(health, controller, child, &item.status, nullptr, nullptr))) continue;
      gItems.push_back(item);
    }
  }
}

void ShowDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
  String text;
  for (size_t count = 0; messages && count < kMaxMessages && messages[count].HiiHandle; ++count) {
    if (const auto line = FindHiiString(messages[count].HiiHandle, messages[count].StringId)) text += *line + u'\n';
  }
  if (!text.empty()) ShowEngineMessageBox(GetHiiString(Str::DriverHealth), text);
}

void OpenConfigurationForm(SetupControl& control, EFI_HII_HANDLE form) {
  for (size_t number = 0; SetupPage* page = GetPageRecord(number); ++number) {
    if (page->hiiHandle != form) continue;
    control.destinationPage = page->pageNumber;
    page->notATab = false;
    if (page->pageNumber != control.pageNumber) page->parentPage = control.pageNumber;
    return gFormsPresentation.showTextPage(page->pageNumber);
  }
}

void Report(DriverHealthItem& item, SetupControl& control) {
  PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> messages;
  EFI_HII_HANDLE form = nullptr;
  if (!item.Refresh(messages.Out(), &form)) return;
  if (item.status == EfiDriverHealthStatusConfigurationRequired && form) OpenConfigurationForm(control, form);
  ShowDriverHealthMessages(messages.Get());
}

bool UserAgrees(Str question) {
  return ShowEngineMessageBox(GetHiiString(Str::DriverHealth), GetHiiString(question), MessageBoxType::OkCancel) ==
         kFirstButton;
}

void Reconnect(EFI_HANDLE controller) {
  gBS->DisconnectController(controller, nullptr, nullptr);
  gBS->ConnectController(controller, nullptr, nullptr, true);
}

void RepairAllAndReboot() {
  for (const DriverHealthItem& item : std::exchange(gItems, {})) {
    if (item.status == EfiDriverHealthStatusRepairRequired) item.Repair();
  }
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

constexpr uint32_t kManagingOpens = EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER;

// Whether the target is an agent or a controller of an open on the handle, or on one of those agents, and so on.
bool IsControllerDescendant(EFI_HANDLE handle, EFI_HANDLE target) {
  std::vector<EFI_HANDLE> reached{handle};
  for (size_t next = 0; next < reached.size(); ++next) {
    for (const auto& [protocol, open] : ListProtocolOpens(reached[next], kManagingOpens)) {
      if (open.AgentHandle == target || open.ControllerHandle == target) return true;
      if (std::find(reached.begin(), reached.end(), open.AgentHandle) == reached.end())
        reached.push_back(open.AgentHandle);
    }
  }
  return false;
}

// The device as the driver knows it: as a controller, or as the child of the controller that it has open for it.
std::optional<DriverHealthItem> ItemOfDevice(EFI_HANDLE driver, EFI_HANDLE device) {
  const auto opensOf = [driver](EFI_HANDLE controller) {
    std::vector<ProtocolOpen> opens = ListProtocolOpens(controller, kManagingOpens);
    std::erase_if(opens, [driver](const ProtocolOpen& each) { return each.open.AgentHandle != driver; });
    return opens;
  };
  if (driver == device || !opensOf(device).empty() || IsControllerDescendant(driver, device)) {
    return DriverHealthItem{driver, device};
  }
  for (EFI_HANDLE controller : EveryHandle()) {
    for (const ProtocolOpen& each : opensOf(controller)) {
      if (each.open.ControllerHandle == device) return DriverHealthItem{driver, controller, device};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<String> GetDriverHealthDriverName(size_t driver) {
  DriverHealthItem item{HealthDriver(driver)};
  if (!item.driver) return std::nullopt;
  const std::optional<String> name = DriverName(item.driver);
  if (!name) return Format(u"Driver At Handle %x", item.driver);
  return item.Refresh() ? WithStatus(*name, item.status) : name;
}

EFI_STATUS RefreshDriverHealthList(size_t driver) {
  gItems.clear();
  if (EFI_HANDLE handle = HealthDriver(driver)) CollectDriverHealthControllers(handle);
  const uint64_t count = gItems.size();
  const EFI_STATUS status = WriteVariable(kControllerCountName, kControllerCountGuid, kThisBootOnly, AsBytes(count));
  RefreshCachedVariable(VariableIndex::DriverHealthControllerCount);
  return status;
}

std::optional<String> GetDriverHealthControllerName(size_t position) {
  if (position >= gItems.size() || !gItems[position].Refresh()) return std::nullopt;
  const DriverHealthItem& item = gItems[position];
  auto* names = ProtocolOn<EFI_COMPONENT_NAME2_PROTOCOL>(item.driver);
  const std::optional<String> name =
      AskControllerName(names, item.controller, item.child, FirstLanguage(names).c_str());
  return WithStatus(name.value_or(Format(u"Controller %x Child %x", item.controller, item.child)), item.status);
}

void ProcessDriverHealthItem(SetupControl& control, size_t position) {
  if (position >= gItems.size()) return;
  DriverHealthItem item = gItems[position];
  switch (item.status) {
    case EfiDriverHealthStatusRepairRequired:
      if (item.Repair()) Report(item, control);
      break;
    case EfiDriverHealthStatusReconnectRequired:
      if (UserAgrees(Str::ProceedWithReconnect)) Reconnect(item.controller);
      break;
    case EfiDriverHealthStatusRebootRequired:
      if (UserAgrees(Str::ProceedWithReboot)) RepairAllAndReboot();
      break;
    default: Report(item, control);
  }
  if (position < gItems.size()) gItems[position] = item;
}

EFI_STATUS RunDriverHealthForDevicePath(const EFI_DEVICE_PATH_PROTOCOL* path) {
  EFI_HANDLE device = nullptr;
  const EFI_STATUS status = gBS->LocateDevicePath(&EFI_DEVICE_PATH_PROTOCOL::kGuid, &path, &device);
  if (EFI_ERROR(status)) return status;

  for (EFI_HANDLE driver : HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>()) {
    std::optional<DriverHealthItem> item = ItemOfDevice(driver, device);
    if (!item || !item->Refresh()) continue;
    if (item->status == EfiDriverHealthStatusRepairRequired && !item->Repair()) return EFI_UNSUPPORTED;
    return item->Refresh() && item->status == EfiDriverHealthStatusHealthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }
  return EFI_UNSUPPORTED;
}

void ResetDriverHealthState() { gItems = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetDriverHealthState,
                             [] { return AreDefault(gItems); }};

}  // namespace orvo
