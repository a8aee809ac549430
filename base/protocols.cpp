#include "base/protocols.h"

namespace orvo {
namespace {

std::vector<EFI_HANDLE> LocateHandles(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* guid) {
  std::vector<EFI_HANDLE> handles;
  size_t size = 0;
  EFI_STATUS status = EFI_BUFFER_TOO_SMALL;
  while (status == EFI_BUFFER_TOO_SMALL) {  // Handles can arrive between two calls.
    handles.resize(size / sizeof(EFI_HANDLE));
    status = gBS->LocateHandle(search, guid, nullptr, &size, handles.data());
  }
  handles.resize(EFI_ERROR(status) ? 0 : size / sizeof(EFI_HANDLE));
  return handles;
}

}  // namespace

bool IsInstalled(const EFI_GUID& guid) {
  void* interface = nullptr;
  return !EFI_ERROR(gBS->LocateProtocol(&guid, nullptr, &interface));
}

bool IsInstalledOn(EFI_HANDLE handle, const EFI_GUID& guid) {
  void* interface = nullptr;
  return !EFI_ERROR(gBS->HandleProtocol(handle, &guid, &interface));
}

std::vector<EFI_HANDLE> EveryHandle() { return LocateHandles(AllHandles, nullptr); }

std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& guid) { return LocateHandles(ByProtocol, &guid); }

}  // namespace orvo
