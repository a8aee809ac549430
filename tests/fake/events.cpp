// Events, timers and task priority levels (UEFI 2.10, section 7.1).
#include <algorithm>
#include <memory>
#include <optional>

#include "tests/fake/boot_services.h"
#include "tests/fake/machine.h"

namespace orvo::fake {
namespace {

constexpr uint64_t kTimerUnitsPerMicrosecond = 10;

struct EventRecord {
  uint32_t type;
  EFI_TPL tpl;
  EFI_EVENT_NOTIFY notify;
  void* context;
  std::optional<EFI_GUID> group;
  bool signaled = false;
  std::optional<uint64_t> due;
  uint64_t period = 0;
};

struct Events {
  std::vector<std::unique_ptr<EventRecord>> open;
  std::vector<EventRecord*> pending;
  EFI_TPL tpl = TPL_APPLICATION;
};

Events& State() { return Singleton<Events>(); }

EventRecord* Find(EFI_EVENT event) {
  for (const auto& record : State().open) {
    if (record.get() == event) return record.get();
  }
  if (event) Misuse("use of a closed event");
  return nullptr;
}

void Dispatch() {
  std::vector<EventRecord*>& pending = State().pending;
  while (!pending.empty()) {
    const auto next =
        std::max_element(pending.begin(), pending.end(), [](auto* a, auto* b) { return a->tpl < b->tpl; });
    EventRecord* event = *next;
    if (event->tpl <= State().tpl) return;
    pending.erase(next);
    if (event->type & EVT_NOTIFY_SIGNAL) event->signaled = false;
    const EFI_TPL interrupted = std::exchange(State().tpl, event->tpl);
    event->notify(event, event->context);
    State().tpl = interrupted;
  }
}

void Queue(EventRecord& event) {
  if (std::count(State().pending.begin(), State().pending.end(), &event) == 0) State().pending.push_back(&event);
}

void MarkSignaled(EventRecord& event) {
  event.signaled = true;
  if (event.type & EVT_NOTIFY_SIGNAL) Queue(event);
}

EFI_TPL EFIAPI RaiseTpl(EFI_TPL tpl) {
  if (tpl < State().tpl) Misuse("RaiseTPL to a lower level");
  return std::exchange(State().tpl, tpl);
}

void EFIAPI RestoreTpl(EFI_TPL tpl) {
  if (tpl > State().tpl) Misuse("RestoreTPL to a higher level");
  State().tpl = tpl;
  Dispatch();
}

EFI_STATUS EFIAPI CreateEventEx(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, const void* context,
                                const EFI_GUID* group, EFI_EVENT* event) {
  const bool notifies = type & (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT);
  if (notifies && (!notify || tpl <= TPL_APPLICATION || tpl >= TPL_HIGH_LEVEL)) return EFI_INVALID_PARAMETER;
  if (Allocations().Strikes()) return EFI_OUT_OF_RESOURCES;
  auto record = std::make_unique<EventRecord>(EventRecord{type, tpl, notify, const_cast<void*>(context)});
  if (group) record->group = *group;
  *event = State().open.emplace_back(std::move(record)).get();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CreateEvent(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context, EFI_EVENT* event) {
  return CreateEventEx(type, tpl, notify, context, nullptr, event);
}

EFI_STATUS EFIAPI SetTimer(EFI_EVENT event, EFI_TIMER_DELAY kind, uint64_t time) {
  EventRecord* record = Find(event);
  if (!record || !(record->type & EVT_TIMER)) return EFI_INVALID_PARAMETER;
  const uint64_t delay = std::max<uint64_t>(time / kTimerUnitsPerMicrosecond, 1);
  record->due = kind == TimerCancel ? std::nullopt : std::optional(NowMicroseconds() + delay);
  record->period = kind == TimerPeriodic ? delay : 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SignalEvent(EFI_EVENT event) {
  const EventRecord* record = Find(event);
  if (!record) return EFI_INVALID_PARAMETER;
  for (const auto& other : State().open) {
    if (other.get() == record || (record->group && other->group == record->group)) MarkSignaled(*other);
  }
  Dispatch();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CloseEvent(EFI_EVENT event) {
  EventRecord* record = Find(event);
  if (!record) return EFI_INVALID_PARAMETER;
  ForgetProtocolNotify(event);
  std::erase(State().pending, record);
  std::erase_if(State().open, [&](const auto& open) { return open.get() == record; });
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CheckEvent(EFI_EVENT event) {
  EventRecord* record = Find(event);
  if (!record || (record->type & EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
  if (!record->signaled && (record->type & EVT_NOTIFY_WAIT)) {
    Queue(*record);
    Dispatch();
  }
  if (std::exchange(record->signaled, false)) return EFI_SUCCESS;
  SpendPoll();
  return EFI_NOT_READY;
}

EFI_STATUS EFIAPI WaitForEvent(size_t count, EFI_EVENT* events, size_t* index) {
  if (State().tpl != TPL_APPLICATION) return EFI_UNSUPPORTED;
  if (count == 0) return EFI_INVALID_PARAMETER;
  for (*index = 0;; *index = (*index + 1) % count) {
    if (const EFI_STATUS status = CheckEvent(events[*index]); status != EFI_NOT_READY) return status;
  }
}

}  // namespace

size_t OpenEventCount() { return State().open.size(); }

void FireDueTimers() {
  const uint64_t now = NowMicroseconds();
  for (const auto& event : State().open) {
    if (!event->due || *event->due > now) continue;
    event->due = event->period != 0 ? std::optional(std::max(*event->due + event->period, now)) : std::nullopt;
    MarkSignaled(*event);
  }
  Dispatch();
}

void AddEventServices(EFI_BOOT_SERVICES& services) {
  services.RaiseTPL = RaiseTpl;
  services.RestoreTPL = RestoreTpl;
  services.CreateEvent = CreateEvent;
  services.CreateEventEx = CreateEventEx;
  services.SetTimer = SetTimer;
  services.WaitForEvent = WaitForEvent;
  services.SignalEvent = SignalEvent;
  services.CloseEvent = CloseEvent;
  services.CheckEvent = CheckEvent;
}

}  // namespace orvo::fake
