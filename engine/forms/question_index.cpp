// An open-addressed hash table of the live questions, by formset and question id.
#include "engine/forms/question_index.h"

#include <bit>

#include "base/state_reset.h"
#include "engine/forms/ifr.h"
#include "engine/setup_data/setup_data.h"

namespace orvo {
namespace {

// A power of two in size and at most half full. Questions with the same key follow each other in page order.
std::vector<const SetupControl*> gSlots;

size_t FirstSlot(EFI_HII_HANDLE hiiHandle, uint16_t questionId) {
  constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  return ((reinterpret_cast<uintptr_t>(hiiHandle) + questionId) * kGoldenRatio >> 32) & (gSlots.size() - 1);
}

size_t NextSlot(size_t slot) { return (slot + 1) & (gSlots.size() - 1); }

}  // namespace

void RebuildQuestionIndex() {
  gSlots.assign(std::bit_ceil(2 * CurrentSetupData().controls.size() + 1), nullptr);
  ForEachLiveControl([](const SetupControl& control) {
    if (!control.opcode || !ifr::IsQuestion(control.opcode)) return;
    size_t slot = FirstSlot(control.hiiHandle, control.questionId);
    while (gSlots[slot]) slot = NextSlot(slot);
    gSlots[slot] = &control;
  });
}

const SetupControl* FindQuestion(uint16_t pageNumber, uint16_t questionId) {
  const SetupPage* page = GetPageRecord(pageNumber);
  if (!page || !page->hiiHandle || gSlots.empty()) return nullptr;

  const SetupControl* first = nullptr;
  for (size_t slot = FirstSlot(page->hiiHandle, questionId); gSlots[slot]; slot = NextSlot(slot)) {
    const SetupControl* question = gSlots[slot];
    if (question->hiiHandle != page->hiiHandle || question->questionId != questionId) continue;
    if (question->pageNumber == pageNumber) return question;
    if (!first) first = question;
  }
  return first;
}

void ResetQuestionIndexState() { gSlots = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetQuestionIndexState,
                             [] { return AreDefault(gSlots); }};

}  // namespace orvo
