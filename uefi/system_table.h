// The system table with its boot and runtime services: UEFI 2.10, chapters 4, 7 and 8.
#pragma once

#include "uefi/status.h"

struct EFI_DEVICE_PATH_PROTOCOL;
struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL;
struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

struct EFI_TABLE_HEADER {
  uint64_t Signature;
  uint32_t Revision;
  uint32_t HeaderSize;
  uint32_t CRC32;
  uint32_t Reserved;
};

inline constexpr EFI_TPL TPL_APPLICATION = 4;
inline constexpr EFI_TPL TPL_CALLBACK = 8;
inline constexpr EFI_TPL TPL_NOTIFY = 16;
inline constexpr EFI_TPL TPL_HIGH_LEVEL = 31;

inline constexpr uint32_t EVT_TIMER = 0x80000000;
inline constexpr uint32_t EVT_NOTIFY_WAIT = 0x100;
inline constexpr uint32_t EVT_NOTIFY_SIGNAL = 0x200;
inline constexpr uint32_t EVT_SIGNAL_EXIT_BOOT_SERVICES = 0x201;

inline constexpr EFI_GUID EFI_EVENT_GROUP_READY_TO_BOOT = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;

using EFI_EVENT_NOTIFY = void(EFIAPI*)(EFI_EVENT event, void* context);

enum EFI_TIMER_DELAY : uint32_t { TimerCancel, TimerPeriodic, TimerRelative };
enum EFI_ALLOCATE_TYPE : uint32_t { AllocateAnyPages, AllocateMaxAddress, AllocateAddress };
enum EFI_INTERFACE_TYPE : uint32_t { EFI_NATIVE_INTERFACE };
enum EFI_LOCATE_SEARCH_TYPE : uint32_t { AllHandles, ByRegisterNotify, ByProtocol };
enum EFI_RESET_TYPE : uint32_t { EfiResetCold, EfiResetWarm, EfiResetShutdown };

enum EFI_MEMORY_TYPE : uint32_t {
  EfiReservedMemoryType,
  EfiLoaderCode,
  EfiLoaderData,
  EfiBootServicesCode,
  EfiBootServicesData,
  EfiRuntimeServicesCode,
  EfiRuntimeServicesData,
  EfiConventionalMemory,
  EfiUnusableMemory,
  EfiACPIReclaimMemory,
  EfiACPIMemoryNVS,
  EfiMemoryMappedIO,
};

inline constexpr size_t EFI_PAGE_SIZE = 4096;

struct EFI_MEMORY_DESCRIPTOR {
  uint32_t Type;
  EFI_PHYSICAL_ADDRESS PhysicalStart;
  uint64_t VirtualStart;
  uint64_t NumberOfPages;
  uint64_t Attribute;
};

inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL = 0x01;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_GET_PROTOCOL = 0x02;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_TEST_PROTOCOL = 0x04;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER = 0x08;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_DRIVER = 0x10;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_EXCLUSIVE = 0x20;

struct EFI_OPEN_PROTOCOL_INFORMATION_ENTRY {
  EFI_HANDLE AgentHandle;
  EFI_HANDLE ControllerHandle;
  uint32_t Attributes;
  uint32_t OpenCount;
};

struct EFI_BOOT_SERVICES {
  EFI_TABLE_HEADER Hdr;

  EFI_TPL(EFIAPI* RaiseTPL)(EFI_TPL newTpl);
  void(EFIAPI* RestoreTPL)(EFI_TPL oldTpl);

  EFI_STATUS(EFIAPI* AllocatePages)(EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE, size_t pages, EFI_PHYSICAL_ADDRESS* memory);
  EFI_STATUS(EFIAPI* FreePages)(EFI_PHYSICAL_ADDRESS memory, size_t pages);
  EFI_STATUS(EFIAPI* GetMemoryMap)
  (size_t* size, EFI_MEMORY_DESCRIPTOR* map, size_t* key, size_t* stride, uint32_t* version);
  EFI_STATUS(EFIAPI* AllocatePool)(EFI_MEMORY_TYPE, size_t size, void** buffer);
  EFI_STATUS(EFIAPI* FreePool)(void* buffer);

