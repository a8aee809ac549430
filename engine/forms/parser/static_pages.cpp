// Binds static pages and controls to the forms packages that they were built from.
#include "engine/forms/parser/static_pages.h"

#include <utility>

#include "engine/forms/formsets.h"
#include "engine/forms/ifr.h"
#include "engine/forms/parser/formset_parser.h"
#include "engine/forms/parser/question_details.h"
#include "engine/forms/refresh_events.h"
#include "engine/setup_data/setup_data.h"

namespace orvo {
namespace {

using ifr::Opcode;

// RootPageFormTable: the forms that get an entry of their own on the root page.
constexpr uint16_t kRootPageForms[] = {10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018};

// The entries of the root page point into a package of the engine's own, a row of REFs after a formset's header.
constexpr size_t kFirstRootSlot = 27;
constexpr size_t kRootGuidOffset = sizeof(EFI_HII_PACKAGE_HEADER) + offsetof(EFI_IFR_FORM_SET, Guid);

const StaticSetupData& Blob() { return GetStaticSetupData(); }

bool HoldsForm(const FormSetEntry& entry, uint16_t formId) {
  const std::vector<const Opcode*> forms = ifr::FormsOf(ifr::FormSetOf(*entry.package));
  return std::any_of(forms.begin(), forms.end(), [=](const Opcode* form) { return ifr::Operand16(form) == formId; });
}

bool IsStale(const FormSetEntry& entry) {
  for (size_t index = 1; index < Blob().records.formSets.size(); ++index) {
    if (Blob().records.formSets[index] != entry.identity) continue;
    if (Blob().formSetSizes[index] != entry.package->size()) return true;
  }
  return false;
}

// Turns the offsets of static controls into opcodes. The package only has the expected length, so an offset counts
// only where an opcode begins.
class OpcodeOffsets {
 public:
  explicit OpcodeOffsets(const Bytes& package) : package_(package), isOpcode_(package.size()) {
    for (const Opcode* op : ifr::Inside(ifr::FormSetOf(package))) isOpcode_[ifr::Address(op) - package.data()] = true;
  }

  const Opcode* At(uint64_t offset) const {
    return offset < isOpcode_.size() && isOpcode_[offset] ? ifr::At(&package_[offset]) : nullptr;
  }

 private:
  const Bytes& package_;
  std::vector<bool> isOpcode_;
};

void BindControl(SetupControl& control, const FormSetEntry& entry, const OpcodeOffsets& offsets) {
  control.hiiHandle = entry.hiiHandle;
  control.ifr = entry.package;
  control.opcode = offsets.At(control.opcodeOffset);
  if (control.conditionOffset != 0) control.condition = offsets.At(control.opcodeOffset + control.conditionOffset);
  if (!control.opcode && control.condition && ifr::IsCheck(control.condition)) control.check = control.condition;
  if (!control.opcode || !ifr::IsQuestion(control.opcode)) return;

  if (control.opcode->OpCode == EFI_IFR_CHECKBOX_OP) control.type = GetCheckboxControlType(control.opcode);
  RegisterRefreshEvent(control);
  SetupVariable* variable = GetVariableRecord(control.variable);
  if (variable && !variable->hiiHandle) variable->hiiHandle = entry.hiiHandle;
}

class StaticPageBinder {
 public:
  explicit StaticPageBinder(std::span<FormSetEntry> entries)
      : entries_(entries),
        rootPackage_(new Bytes(kFirstRootSlot + 2 * Blob().records.pages.size() * sizeof(EFI_IFR_REF))) {
    StoreAt(*rootPackage_, kRootGuidOffset, Blob().rootFormSetGuid);
  }

  void Run() {
    const auto& pages = Blob().records.pages;
    root_ = pages.empty() ? &CurrentSetupData().AddPage({}) : &Copy(*pages.front());
    for (size_t number = 1; number < pages.size(); ++number) BindStaticRootEntry(*pages[number]);
    for (size_t number = 1; number < pages.size(); ++number) Bind(*pages[number]);
    Renumber();
    for (const SetupPage* page : copies_) AddRootEntry(page);
  }

