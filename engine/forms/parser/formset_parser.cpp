// The formset level: its class, the headers of its pages and its entry on the root page.
#include "engine/forms/parser/formset_parser.h"

#include "engine/forms/form_browser.h"
#include "engine/forms/parser/form_parser.h"
#include "engine/forms/presentation.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"

namespace orvo {
namespace {

using ifr::Opcode;

bool HasAcceptedClass(const Opcode* formSet) {
  const auto firstClass = ifr::Read<EFI_GUID>(formSet, offsetof(EFI_IFR_FORM_SET, ClassGuid));
  return firstClass == EFI_HII_PLATFORM_SETUP_FORMSET_GUID || firstClass == EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
}

std::vector<EFI_IFR_FORM_MAP_METHOD> MethodsOf(const Opcode* formMap) {
  return LoadArray<EFI_IFR_FORM_MAP_METHOD>(ifr::Tail(formMap, sizeof(EFI_IFR_FORM_MAP)));
}

bool IsFormMapWithoutMethod(const Opcode* form) {
  return form->OpCode == EFI_IFR_FORM_MAP_OP && MethodsOf(form).empty();
}

void ReadFormHeader(const Opcode* form, SetupPage& page) {
  page.notATab = page.modal = page.dynamic = page.standardFormMap = false;
  page.titleToken = GetTitleToken(form);
  if (form->OpCode != EFI_IFR_FORM_MAP_OP) return;

  const std::vector<EFI_IFR_FORM_MAP_METHOD> methods = MethodsOf(form);
  const auto standard = std::find_if(methods.begin(), methods.end(), [](const EFI_IFR_FORM_MAP_METHOD& method) {
    return EFI_GUID(method.MethodIdentifier) == EFI_HII_STANDARD_FORM_GUID;
  });
  page.standardFormMap = standard != methods.end();
  page.titleToken = (page.standardFormMap ? *standard : methods.front()).MethodTitle;
}

bool HasStaticPages(const EFI_GUID& formSet) {
  const SetupData& records = GetStaticSetupData().records;
  return std::any_of(records.pages.begin(), records.pages.end(),
                     [&](const auto& page) { return records.formSets[page->formSetIndex].guid == formSet; });
}

// The first page of another driver's formset is a tab only under SendForm. Otherwise it is listed as a dynamic page,
// unless it is reached in a way of its own.
void PlaceForeignPage(const EFI_GUID& formSet, SetupPage& page) {
  const bool listed = formSet != EFI_HII_DRIVER_HEALTH_FORMSET_GUID && formSet != EFI_HII_USER_CREDENTIAL_FORMSET_GUID;
  if (const SendFormRequest* request = CurrentSendForm()) {
    page.notATab = !(request->formSetGuid ? *request->formSetGuid == formSet : listed);
    return;
  }
  page.notATab = true;
  page.dynamic = listed;
  if (listed) page.parentPage = gFormsPlace.dynamicPageParent;
}

// An updated formset has its entry already.
void AddRootEntry(const SetupPage& first) {
  SetupPage& root = *GetPageRecord(kRootPage);
  const auto entry = std::find_if(root.controls.begin(), root.controls.end(), [&](const SetupControl* control) {
    return !control->opcode && control->destinationPage == first.pageNumber;
  });
  if (entry != root.controls.end()) return;
  CurrentSetupData().AddControl(
      root, {.hiiHandle = first.hiiHandle, .type = SetupControlType::Ref, .destinationPage = first.pageNumber});
}

void ParseForms(FormSetParse& parse, const Opcode* formSet) {
  auto row = parse.pages.Rows().begin();
  const Opcode* end = ifr::ScopeEnd(formSet);
  for (const Opcode* outer = ifr::Next(formSet); outer < end; outer = ifr::NextSibling(outer)) {
    const Opcode* condition = ifr::IsVisibilityCondition(outer) ? outer : nullptr;
    const Opcode* next = ifr::NextSibling(outer);
    for (; row != parse.pages.Rows().end() && row->form < next; ++row) {
      row->page->hiiHandle = parse.entry.hiiHandle;
      ReadFormHeader(row->form, *row->page);
      ParseFormControls(parse, row->form, condition, *row->page);
    }
  }
}

}  // namespace

EFI_STATUS ParseFormSet(FormSetEntry& entry) {
  entry.parsed = true;
  const Opcode* formSet = ifr::FormSetOf(*entry.package);
  if (!HasAcceptedClass(formSet)) return EFI_ABORTED;
  const std::vector<const Opcode*> forms = ifr::FormsOf(formSet);
  if (std::any_of(forms.begin(), forms.end(), IsFormMapWithoutMethod)) return EFI_INVALID_PARAMETER;

  FormSetParse parse{entry, VarStoreMap(entry), FormPageTable(formSet, entry.identity)};
  if (parse.pages.Rows().empty()) return EFI_SUCCESS;
  parse.pages.LinkParents();
  ParseForms(parse, formSet);

  SetupPage& first = *parse.pages.Rows().front().page;
  if (!HasStaticPages(entry.identity.guid)) {
    first.titleToken = GetTitleToken(formSet);
    PlaceForeignPage(entry.identity.guid, first);
  }
  AddRootEntry(first);
  return EFI_SUCCESS;
}

}  // namespace orvo