  EFI_STATUS(EFIAPI* CreateEvent)(uint32_t type, EFI_TPL, EFI_EVENT_NOTIFY, void* context, EFI_EVENT* event);
  EFI_STATUS(EFIAPI* SetTimer)(EFI_EVENT, EFI_TIMER_DELAY, uint64_t hundredNanoseconds);
  EFI_STATUS(EFIAPI* WaitForEvent)(size_t count, EFI_EVENT* events, size_t* index);
  EFI_STATUS(EFIAPI* SignalEvent)(EFI_EVENT);
  EFI_STATUS(EFIAPI* CloseEvent)(EFI_EVENT);
  EFI_STATUS(EFIAPI* CheckEvent)(EFI_EVENT);

  EFI_STATUS(EFIAPI* InstallProtocolInterface)(EFI_HANDLE*, const EFI_GUID*, EFI_INTERFACE_TYPE, void* interface);
  EFI_STATUS(EFIAPI* ReinstallProtocolInterface)(EFI_HANDLE, const EFI_GUID*, void* oldInterface, void* newInterface);
  EFI_STATUS(EFIAPI* UninstallProtocolInterface)(EFI_HANDLE, const EFI_GUID*, void* interface);
  EFI_STATUS(EFIAPI* HandleProtocol)(EFI_HANDLE, const EFI_GUID*, void** interface);
  void* Reserved;
  EFI_STATUS(EFIAPI* RegisterProtocolNotify)(const EFI_GUID*, EFI_EVENT, void** registration);
  EFI_STATUS(EFIAPI* LocateHandle)
  (EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* key, size_t* size, EFI_HANDLE* buffer);
  EFI_STATUS(EFIAPI* LocateDevicePath)(const EFI_GUID*, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device);
  EFI_STATUS(EFIAPI* InstallConfigurationTable)(const EFI_GUID*, void* table);

  EFI_STATUS(EFIAPI* LoadImage)
  (bool bootPolicy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL*, const void* source, size_t sourceSize,
   EFI_HANDLE* image);
  EFI_STATUS(EFIAPI* StartImage)(EFI_HANDLE image, size_t* exitDataSize, char16_t** exitData);
  EFI_STATUS(EFIAPI* Exit)(EFI_HANDLE image, EFI_STATUS status, size_t exitDataSize, char16_t* exitData);
  EFI_STATUS(EFIAPI* UnloadImage)(EFI_HANDLE image);
  EFI_STATUS(EFIAPI* ExitBootServices)(EFI_HANDLE image, size_t mapKey);

  EFI_STATUS(EFIAPI* GetNextMonotonicCount)(uint64_t* count);
  EFI_STATUS(EFIAPI* Stall)(size_t microseconds);
  EFI_STATUS(EFIAPI* SetWatchdogTimer)(size_t seconds, uint64_t code, size_t dataSize, const char16_t* data);

  EFI_STATUS(EFIAPI* ConnectController)
  (EFI_HANDLE controller, EFI_HANDLE* drivers, const EFI_DEVICE_PATH_PROTOCOL* remaining, bool recursive);
  EFI_STATUS(EFIAPI* DisconnectController)(EFI_HANDLE controller, EFI_HANDLE driver, EFI_HANDLE child);

  EFI_STATUS(EFIAPI* OpenProtocol)
  (EFI_HANDLE, const EFI_GUID*, void** interface, EFI_HANDLE agent, EFI_HANDLE controller, uint32_t attributes);
  EFI_STATUS(EFIAPI* CloseProtocol)(EFI_HANDLE, const EFI_GUID*, EFI_HANDLE agent, EFI_HANDLE controller);
  EFI_STATUS(EFIAPI* OpenProtocolInformation)
  (EFI_HANDLE, const EFI_GUID*, EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count);

  EFI_STATUS(EFIAPI* ProtocolsPerHandle)(EFI_HANDLE, EFI_GUID*** protocols, size_t* count);
  EFI_STATUS(EFIAPI* LocateHandleBuffer)
  (EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* key, size_t* count, EFI_HANDLE** buffer);
  EFI_STATUS(EFIAPI* LocateProtocol)(const EFI_GUID*, void* registration, void** interface);
  EFI_STATUS(EFIAPI* InstallMultipleProtocolInterfaces)(EFI_HANDLE*, ...);
  EFI_STATUS(EFIAPI* UninstallMultipleProtocolInterfaces)(EFI_HANDLE, ...);

