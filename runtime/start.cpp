// The entry points of an image, and the lives of its static objects (Itanium C++ ABI, 3.3.6).
#include <span>

#include "runtime/image.h"

namespace {

using Constructor = void (*)();

struct Destructor {
  void (*destroy)(void* object);
  void* object;
  Destructor* earlier;
};

Destructor* latestDestructor = nullptr;

}  // namespace

// Defined by image.ld.
extern "C" [[gnu::visibility("hidden")]] const Constructor __init_array_start[], __init_array_end[];

namespace orvo {
namespace {

EFI_STATUS Run(EFI_HANDLE image, EFI_SYSTEM_TABLE* systemTable) {
  gImageHandle = image;
  gST = systemTable;
  gBS = systemTable->BootServices;
  gRT = systemTable->RuntimeServices;
  for (Constructor construct : std::span(__init_array_start, __init_array_end)) construct();
  return ImageMain();
}

void DestroyStaticObjects() {
  while (Destructor* destructor = latestDestructor) {
    latestDestructor = destructor->earlier;
    destructor->destroy(destructor->object);
    delete destructor;
  }
}

}  // namespace
}  // namespace orvo

extern "C" {

void* __dso_handle = nullptr;

int __cxa_atexit(void (*destroy)(void*), void* object, void*) {
  latestDestructor = new Destructor{destroy, object, latestDestructor};
  return 0;
}

EFI_STATUS EFIAPI StartDriver(EFI_HANDLE image, EFI_SYSTEM_TABLE* systemTable) {
  const EFI_STATUS status = orvo::Run(image, systemTable);
  if (EFI_ERROR(status)) orvo::DestroyStaticObjects();
  return status;
}

EFI_STATUS EFIAPI StartApplication(EFI_HANDLE image, EFI_SYSTEM_TABLE* systemTable) {
  const EFI_STATUS status = orvo::Run(image, systemTable);
  orvo::DestroyStaticObjects();
  return status;
}

}  // extern "C"
