// The handle database (UEFI 2.10, section 7.3).
#include <deque>
#include <list>

#include "base/event.h"
#include "base/pool.h"
#include "tests/fake/boot_services.h"

namespace orvo::fake {
namespace {

// One protocol on one handle. A handle has no record of its own: it exists as long as some
// instance names it.
struct Instance {
  EFI_HANDLE handle;
  EFI_GUID protocol;
  void* interface;
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> users;
};

// One RegisterProtocolNotify call. Its address is the registration key that the caller gets, and
// unseen queues the handles not yet handed out through that key, oldest first.
struct Watcher {
  EFI_GUID protocol;
  EFI_EVENT event;
  std::deque<EFI_HANDLE> unseen;
};

// Instances and watchers sit in lists because pointers to them are given out and must survive the
// insertion and removal of others. lastHandle only grows, so a handle value is not reused after
// its protocols are gone. The first new handle is 0x1008 where pointers take 8 bytes.
struct Database {
  std::list<Instance> instances;
  std::list<Watcher> watchers;
  std::vector<EFI_GUID> history;
  uintptr_t lastHandle = 0x1000;
};

Database& State() { return Singleton<Database>(); }

// A null handle or protocol matches any.
Instance* Find(EFI_HANDLE handle, const EFI_GUID* protocol) {
  for (Instance& instance : State().instances) {
    if ((!handle || instance.handle == handle) && (!protocol || instance.protocol == *protocol)) return &instance;
  }
  return nullptr;
}

// Queues the handle with each matching watcher and signals its event. The raised TPL holds back
// notify functions of that level or lower until the lock is released, so they cannot change the
// watcher list while this loop walks it. std::max keeps a TPL that is already higher.
void Announce(EFI_HANDLE handle, const EFI_GUID& protocol) {
  const ScopedTpl lock(std::max(CurrentTpl(), TPL_NOTIFY));
  State().history.push_back(protocol);
  for (Watcher& watcher : State().watchers) {
    if (watcher.protocol != protocol) continue;
    watcher.unseen.push_back(handle);
    gBS->SignalEvent(watcher.event);
  }
}

// Gives the oldest unseen instance but leaves it queued; MarkSeen removes it. Handles whose
// protocol has been uninstalled since are dropped on the way: with A and B queued and A's instance
// gone, A is popped and B's is returned.
Instance* PeekUnseen(void* registration) {
  Watcher& watcher = *static_cast<Watcher*>(registration);
  for (; !watcher.unseen.empty(); watcher.unseen.pop_front()) {
    if (Instance* instance = Find(watcher.unseen.front(), &watcher.protocol)) return instance;
  }
  return nullptr;
}

EFI_STATUS EFIAPI InstallProtocol(EFI_HANDLE* handle, const EFI_GUID* protocol, EFI_INTERFACE_TYPE, void* interface) {
  // A given handle must exist and must not carry this protocol yet, so a handle has at most one
  // instance per GUID.
  if (*handle && (!Find(*handle, nullptr) || Find(*handle, protocol))) return EFI_INVALID_PARAMETER;
  // Checked before any change, so this failure leaves no instance, new handle or announcement.
  if (Allocations().Strikes()) return EFI_OUT_OF_RESOURCES;
  if (!*handle) *handle = reinterpret_cast<EFI_HANDLE>(State().lastHandle += sizeof(void*));
  State().instances.push_back({*handle, *protocol, interface});
  Announce(*handle, *protocol);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReinstallProtocol(EFI_HANDLE handle, const EFI_GUID* protocol, void* old, void* interface) {
  Instance* instance = handle ? Find(handle, protocol) : nullptr;
  if (!instance || instance->interface != old) return EFI_NOT_FOUND;
  // The instance is changed in place and keeps its users. The new announcement makes watchers see
  // the handle once more.
  instance->interface = interface;
  Announce(handle, *protocol);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UninstallProtocol(EFI_HANDLE handle, const EFI_GUID* protocol, void* interface) {
  const size_t removed = State().instances.remove_if([&](const Instance& instance) {
    return instance.handle == handle && instance.protocol == *protocol && instance.interface == interface;
  });
  return removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// Installs pairs of GUID and interface up to a null GUID, all or nothing. The lock spans the loop
// so that notify functions find the whole set in place, not just its first protocol. A null handle
// becomes a new one with the first pair, and the later pairs join it through target. *handle is
// written on success only.
EFI_STATUS EFIAPI InstallProtocols(EFI_HANDLE* handle, ...) {
  const ScopedTpl lock(std::max(CurrentTpl(), TPL_NOTIFY));
  __builtin_ms_va_list pairs;
  __builtin_ms_va_start(pairs, handle);
  EFI_HANDLE target = *handle;
  std::vector<Instance> installed;
  while (const auto* protocol = __builtin_va_arg(pairs, const EFI_GUID*)) {
    void* interface = __builtin_va_arg(pairs, void*);
    if (const EFI_STATUS status = InstallProtocol(&target, protocol, EFI_NATIVE_INTERFACE, interface);
        EFI_ERROR(status)) {
      // Watchers may have queued target already; PeekUnseen drops such entries once the instance
      // is gone.
      for (const Instance& undone : installed) UninstallProtocol(target, &undone.protocol, undone.interface);
      return status;
    }
    installed.push_back({target, *protocol, interface});
  }
  *handle = target;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UninstallProtocols(EFI_HANDLE handle, ...) {
  __builtin_ms_va_list pairs;
  __builtin_ms_va_start(pairs, handle);
  while (const auto* protocol = __builtin_va_arg(pairs, const EFI_GUID*)) {
    if (EFI_ERROR(UninstallProtocol(handle, protocol, __builtin_va_arg(pairs, void*)))) return EFI_INVALID_PARAMETER;
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI OpenProtocol(EFI_HANDLE handle, const EFI_GUID* protocol, void** interface, EFI_HANDLE agent,
                               EFI_HANDLE controller, uint32_t attributes) {
  if (!handle || !Find(handle, nullptr)) return EFI_INVALID_PARAMETER;
  Instance* instance = Find(handle, protocol);
  if (interface) *interface = instance ? instance->interface : nullptr;
  if (!instance) return EFI_UNSUPPORTED;
  // Only opens by a driver or for a child controller are recorded, so a HandleProtocol call leaves
  // no user behind.
  if (attributes & (EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER | EFI_OPEN_PROTOCOL_BY_DRIVER))
    instance->users.push_back({agent, controller, attributes, 1});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HandleProtocol(EFI_HANDLE handle, const EFI_GUID* protocol, void** interface) {
  return OpenProtocol(handle, protocol, interface, nullptr, nullptr, EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL);
}

EFI_STATUS EFIAPI CloseProtocol(EFI_HANDLE handle, const EFI_GUID* protocol, EFI_HANDLE agent, EFI_HANDLE controller) {
  Instance* instance = handle ? Find(handle, protocol) : nullptr;
  if (!instance) return EFI_NOT_FOUND;
  std::erase_if(instance->users,
                [&](const auto& user) { return user.AgentHandle == agent && user.ControllerHandle == controller; });
  return EFI_SUCCESS;
}

template <typename T>
EFI_STATUS ReturnInPool(const std::vector<T>& items, T** buffer, size_t* count) {
  *buffer = static_cast<T*>(AllocateCopyPool(ElementBytes(items)));
  *count = *buffer ? items.size() : 0;
  return *buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* protocol,
                                          EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count) {
  const Instance* instance = handle ? Find(handle, protocol) : nullptr;
  return instance ? ReturnInPool(instance->users, entries, count) : EFI_NOT_FOUND;
}

// The array is the caller's to free, but its GUID pointers lead into the database and hold only
// while the instances stay installed.
EFI_STATUS EFIAPI ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** protocols, size_t* count) {
  std::vector<EFI_GUID*> found;
  for (Instance& instance : State().instances) {
    if (instance.handle == handle) found.push_back(&instance.protocol);
  }
  return found.empty() ? EFI_INVALID_PARAMETER : ReturnInPool(found, protocols, count);
}

EFI_STATUS EFIAPI RegisterProtocolNotify(const EFI_GUID* protocol, EFI_EVENT event, void** registration) {
  if (!event) return EFI_INVALID_PARAMETER;
  State().watchers.push_back({*protocol, event});
  // As on real firmware, the instances that exist already count as unseen, but do not signal the event.
  for (const Instance& instance : State().instances) {
    if (instance.protocol == *protocol) State().watchers.back().unseen.push_back(instance.handle);
  }
  *registration = &State().watchers.back();
  return EFI_SUCCESS;
}

std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* protocol, void* registration) {
  std::vector<EFI_HANDLE> found;
  if (search == ByRegisterNotify) {
    if (const Instance* instance = PeekUnseen(registration)) found.push_back(instance->handle);
    return found;
  }
  for (const Instance& instance : State().instances) {
    // For AllHandles a handle counts at its first instance only, so one with three protocols is
    // listed once.
    if (search == AllHandles ? Find(instance.handle, nullptr) == &instance : instance.protocol == *protocol)
      found.push_back(instance.handle);
  }
  return found;
}

// Takes the front handle off the queue only after a successful answer, so a LocateHandle call that
// fails on a small buffer can be repeated for the same handle. PeekUnseen must have found an
// instance just before, which makes the front the handle that was returned.
EFI_STATUS MarkSeen(EFI_STATUS status, void* registration) {
  if (registration && !EFI_ERROR(status)) static_cast<Watcher*>(registration)->unseen.pop_front();
  return status;
}

EFI_STATUS EFIAPI LocateHandle(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* protocol, void* key, size_t* size,
                               EFI_HANDLE* buffer) {
  const std::vector<EFI_HANDLE> found = Search(search, protocol, key);
  return found.empty() ? EFI_NOT_FOUND : MarkSeen(CopyOut(ElementBytes(found), size, buffer), key);
}

EFI_STATUS EFIAPI LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* protocol, void* key, size_t* count,
                                     EFI_HANDLE** buffer) {
  const std::vector<EFI_HANDLE> found = Search(search, protocol, key);
  *count = 0;
  *buffer = nullptr;
  return found.empty() ? EFI_NOT_FOUND : MarkSeen(ReturnInPool(found, buffer, count), key);
}

EFI_STATUS EFIAPI LocateProtocol(const EFI_GUID* protocol, void* registration, void** interface) {
  const Instance* instance = registration ? PeekUnseen(registration) : Find(nullptr, protocol);
  *interface = instance ? instance->interface : nullptr;
  return MarkSeen(instance ? EFI_SUCCESS : EFI_NOT_FOUND, registration);
}

EFI_STATUS EFIAPI LocateDevicePath(const EFI_GUID* protocol, const EFI_DEVICE_PATH_PROTOCOL** where,
                                   EFI_HANDLE* device) {
  const std::optional<DevicePath> wanted = DevicePath::Copy(*where);
  if (!wanted) return EFI_INVALID_PARAMETER;
  size_t longest = 0;
  for (EFI_HANDLE handle : Search(ByProtocol, protocol, nullptr)) {
    const std::optional<DevicePath> path = DevicePath::OfHandle(handle);
    // A path counts if the wanted one starts with it, and a longer match replaces a shorter, so
    // the nearest device wins over its parents.
    if (!path || !wanted->StartsWith(*path) || path->View().size() <= longest) continue;
    longest = path->View().size();
    *device = handle;
  }
  // The size counts the end node, so stepping back one node header lands on the first node not
  // matched. A 10-byte path, one 6-byte PCI node and the 4-byte end, moves *where by 6.
  if (longest == 0) return EFI_NOT_FOUND;
  *where = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(reinterpret_cast<const uint8_t*>(*where) + longest) - 1;
  return EFI_SUCCESS;
}

}  // namespace

std::vector<EFI_GUID>& InstallHistory() { return State().history; }

// Deletes the watcher itself, so its registration key must not be used after this.
void ForgetProtocolNotify(EFI_EVENT event) {
  State().watchers.remove_if([&](const Watcher& watcher) { return watcher.event == event; });
}

void AddHandleServices(EFI_BOOT_SERVICES& services) {
  services.InstallProtocolInterface = InstallProtocol;
  services.ReinstallProtocolInterface = ReinstallProtocol;
  services.UninstallProtocolInterface = UninstallProtocol;
  services.InstallMultipleProtocolInterfaces = InstallProtocols;
  services.UninstallMultipleProtocolInterfaces = UninstallProtocols;
  services.HandleProtocol = HandleProtocol;
  services.OpenProtocol = OpenProtocol;
  services.CloseProtocol = CloseProtocol;
  services.OpenProtocolInformation = OpenProtocolInformation;
  services.ProtocolsPerHandle = ProtocolsPerHandle;
  services.RegisterProtocolNotify = RegisterProtocolNotify;
  services.LocateHandle = LocateHandle;
  services.LocateHandleBuffer = LocateHandleBuffer;
  services.LocateProtocol = LocateProtocol;
  services.LocateDevicePath = LocateDevicePath;
}

}  // namespace orvo::fake
