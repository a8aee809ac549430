// A driver that reports its health, for the host and for the board: a disk array with one controller and one child.
#pragma once

#include <optional>

#include "base/debug.h"
#include "board/common/formset_driver.h"
#include "generated/forms/repair.h"
#include "uefi/component_name.h"
#include "uefi/driver_health.h"

namespace orvo::test {

// Keeps one driver in a static slot, because the protocol functions are static and reach their
// state through Get() rather than through the protocol pointer. Install publishes the forms, both
// protocols and the device handles; after that, health queries read the public fields and repairs
// write them. Restart replaces the object, so settings made on the one before are gone.
class HealthDriver {
 public:
  static HealthDriver& Get() { return *Slot(); }
  // A driver as it is after its image loads, in place of the one before.
  static HealthDriver& Restart() { return Slot().emplace(); }

  void Install(bool withChild = false) {
    forms_.Install();
    orvo::Install(handle, health_);
    orvo::Install(handle, names_);
    // The path has to be installed before Open, which opens that very protocol on the controller.
    InstallPath(controller, controllerPath, 1);
    Open(controller, EFI_OPEN_PROTOCOL_BY_DRIVER);
    if (!withChild) return;
    InstallPath(child, childPath, 2);
    Open(child, EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
  }

  EFI_HII_HANDLE Forms() const { return forms_.HiiHandle(); }

  EFI_HANDLE handle = nullptr;
  EFI_HANDLE controller = nullptr;
  EFI_HANDLE child = nullptr;
  DevicePath controllerPath;
  DevicePath childPath;

  // Read at each call, so a change made after Install shows in the next answer.
  EFI_DRIVER_HEALTH_STATUS status = EfiDriverHealthStatusRepairRequired;
  EFI_DRIVER_HEALTH_STATUS childStatus = EfiDriverHealthStatusRepairRequired;
  EFI_DRIVER_HEALTH_STATUS afterRepair = EfiDriverHealthStatusHealthy;
  size_t messageCount = 2;
  unsigned repairs = 0;

 private:
  static std::optional<HealthDriver>& Slot() {
    // Built in place at first use, so Get() finds a driver even if Restart was never called.
    static std::optional<HealthDriver> driver{std::in_place};
    return driver;
  }

  static void InstallPath(EFI_HANDLE& device, DevicePath& path, uint8_t number) {
    // The number makes the two vendor GUIDs differ, and with them the controller's path from the
    // child's.
    path.Append(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, AsBytes(EFI_GUID{number, 0xA88A}));
    orvo::Install(device, *const_cast<EFI_DEVICE_PATH_PROTOCOL*>(path.Get()));
  }

  void Open(EFI_HANDLE user, uint32_t attributes) {
    void* interface = nullptr;
    // Made for the record it leaves in the handle database, where this driver is the agent and
    // user is the controller or child; the interface itself is dropped.
    gBS->OpenProtocol(controller, &EFI_DEVICE_PATH_PROTOCOL::kGuid, &interface, handle, user, attributes);
  }

  // Null for a handle that is not ours. The driver itself (null, null) and the controller
  // (controller, null) share status, so repairing one changes the other; naming the child selects
  // childStatus. Without an installed child, a child handle from the caller matches nothing.
  EFI_DRIVER_HEALTH_STATUS* StatusOf(EFI_HANDLE someController, EFI_HANDLE someChild) {
    if (someController && someController != controller) return nullptr;
    return !someChild ? &status : someChild == child ? &childStatus : nullptr;
  }

  EFI_DRIVER_HEALTH_HII_MESSAGE* NewMessages() const {
    // With messageCount 2 this becomes Rebuilt, Advice and a zeroed entry that ends the list. The
    // count has to be at least 1, since front() needs an element.
    std::vector<EFI_DRIVER_HEALTH_HII_MESSAGE> list(messageCount, {Forms(), uint16_t(repair_forms::Text::Advice)});
    list.front().StringId = uint16_t(repair_forms::Text::Rebuilt);
    list.emplace_back();
    // The copy is in pool memory because it outlives the vector and is the caller's to free.
    return static_cast<EFI_DRIVER_HEALTH_HII_MESSAGE*>(AllocateCopyPool(ElementBytes(list)));
  }

  static EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                           EFI_DRIVER_HEALTH_STATUS* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                           EFI_HII_HANDLE* form) {
    const EFI_DRIVER_HEALTH_STATUS* known = Get().StatusOf(controller, child);
    // An unknown handle leaves the outputs untouched. For a known one, messages and form are
    // optional, and the form handle is null unless configuration is required.
    if (!known) return EFI_UNSUPPORTED;
    *status = *known;
    if (messages) *messages = Get().NewMessages();
    if (form) *form = *known == EfiDriverHealthStatusConfigurationRequired ? Get().Forms() : nullptr;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                  EFI_DRIVER_HEALTH_REPAIR_NOTIFY) {
    EFI_DRIVER_HEALTH_STATUS* known = Get().StatusOf(controller, child);
    if (!known) return EFI_UNSUPPORTED;
    *known = Get().afterRepair;
    DebugPrint("health driver: repair %d\n", ++Get().repairs);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL*, const char* language, const char16_t** name) {
    *name = u"Sample Array Driver";
    // The name is already set here, even when the language is refused. The whole string is
    // compared, so "en-US" is refused as well.
    return AsciiView(language) == "en" ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }

  static EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE child,
                                             const char* language, const char16_t** name) {
    *name = child ? u"Sample Volume" : u"Sample Array";
    return AsciiView(language) == "en" ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }

  FormSetDriver forms_{repair_forms::kForms};
  EFI_DRIVER_HEALTH_PROTOCOL health_{GetHealthStatus, Repair};
  EFI_COMPONENT_NAME2_PROTOCOL names_{GetDriverName, GetControllerName, "en;fr"};
};

}  // namespace orvo::test
