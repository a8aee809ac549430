// Typed access to the handle database. A protocol's type names its GUID as `kGuid`.
#pragma once

#include <vector>

#include "base/firmware.h"

namespace orvo {

// The first instance of a protocol, or null.
template <typename T>
T* Locate(const EFI_GUID& guid = T::kGuid) {
  void* interface = nullptr;
  return EFI_ERROR(gBS->LocateProtocol(&guid, nullptr, &interface)) ? nullptr : static_cast<T*>(interface);
}

// The instance on one handle, or null.
template <typename T>
T* ProtocolOn(EFI_HANDLE handle, const EFI_GUID& guid = T::kGuid) {
  void* interface = nullptr;
  return EFI_ERROR(gBS->HandleProtocol(handle, &guid, &interface)) ? nullptr : static_cast<T*>(interface);
}

// For marker protocols, whose interface may be null.
bool IsInstalled(const EFI_GUID& guid);
bool IsInstalledOn(EFI_HANDLE handle, const EFI_GUID& guid);

std::vector<EFI_HANDLE> EveryHandle();
std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& guid);

template <typename T>
std::vector<EFI_HANDLE> HandlesWith() {
  return HandlesWith(T::kGuid);
}

// A null handle is replaced by a new one.
inline EFI_STATUS Install(EFI_HANDLE& handle, const EFI_GUID& guid, void* interface) {
  return gBS->InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE, interface);
}

template <typename T>
EFI_STATUS Install(EFI_HANDLE& handle, T& interface) {
  return Install(handle, T::kGuid, &interface);
}

template <typename T>
EFI_STATUS InstallOnNewHandle(T& interface) {
  EFI_HANDLE handle = nullptr;
  return Install(handle, interface);
}

template <typename T>
EFI_STATUS Uninstall(EFI_HANDLE handle, T& interface) {
  return gBS->UninstallProtocolInterface(handle, &T::kGuid, &interface);
}

}  // namespace orvo