  EFI_STATUS(EFIAPI* CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void(EFIAPI* CopyMem)(void* destination, const void* source, size_t size);
  void(EFIAPI* SetMem)(void* buffer, size_t size, uint8_t value);
  EFI_STATUS(EFIAPI* CreateEventEx)
  (uint32_t type, EFI_TPL, EFI_EVENT_NOTIFY, const void* context, const EFI_GUID* group, EFI_EVENT* event);
};
static_assert(offsetof(EFI_BOOT_SERVICES, LocateProtocol) == 0x140 && sizeof(EFI_BOOT_SERVICES) == 0x178);

inline constexpr EFI_GUID EFI_GLOBAL_VARIABLE = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

inline constexpr uint32_t EFI_VARIABLE_NON_VOLATILE = 0x01;
inline constexpr uint32_t EFI_VARIABLE_BOOTSERVICE_ACCESS = 0x02;
inline constexpr uint32_t EFI_VARIABLE_RUNTIME_ACCESS = 0x04;
inline constexpr uint32_t EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS = 0x20;
inline constexpr uint32_t EFI_VARIABLE_APPEND_WRITE = 0x40;

struct EFI_TIME_CAPABILITIES {
  uint32_t Resolution;
  uint32_t Accuracy;
  bool SetsToZero;
};

struct EFI_CAPSULE_HEADER {
  EFI_GUID CapsuleGuid;
  uint32_t HeaderSize;
  uint32_t Flags;
  uint32_t CapsuleImageSize;
};

struct EFI_RUNTIME_SERVICES {
  EFI_TABLE_HEADER Hdr;

  EFI_STATUS(EFIAPI* GetTime)(EFI_TIME*, EFI_TIME_CAPABILITIES*);
  EFI_STATUS(EFIAPI* SetTime)(const EFI_TIME*);
  EFI_STATUS(EFIAPI* GetWakeupTime)(bool* enabled, bool* pending, EFI_TIME*);
  EFI_STATUS(EFIAPI* SetWakeupTime)(bool enable, const EFI_TIME*);

  void* SetVirtualAddressMap;
  void* ConvertPointer;

  EFI_STATUS(EFIAPI* GetVariable)
  (const char16_t* name, const EFI_GUID*, uint32_t* attributes, size_t* size, void* data);
  EFI_STATUS(EFIAPI* GetNextVariableName)(size_t* nameSize, char16_t* name, EFI_GUID*);
  EFI_STATUS(EFIAPI* SetVariable)
  (const char16_t* name, const EFI_GUID*, uint32_t attributes, size_t size, const void* data);

  void* GetNextHighMonotonicCount;
  void(EFIAPI* ResetSystem)(EFI_RESET_TYPE, EFI_STATUS, size_t dataSize, const void* data);

  void* UpdateCapsule;
  void* QueryCapsuleCapabilities;
  void* QueryVariableInfo;
};
static_assert(offsetof(EFI_RUNTIME_SERVICES, ResetSystem) == 0x68 && sizeof(EFI_RUNTIME_SERVICES) == 0x88);

struct EFI_CONFIGURATION_TABLE {
  EFI_GUID VendorGuid;
  void* VendorTable;
};

struct EFI_SYSTEM_TABLE {
  EFI_TABLE_HEADER Hdr;
  const char16_t* FirmwareVendor;
  uint32_t FirmwareRevision;
  EFI_HANDLE ConsoleInHandle;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* ConIn;
  EFI_HANDLE ConsoleOutHandle;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* ConOut;
  EFI_HANDLE StandardErrorHandle;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* StdErr;
  EFI_RUNTIME_SERVICES* RuntimeServices;
  EFI_BOOT_SERVICES* BootServices;
  size_t NumberOfTableEntries;
  EFI_CONFIGURATION_TABLE* ConfigurationTable;
};
static_assert(offsetof(EFI_SYSTEM_TABLE, BootServices) == 0x60 && sizeof(EFI_SYSTEM_TABLE) == 0x78);
