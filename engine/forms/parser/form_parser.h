// Turns the statements, questions, rules and checks of one form into the controls of its page.
#pragma once

#include "engine/forms/parser/form_page_table.h"
#include "engine/forms/parser/varstores.h"

namespace orvo {

struct FormSetParse {
  FormSetEntry& entry;
  VarStoreMap varStores;
  FormPageTable pages;
};

// `condition` is the condition of the formset that encloses the form, or null. The records of the page's earlier
// controls are used again.
void ParseFormControls(FormSetParse& formSet, const ifr::Opcode* form, const ifr::Opcode* condition, SetupPage& page);

}  // namespace orvo