 private:
  FormSetEntry* FindFormSetForForm(const SetupPage& page) const {
    const FormSetGuidRecord& identity = Blob().records.formSets[page.formSetIndex];
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const FormSetEntry& each) {
      return each.identity == identity && HoldsForm(each, page.formId);
    });
    return entry == entries_.end() ? nullptr : &*entry;
  }

  SetupPage& Copy(const SetupPage& original) {
    SetupPage header = original;
    header.controls.clear();
    SetupPage& page = CurrentSetupData().AddPage(std::move(header));
    for (const SetupControl* control : original.controls) {
      CurrentSetupData().AddControl(page, *control).pageNumber = page.pageNumber;
    }
    copies_.push_back(&page);
    if (&original == Blob().records.pages.front().get()) staticRootControls_ = page.controls;
    return page;
  }

  // Returns the offset of the new REF.
  size_t AddRootSlot(uint16_t prompt, uint16_t help) {
    StoreAt(*rootPackage_, nextSlot_, EFI_IFR_REF{{EFI_IFR_REF_OP, sizeof(EFI_IFR_REF), 0}, {{prompt, help}}});
    return std::exchange(nextSlot_, nextSlot_ + sizeof(EFI_IFR_REF));
  }

  void PointAtRootSlot(SetupControl& control, size_t slot) {
    control.opcode = ifr::At(rootPackage_->data() + slot);
    control.ifr = rootPackage_;
  }

  void BindStaticRootEntry(const SetupPage& page) {
    const FormSetEntry* entry = page.parentPage == kRootPage ? FindFormSetForForm(page) : nullptr;
    if (!entry) return;
    const auto formSet = ifr::Read<EFI_IFR_FORM_SET>(ifr::FormSetOf(*entry->package));
    const size_t slot = AddRootSlot(formSet.FormSetTitle, formSet.Help);
    for (SetupControl* control : staticRootControls_) {
      const bool isEntry = control->opcodeOffset == static_cast<int64_t>(slot);
      control->visible = false;
      if (isEntry) PointAtRootSlot(*control, slot);
      if (isEntry || control->type == SetupControlType::None) control->hiiHandle = entry->hiiHandle;
    }
  }

  void Bind(const SetupPage& original) {
    FormSetEntry* entry = FindFormSetForForm(original);
    if (entry && IsStale(*entry)) {
      if (!entry->parsed) ParseFormSet(*entry);
      return copies_.push_back(nullptr);
    }
    SetupPage& page = Copy(original);
    if (!entry) return;
    entry->parsed = true;
    page.hiiHandle = entry->hiiHandle;
    const OpcodeOffsets offsets(*entry->package);
    for (SetupControl* control : page.controls) BindControl(*control, *entry, offsets);
  }

  // Parsed pages have come between the static ones, and stale ones have gone.
  void Renumber() {
    const auto current = [this](uint16_t number, uint16_t otherwise) {
      return number < copies_.size() && copies_[number] ? copies_[number]->pageNumber : otherwise;
    };
    for (SetupPage* page : copies_) {
      if (!page) continue;
      page->parentPage = current(page->parentPage, kRootPage);
      for (SetupControl* control : page == root_ ? staticRootControls_ : page->controls) {
        control->destinationPage = current(control->destinationPage, kNoPage);
      }
    }
  }

  void AddRootEntry(const SetupPage* page) {
    if (!page || page == root_ || FormSetOf(*page).guid != kMainFormSetGuid) return;
    if (std::find(std::begin(kRootPageForms), std::end(kRootPageForms), page->formId) == std::end(kRootPageForms))
      return;
    SetupControl entry{
        .hiiHandle = page->hiiHandle, .type = SetupControlType::Ref, .destinationPage = page->pageNumber};
    PointAtRootSlot(entry, AddRootSlot(page->titleToken, 0));
    CurrentSetupData().AddControl(*root_, std::move(entry));
  }

  std::span<FormSetEntry> entries_;
  std::shared_ptr<Bytes> rootPackage_;  // A page may take two slots: as a top-level page and as a row of the table.
  size_t nextSlot_ = kFirstRootSlot;
  SetupPage* root_ = nullptr;
  std::vector<SetupControl*> staticRootControls_;
  std::vector<SetupPage*> copies_;  // By static page number; null for a stale page.
};

}  // namespace

void BindStaticPages(std::span<FormSetEntry> entries) { StaticPageBinder(entries).Run(); }

}  // namespace orvo
