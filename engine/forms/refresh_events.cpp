// The table of refresh events.
#include "engine/forms/refresh_events.h"

#include "base/event.h"
#include "base/state_reset.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/ifr.h"
#include "engine/forms/page_commit.h"
#include "engine/forms/presentation.h"

namespace orvo {
namespace {

struct RefreshEvent {
  const SetupControl* question;
  volatile bool signaled = false;
  Event event;
};

std::vector<std::unique_ptr<RefreshEvent>> gRefreshEvents;

void EFIAPI OnRefreshEvent(EFI_EVENT, void* context) { static_cast<RefreshEvent*>(context)->signaled = true; }

void Refresh(const SetupControl& question) {
  EFI_STATUS status = RefreshQuestionValue(question);
  if (question.interactive) {
    SnapshotQuestionValue(&question);
    status = InvokeQuestionCallback(question, question.questionId, EngineAction::Change);
  }
  if (!EFI_ERROR(status)) gFormsPresentation.redrawTextPage(question.pageNumber);
}

}  // namespace

void RegisterRefreshEvent(const SetupControl& question) {
  const ifr::Opcode* op = question.refreshedByEvent ? ifr::FindInside(question.opcode, EFI_IFR_REFRESH_ID_OP) : nullptr;
  if (!op) return;
  const auto group = ifr::Read<EFI_GUID>(op, offsetof(EFI_IFR_REFRESH_ID, RefreshEventGroupId));
  RefreshEvent& entry = *gRefreshEvents.emplace_back(new RefreshEvent{&question});
  entry.event = Event::OnGroup(group, TPL_CALLBACK, OnRefreshEvent, &entry);
}

void CloseRefreshEvents(EFI_HII_HANDLE hiiHandle) {
  std::erase_if(gRefreshEvents,
                [=](const auto& entry) { return !hiiHandle || entry->question->hiiHandle == hiiHandle; });
}

bool RefreshEventsPending() {
  return std::any_of(gRefreshEvents.begin(), gRefreshEvents.end(), [](const auto& entry) { return entry->signaled; });
}

void RefreshSignaledQuestions() {
  // A callback may run a dialog, whose loop may change the table.
  for (size_t position = 0; position < gRefreshEvents.size(); ++position) {
    RefreshEvent& entry = *gRefreshEvents[position];
    if (!entry.signaled) continue;
    entry.signaled = false;
    Refresh(*entry.question);
  }
}

void ResetRefreshEventsState() { gRefreshEvents.clear(); }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetRefreshEventsState,
                             [] { return gRefreshEvents.empty(); }};

}  // namespace orvo
