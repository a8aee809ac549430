// Numbers a formset's forms and arranges them as a tree.
#include "engine/forms/parser/form_page_table.h"

#include "engine/setup_data/setup_data.h"

namespace orvo {
namespace {

using ifr::Opcode;

uint16_t RegisterFormSetGuid(const FormSetGuidRecord& identity) {
  std::vector<FormSetGuidRecord>& records = CurrentSetupData().formSets;
  const auto index = static_cast<uint16_t>(std::find(records.begin(), records.end(), identity) - records.begin());
  if (index == records.size()) records.push_back(identity);
  return index;
}

std::vector<SetupPage*> DetachedPages() {
  std::vector<SetupPage*> pages;
  for (const auto& page : CurrentSetupData().pages) {
    if (page->detached) pages.push_back(page.get());
  }
  return pages;
}

SetupPage* ReuseDetachedPage(const std::vector<SetupPage*>& pages, uint16_t formSetIndex, uint16_t formId) {
  for (SetupPage* page : pages) {
    if (!page->detached || page->formSetIndex != formSetIndex || page->formId != formId) continue;
    page->detached = false;
    return page;
  }
  return nullptr;
}

bool LeadsToAnotherFormSet(const EFI_IFR_REF4& ref, const SetupPage& from) {
  const EFI_GUID formSet = ref.FormSetId;
  return ref.DevicePath != 0 || (formSet != EFI_GUID{} && formSet != FormSetOf(from).guid);
}

}  // namespace

FormPageTable::FormPageTable(const Opcode* formSet, const FormSetGuidRecord& identity) {
  SetupData& data = CurrentSetupData();
  const uint16_t formSetIndex = RegisterFormSetGuid(identity);
  const std::vector<SetupPage*> detached = DetachedPages();
  for (const Opcode* form : ifr::FormsOf(formSet)) {
    const uint16_t formId = ifr::Read<EFI_IFR_FORM>(form).FormId;
    SetupPage* page = ReuseDetachedPage(detached, formSetIndex, formId);
    if (!page && data.pages.size() == kNoPage) break;
    if (!page) page = &data.AddPage({.formSetIndex = formSetIndex, .formId = formId});
    rows_.push_back({form, page});
    byFormId_.push_back(page);
  }
  std::sort(byFormId_.begin(), byFormId_.end(), [](const SetupPage* left, const SetupPage* right) {
    return std::pair(left->formId, left->pageNumber) < std::pair(right->formId, right->pageNumber);
  });
}

SetupPage* FormPageTable::Find(uint16_t formId) const {
  const auto found = std::lower_bound(byFormId_.begin(), byFormId_.end(), formId,
                                      [](const SetupPage* page, uint16_t id) { return page->formId < id; });
  return found != byFormId_.end() && (*found)->formId == formId ? *found : nullptr;
}

uint16_t FormPageTable::GetFormPageNumber(uint16_t formId) const {
  const SetupPage* page = Find(formId);
  return page ? page->pageNumber : kNoPage;
}

bool FormPageTable::ReachesFirstPage(const SetupPage& page) const {
  const SetupPage* ancestor = &page;
  for (size_t steps = 0; steps < rows_.size() && ancestor != rows_.front().page; ++steps) {
    ancestor = GetPageRecord(ancestor->parentPage);
  }
  return ancestor == rows_.front().page;
}

void FormPageTable::LinkParents() {
  if (rows_.empty()) return;
  SetupPage* first = rows_.front().page;
  for (const Row& row : rows_) row.page->parentPage = row.page == first ? kRootPage : first->pageNumber;

  for (const Row& row : rows_) {
    for (const Opcode* op : ifr::Inside(row.form)) {
      if (op->OpCode != EFI_IFR_REF_OP) continue;
      const auto ref = ifr::Read<EFI_IFR_REF4>(op);
      SetupPage* target = ref.FormId == 0 || LeadsToAnotherFormSet(ref, *row.page) ? nullptr : Find(ref.FormId);
      if (target && target != first && target != row.page) target->parentPage = row.page->pageNumber;
    }
  }
  for (const Row& row : rows_) {
    if (!ReachesFirstPage(*row.page)) row.page->parentPage = first->pageNumber;
  }
}

}  // namespace orvo
