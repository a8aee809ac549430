// The boot services of the in-memory firmware: memory, events, the handle database, images, status codes.
#pragma once

#include <functional>
#include <vector>

#include "base/device_path.h"
#include "tests/fake/singleton.h"
#include "uefi/loaded_image.h"

namespace orvo::fake {

// Pool and page allocations, and the blocks of the driver's heap that report a shortage (buffers, bitmaps). Containers
// and `new` use the host's heap and are not counted.
FaultPlan& Allocations();
size_t PoolBytesInUse();
// The largest pool block asked for, granted or not, since the last call.
size_t TakeLargestPoolRequest();

size_t OpenEventCount();

// The GUID of each protocol installed so far, in order: stage announcements show here.
std::vector<EFI_GUID>& InstallHistory();

EFI_HANDLE NewHandle(const EFI_GUID& protocol, void* interface);

// Gives a handle (a new one for null) a copy of the path.
EFI_HANDLE InstallDevicePath(const DevicePath& path, EFI_HANDLE handle = nullptr);

struct StatusCode {
  uint32_t type;
  uint32_t value;

  friend bool operator==(const StatusCode&, const StatusCode&) = default;
};

// What the platform would do or see.
struct PlatformState {
  // Decides about LoadImage; refuses with EFI_NOT_FOUND when unset. `source` is empty for a load by path.
  std::function<EFI_STATUS(const DevicePath& path, ByteSpan source)> onLoadImage;
  // Stands for the image's entry.
  std::function<EFI_STATUS(const DevicePath& path, EFI_LOADED_IMAGE_PROTOCOL& image)> onStartImage;
  std::function<EFI_STATUS(EFI_HANDLE controller, bool recursive)> onConnect;

  size_t watchdogSeconds = 0;
  std::vector<StatusCode> statusCodes;  // Progress and error codes.
  Ascii debugLog;                       // Also printed when ORVO_DEBUG_LOG is set in the environment.
};

PlatformState& Platform();

// Publishes a hand-off list with that boot mode, followed by the given blocks.
void SetHandOff(uint32_t bootMode, ByteSpan moreBlocks = {});

// Between the parts of the in-memory firmware.
void FireDueTimers();
void AddEventServices(EFI_BOOT_SERVICES& services);
void AddHandleServices(EFI_BOOT_SERVICES& services);
void ForgetProtocolNotify(EFI_EVENT event);

}  // namespace orvo::fake
