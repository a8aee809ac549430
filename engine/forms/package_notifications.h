// Notes which package lists had their forms added, updated or removed. Only the handle is kept: what became of it is
// looked up when the change is applied, so any run of notifications for one handle comes down to a single step.
#pragma once

#include <optional>

#include "uefi/hii.h"

namespace orvo {

struct FormSetNotification {
  EFI_HII_HANDLE hiiHandle;
  bool isNewList;  // Even if the handle is a known one: the database may give a freed handle out again.
  bool operator==(const FormSetNotification&) const = default;
};

EFI_STATUS RegisterPackageNotifications();
void UnregisterPackageNotifications();

bool HasPackageNotification();
// The oldest.
std::optional<FormSetNotification> TakePackageNotification();

// Forgets the package notifications and what they queued, as at power-on.
void ResetPackageNotificationsState();

}  // namespace orvo
