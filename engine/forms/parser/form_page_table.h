// The pages of the formset being parsed, and which of them is whose parent.
#pragma once

#include "engine/forms/ifr.h"
#include "engine/setup_data/records.h"

namespace orvo {

class FormPageTable {
 public:
  struct Row {
    const ifr::Opcode* form;
    SetupPage* page;
  };

  // Makes a page for each form, or takes the page that the form had before the formset was updated.
  FormPageTable(const ifr::Opcode* formSet, const FormSetGuidRecord& identity);

  // In the order of the forms.
  const std::vector<Row>& Rows() const { return rows_; }

  // kNoPage when the formset has no such form.
  uint16_t GetFormPageNumber(uint16_t formId) const;

  // A form's parent is the last other form with a REF to it; without one, or in a circle, it is the first form.
  void LinkParents();

 private:
  SetupPage* Find(uint16_t formId) const;
  bool ReachesFirstPage(const SetupPage& page) const;

  std::vector<Row> rows_;
  std::vector<SetupPage*> byFormId_;
};

}  // namespace orvo
