// Owned UEFI events and timers, and a scoped task priority level.
#pragma once

#include <utility>

#include "base/firmware.h"

namespace orvo {

// Closes its event when it goes. Each factory gives an Event that tests false when the firmware refused.
class Event {
 public:
  Event() = default;
  Event(Event&& other) noexcept : event_(other.Release()) {}
  Event& operator=(Event&& other) noexcept {
    std::swap(event_, other.event_);
    other.Close();
    return *this;
  }
  ~Event() { Close(); }
  // The same event, or none at all: no two owners hold one event.
  bool operator==(const Event&) const = default;

  static Event Create(uint32_t type, EFI_TPL tpl = 0, EFI_EVENT_NOTIFY notify = nullptr, void* context = nullptr);

  // A timer to poll with IsSignaled, or one that calls `notify`. It stands still until it is set.
  static Event Timer() { return Create(EVT_TIMER); }
  static Event Timer(EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context = nullptr) {
    return Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, tpl, notify, context);
  }

  // Calls `notify` whenever the protocol is installed, or the event group is signalled.
  static Event OnProtocol(const EFI_GUID& protocol, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context = nullptr);
  static Event OnGroup(const EFI_GUID& group, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context = nullptr);

  EFI_STATUS SetOnce(uint64_t milliseconds) const;
  EFI_STATUS SetPeriodic(uint64_t milliseconds) const;
  void Cancel() const;

  void Signal() const;
  bool IsSignaled() const;  // Also takes the signal back.

  EFI_EVENT Get() const { return event_; }
  explicit operator bool() const { return event_ != nullptr; }
  void Close();
  EFI_EVENT Release() { return std::exchange(event_, nullptr); }

 private:
  EFI_EVENT event_ = nullptr;
};

void SignalEventGroup(const EFI_GUID& group);

EFI_TPL CurrentTpl();

// Raises the task priority level for a scope.
class ScopedTpl {
 public:
  explicit ScopedTpl(EFI_TPL tpl) : previous_(gBS->RaiseTPL(tpl)) {}
  ~ScopedTpl() { gBS->RestoreTPL(previous_); }
  ScopedTpl(const ScopedTpl&) = delete;
  ScopedTpl& operator=(const ScopedTpl&) = delete;

  EFI_TPL Previous() const { return previous_; }

 private:
  EFI_TPL previous_;
};

}  // namespace orvo
