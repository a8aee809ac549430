// Finds questions by id. Conditions do so all the time, so the lookup must not grow with the size of the forms.
#pragma once

#include "engine/setup_data/records.h"

namespace orvo {

// To be called whenever the pages have changed.
void RebuildQuestionIndex();

// The first question with this id on the page, or else in the page's formset. Null when there is none.
const SetupControl* FindQuestion(uint16_t pageNumber, uint16_t questionId);

// Forgets the question index, as at power-on.
void ResetQuestionIndexState();

}  // namespace orvo
