#include "base/event.h"

namespace orvo {
namespace {

constexpr uint64_t kTimerUnitsPerMillisecond = 10'000;

void EFIAPI DoNothing(EFI_EVENT, void*) {}

}  // namespace

Event Event::Create(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context) {
  Event event;
  if (EFI_ERROR(gBS->CreateEvent(type, tpl, notify, context, &event.event_))) event.Release();
  return event;
}

Event Event::OnProtocol(const EFI_GUID& protocol, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context) {
  Event event = Create(EVT_NOTIFY_SIGNAL, tpl, notify, context);
  void* registration = nullptr;
  if (event && EFI_ERROR(gBS->RegisterProtocolNotify(&protocol, event.Get(), &registration))) event.Close();
  return event;
}

Event Event::OnGroup(const EFI_GUID& group, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context) {
  Event event;
  if (EFI_ERROR(gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, tpl, notify, context, &group, &event.event_))) event.Release();
  return event;
}

EFI_STATUS Event::SetOnce(uint64_t milliseconds) const {
  return gBS->SetTimer(event_, TimerRelative, milliseconds * kTimerUnitsPerMillisecond);
}

EFI_STATUS Event::SetPeriodic(uint64_t milliseconds) const {
  return gBS->SetTimer(event_, TimerPeriodic, milliseconds * kTimerUnitsPerMillisecond);
}

void Event::Cancel() const {
  if (event_) gBS->SetTimer(event_, TimerCancel, 0);
}

void Event::Signal() const {
  if (event_) gBS->SignalEvent(event_);
}

bool Event::IsSignaled() const { return event_ && gBS->CheckEvent(event_) == EFI_SUCCESS; }

void Event::Close() {
  if (event_) gBS->CloseEvent(Release());
}

void SignalEventGroup(const EFI_GUID& group) { Event::OnGroup(group, TPL_CALLBACK, DoNothing).Signal(); }

EFI_TPL CurrentTpl() { return ScopedTpl(TPL_HIGH_LEVEL).Previous(); }

}  // namespace orvo
