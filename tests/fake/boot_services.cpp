#include "tests/fake/boot_services.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <utility>

#include "base/protocols.h"
#include "runtime/heap.h"
#include "tests/fake/collation.h"
#include "tests/fake/console.h"
#include "tests/fake/hii.h"
#include "tests/fake/machine.h"
#include "tests/fake/runtime_services.h"
#include "uefi/hob.h"
#include "uefi/status_code.h"

namespace orvo::fake {
namespace {

constexpr size_t kLargestAllocation = 256 * kMiB;
constexpr uint8_t kFreshMemory = 0xAF;

// The pool, and the driver's own heap beside it: one memory, counted and failed alike.
struct Memory {
  using Blocks = std::map<uintptr_t, size_t>;  // Keyed by the inverted address, which hides them from the leak checker.
  FaultPlan faults;
  Blocks pool;
  Blocks heap;
  size_t inUse = 0;
  size_t largest = 0;  // The largest block asked for since it was last taken.

  // Power goes off: what was not freed is gone.
  ~Memory() {
    for (const Blocks* blocks : {&pool, &heap}) {
      for (const auto& [key, size] : *blocks) std::free(reinterpret_cast<void*>(~key));
    }
  }
};

void* Allocate(Memory::Blocks Memory::*blocks, size_t size) {
  Memory& memory = Singleton<Memory>();
  memory.largest = std::max(memory.largest, size);
  if (memory.faults.Strikes() || size > kLargestAllocation) return nullptr;
  void* block = std::memset(std::malloc(size), kFreshMemory, size);
  (memory.*blocks)[~reinterpret_cast<uintptr_t>(block)] = size;
  memory.inUse += size;
  return block;
}

void Free(Memory::Blocks Memory::*blocks, void* block, const char* misuse) {
  const auto found = (Singleton<Memory>().*blocks).extract(~reinterpret_cast<uintptr_t>(block));
  if (!found) Misuse(misuse);
  Singleton<Memory>().inUse -= found.mapped();
  std::free(block);
}

EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE, size_t size, void** buffer) {
  *buffer = Allocate(&Memory::pool, size);
  return *buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI FreePool(void* buffer) {
  Free(&Memory::pool, buffer, "freeing what is not a pool block");
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI AllocatePages(EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE type, size_t pages, EFI_PHYSICAL_ADDRESS* memory) {
  return AllocatePool(type, pages * EFI_PAGE_SIZE, reinterpret_cast<void**>(memory));
}

EFI_STATUS EFIAPI FreePages(EFI_PHYSICAL_ADDRESS memory, size_t) { return FreePool(reinterpret_cast<void*>(memory)); }

EFI_STATUS EFIAPI InstallConfigurationTable(const EFI_GUID* guid, void* table) {
  auto& tables = Singleton<std::vector<EFI_CONFIGURATION_TABLE>>();
  std::erase_if(tables, [&](const EFI_CONFIGURATION_TABLE& entry) { return entry.VendorGuid == *guid; });
  if (table) tables.push_back({*guid, table});
  gST->ConfigurationTable = tables.data();
  gST->NumberOfTableEntries = tables.size();
  return EFI_SUCCESS;
}

struct Image {
  EFI_LOADED_IMAGE_PROTOCOL loaded{};
  DevicePath path;
};

Image* ImageOf(EFI_HANDLE handle) { return ProtocolOn<Image>(handle, EFI_LOADED_IMAGE_PROTOCOL::kGuid); }

std::list<Image>& Images() { return Singleton<std::list<Image>>(); }

EFI_HANDLE NewImage(EFI_HANDLE parent, DevicePath path) {
  Image& image = Images().emplace_back(Image{{.ParentHandle = parent, .SystemTable = gST}, std::move(path)});
  image.loaded.FilePath = const_cast<EFI_DEVICE_PATH_PROTOCOL*>(image.path.Get());
  return NewHandle(EFI_LOADED_IMAGE_PROTOCOL::kGuid, &image);
}

EFI_STATUS EFIAPI LoadImage(bool, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* where, const void* source,
                            size_t size, EFI_HANDLE* handle) {
  const DevicePath path = DevicePath::Copy(where).value_or(DevicePath());
  const EFI_STATUS status =
      Platform().onLoadImage ? Platform().onLoadImage(path, BytesAt(source, size)) : EFI_NOT_FOUND;
  if (!EFI_ERROR(status)) *handle = NewImage(parent, path);
  return status;
}

EFI_STATUS EFIAPI UnloadImage(EFI_HANDLE handle) {
  Image* image = ImageOf(handle);
  if (!image) return EFI_INVALID_PARAMETER;
  Uninstall(handle, image->loaded);
  Images().remove_if([&](const Image& each) { return &each == image; });
  return EFI_SUCCESS;
}

// Every image is an application, and so is unloaded when it returns.
EFI_STATUS EFIAPI StartImage(EFI_HANDLE handle, size_t* exitDataSize, char16_t**) {
  Image* image = ImageOf(handle);
  if (!image) return EFI_INVALID_PARAMETER;
  if (exitDataSize) *exitDataSize = 0;
  const EFI_STATUS status = Platform().onStartImage ? Platform().onStartImage(image->path, image->loaded) : EFI_SUCCESS;
  UnloadImage(handle);
  return status;
}

EFI_STATUS EFIAPI Stall(size_t microseconds) {
  AdvanceClock(microseconds);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetWatchdogTimer(size_t seconds, uint64_t, size_t, const char16_t*) {
  Platform().watchdogSeconds = seconds;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ConnectController(EFI_HANDLE controller, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL*,
                                    bool recursive) {
  return Platform().onConnect ? Platform().onConnect(controller, recursive) : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI DisconnectController(EFI_HANDLE, EFI_HANDLE, EFI_HANDLE) { return EFI_SUCCESS; }

EFI_STATUS EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
  if (!data || size == 0) return EFI_INVALID_PARAMETER;
  *crc = static_cast<uint32_t>(crc32_z(0, static_cast<const uint8_t*>(data), size));
  return EFI_SUCCESS;
}

void EFIAPI CopyMem(void* destination, const void* source, size_t size) { std::memmove(destination, source, size); }
void EFIAPI SetMem(void* buffer, size_t size, uint8_t value) { std::memset(buffer, value, size); }

EFI_STATUS EFIAPI ReportStatusCode(uint32_t type, uint32_t value, uint32_t, const EFI_GUID*,
                                   const EFI_STATUS_CODE_DATA* data) {
  if (type != EFI_DEBUG_CODE) {
    Platform().statusCodes.push_back({type, value});
    return EFI_SUCCESS;
  }
  const char* text = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data)->Ascii;
  Platform().debugLog += text;
  if (std::getenv("ORVO_DEBUG_LOG")) std::fputs(text, stderr);
  return EFI_SUCCESS;
}

std::vector<void (*)()>& Parts() {
  static auto* parts = new std::vector<void (*)()>;
  return *parts;
}

// Before any other initialiser of the process, as some of the driver's may already call the firmware.
[[gnu::constructor(200)]] void PowerOn() {
  static EFI_BOOT_SERVICES boot;
  boot = {.AllocatePages = AllocatePages,
          .FreePages = FreePages,
          .AllocatePool = AllocatePool,
          .FreePool = FreePool,
          .InstallConfigurationTable = InstallConfigurationTable,
          .LoadImage = LoadImage,
          .StartImage = StartImage,
          .UnloadImage = UnloadImage,
          .Stall = Stall,
          .SetWatchdogTimer = SetWatchdogTimer,
          .ConnectController = ConnectController,
          .DisconnectController = DisconnectController,
          .CalculateCrc32 = CalculateCrc32,
          .CopyMem = CopyMem,
          .SetMem = SetMem};
  static EFI_SYSTEM_TABLE system;
  system = {.Hdr = {.HeaderSize = sizeof(EFI_SYSTEM_TABLE)}, .FirmwareVendor = u"Host"};
  static EFI_STATUS_CODE_PROTOCOL statusCodes{ReportStatusCode};
  AddEventServices(boot);
  AddHandleServices(boot);
  gST = &system;
  gBS = system.BootServices = &boot;
  gRT = system.RuntimeServices = &RuntimeServices();
  gImageHandle = NewImage(nullptr, {});
  InstallOnNewHandle(statusCodes);
  InstallHii();
  InstallCollation();
}

}  // namespace

void RememberPart(void (*end)()) { Parts().push_back(end); }

void PowerCycle() {
  const std::vector<void (*)()> parts = Parts();
  for (auto end = parts.rbegin(); end != parts.rend(); ++end) (*end)();
  PowerOn();
}

FaultPlan& Allocations() { return Singleton<Memory>().faults; }
size_t PoolBytesInUse() { return Singleton<Memory>().inUse; }
size_t TakeLargestPoolRequest() { return std::exchange(Singleton<Memory>().largest, 0); }
PlatformState& Platform() { return Singleton<PlatformState>(); }

EFI_HANDLE NewHandle(const EFI_GUID& protocol, void* interface) {
  EFI_HANDLE handle = nullptr;
  Install(handle, protocol, interface);
  return handle;
}

EFI_HANDLE InstallDevicePath(const DevicePath& path, EFI_HANDLE handle) {
  const DevicePath& kept = Singleton<std::vector<DevicePath>>().emplace_back(path);
  Install(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid, const_cast<EFI_DEVICE_PATH_PROTOCOL*>(kept.Get()));
  return handle;
}

void SetHandOff(uint32_t bootMode, ByteSpan moreBlocks) {
  struct HandOffList {
    Bytes bytes;
  };
  Bytes* list = &Singleton<HandOffList>().bytes;
  const EFI_HOB_HANDOFF_INFO_TABLE first{.Header = {EFI_HOB_TYPE_HANDOFF, sizeof(first)}, .BootMode = bootMode};
  const EFI_HOB_GENERIC_HEADER end{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(end)};
  *list = ByteWriter().Write(first).Append(moreBlocks).Write(end).Finish();
  InstallConfigurationTable(&HOB_LIST_GUID, list->data());
}

}  // namespace orvo::fake

// The driver's heap, which in the firmware lives in its runtime.
void* orvo::AllocateHeapBlock(size_t size) { return fake::Allocate(&fake::Memory::heap, size); }
void orvo::FreeHeapBlock(void* block) {
  if (block) fake::Free(&fake::Memory::heap, block, "freeing what is not a heap block");
}
