// The queue between the HII database and the main loop.
#include "engine/forms/package_notifications.h"

#include <algorithm>
#include <vector>

#include "base/event.h"
#include "base/state_reset.h"
#include "engine/startup/hii_protocols.h"

namespace orvo {
namespace {

struct Notifications {
  std::vector<EFI_HANDLE> registrations;
  std::vector<FormSetNotification> queue;  // Guarded by TPL_NOTIFY, the highest level that the database is used at.
  bool operator==(const Notifications&) const = default;
};
Notifications gNotifications;

EFI_STATUS EFIAPI OnHiiPackageNotify(uint8_t, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE hiiHandle,
                                     EFI_HII_DATABASE_NOTIFY_TYPE type) {
  const ScopedTpl guard(TPL_NOTIFY);
  std::vector<FormSetNotification>& queue = gNotifications.queue;
  auto entry = std::find_if(queue.begin(), queue.end(), [=](const auto& each) { return each.hiiHandle == hiiHandle; });
  if (entry == queue.end()) entry = queue.insert(entry, {hiiHandle, false});
  entry->isNewList |= type == EFI_HII_DATABASE_NOTIFY_NEW_PACK;
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS RegisterPackageNotifications() {
  for (const EFI_HII_DATABASE_NOTIFY_TYPE type :
       {EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK, EFI_HII_DATABASE_NOTIFY_ADD_PACK}) {
    EFI_HANDLE registration = nullptr;
    const EFI_STATUS status = gHii.database->RegisterPackageNotify(gHii.database, EFI_HII_PACKAGE_FORMS, nullptr,
                                                                   OnHiiPackageNotify, type, &registration);
    if (EFI_ERROR(status)) return status;
    gNotifications.registrations.push_back(registration);
  }
  return EFI_SUCCESS;
}

void UnregisterPackageNotifications() {
  for (EFI_HANDLE registration : gNotifications.registrations) {
    gHii.database->UnregisterPackageNotify(gHii.database, registration);
  }
  gNotifications = {};
}

bool HasPackageNotification() { return !gNotifications.queue.empty(); }

std::optional<FormSetNotification> TakePackageNotification() {
  if (!HasPackageNotification()) return std::nullopt;
  const ScopedTpl guard(TPL_NOTIFY);
  const FormSetNotification oldest = gNotifications.queue.front();
  gNotifications.queue.erase(gNotifications.queue.begin());
  return oldest;
}

void ResetPackageNotificationsState() { gNotifications = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetPackageNotificationsState,
                             [] { return AreDefault(gNotifications); }};

}  // namespace orvo
