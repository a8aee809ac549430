// The live formsets of a visit.
#include "engine/forms/formsets.h"

#include "base/containers.h"
#include "base/nvram.h"
#include "base/state_reset.h"
#include "engine/defaults/default_sets.h"
#include "engine/forms/callback_context.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/goto_targets.h"
#include "engine/forms/package_notifications.h"
#include "engine/forms/parser/formset_parser.h"
#include "engine/forms/parser/static_pages.h"
#include "engine/forms/parser/varstores.h"
#include "engine/forms/presentation.h"
#include "engine/forms/question_index.h"
#include "engine/forms/refresh_events.h"
#include "engine/setup_data/setup_data.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

constexpr char16_t kDynamicPageCountName[] = u"DynamicPageCount";
constexpr EFI_GUID kDynamicPageCountGuid = "B63BF800-F267-4F55-9217-E97FB3B69846"_guid;

struct LiveFormSets {
  std::vector<FormSetEntry> entries;
  bool applying = false;
  // The formsets whose questions were asked for their values while the notifications were applied: once is enough,
  // also when a driver updates its forms again while it answers.
  std::vector<EFI_HII_HANDLE> retrieved;
  bool operator==(const LiveFormSets&) const = default;
};
LiveFormSets gLive;

FormSetEntry* FindEntry(EFI_HII_HANDLE hiiHandle) {
  const auto entry = std::find_if(gLive.entries.begin(), gLive.entries.end(),
                                  [=](const FormSetEntry& each) { return each.hiiHandle == hiiHandle; });
  return entry == gLive.entries.end() ? nullptr : &*entry;
}

FormSetEntry& AddEntry(EFI_HII_HANDLE hiiHandle, FormsPackage package) {
  FormSetEntry& entry = gLive.entries.emplace_back(FormSetEntry{.hiiHandle = hiiHandle});
  entry.SetPackage(std::move(package));
  return entry;
}

// Written again only when the count has changed: a write of the same bytes changes nothing.
void PublishDynamicPageCount() {
  const auto& pages = CurrentSetupData().pages;
  const uint64_t count =
      std::count_if(pages.begin(), pages.end(), [](const auto& page) { return page->hiiHandle && page->dynamic; });
  uint32_t attributes = 0;
  const std::optional<Bytes> stored = ReadVariable(kDynamicPageCountName, kDynamicPageCountGuid, &attributes);
  if (stored != ToBytes(AsBytes(count)) || attributes != kThisBootOnly) {
    WriteVariable(kDynamicPageCountName, kDynamicPageCountGuid, kThisBootOnly, AsBytes(count));
  }
  RefreshCachedVariable(VariableIndex::DynamicPageCount);
}

// Pages that no form has taken over stay in the list, unbound, so that no page number changes.
void SettlePages() {
  for (const auto& page : CurrentSetupData().pages) page->detached = false;
  for (SetupControl* entry : GetPageRecord(kRootPage)->controls) {
    if (const SetupPage* page = GetPageRecord(entry->destinationPage)) entry->hiiHandle = page->hiiHandle;
  }
  RebuildQuestionIndex();
  ResolveRefTargets();
  PublishDynamicPageCount();
}

void DetachPages(EFI_HII_HANDLE hiiHandle) {
  CloseRefreshEvents(hiiHandle);
  for (const auto& page : CurrentSetupData().pages) {
    if (page->hiiHandle != hiiHandle) continue;
    gFormsPresentation.pageRemoved(*page);
    for (SetupControl* control : page->controls) control->hiiHandle = nullptr;
    page->hiiHandle = nullptr;
    page->detached = true;
  }
}

// A value edited by the user, kept for the question of the same id and width in the updated form.
struct PrivateEdit {
  uint16_t questionId;
  Bytes value;
};

const PrivateSlot* FindPrivateSlot(const FormSetEntry& entry, uint16_t questionId) {
  const auto slot = std::find_if(entry.privateSlots.begin(), entry.privateSlots.end(),
                                 [=](const PrivateSlot& each) { return each.questionId == questionId; });
  return slot == entry.privateSlots.end() ? nullptr : &*slot;
}

void NotePrivateBaseline(FormSetEntry& entry) {
  entry.privateBaseline = entry.privateVariable ? GetCachedVariable(*entry.privateVariable) : Bytes();
}

// The values of questions without storage that differ from what the form and its driver gave them: the user's pending
// edits, which a form browser keeps in its edit buffer across an update of the form (UEFI 2.10, section 35.5).
std::vector<PrivateEdit> TakePrivateEdits(FormSetEntry& entry) {
  std::vector<PrivateEdit> edits;
  if (!entry.privateVariable) return edits;
  const Bytes current = GetCachedVariable(*entry.privateVariable);
  const ByteSpan baseline = entry.privateBaseline;
  for (const PrivateSlot& slot : entry.privateSlots) {
    const size_t end = slot.offset + slot.width;
    if (end > current.size()) continue;
    const ByteSpan value = ByteSpan(current).subspan(slot.offset, slot.width);
    const bool edited =
        Contains(entry.editedPrivateQuestions, slot.questionId) ||
        (end <= baseline.size() && !std::ranges::equal(value, baseline.subspan(slot.offset, slot.width)));
    if (edited) edits.push_back({slot.questionId, ToBytes(value)});
  }
  entry.editedPrivateQuestions.clear();
  return edits;
}

void RestorePrivateEdits(FormSetEntry& entry, const std::vector<PrivateEdit>& edits) {
  for (const PrivateEdit& edit : edits) {
    const PrivateSlot* slot = FindPrivateSlot(entry, edit.questionId);
    if (!slot || slot->width != edit.value.size()) continue;
    StoreVariableValue(*entry.privateVariable, slot->offset, edit.value);
    entry.editedPrivateQuestions.push_back(edit.questionId);
  }
}

void ParseDuringVisit(FormSetEntry& entry, const std::vector<PrivateEdit>& edits = {}) {
  const VariableIndex firstNewVariable = VariableAt(CurrentSetupData().variables.size());
  ParseFormSet(entry);
  SettlePages();
  AdoptFormSetVariables(entry.hiiHandle, firstNewVariable);
  RestorePrivateEdits(entry, edits);
  // A browser asks the drivers for the values of their forms before it shows them (UEFI 2.10, section 35.5, RETRIEVE),
  // and a form that was updated is shown again.
  if (!Contains(gLive.retrieved, entry.hiiHandle)) {
    gLive.retrieved.push_back(entry.hiiHandle);
    InvokeFormSetQuestionCallbacks(entry.hiiHandle, EngineAction::Retrieve);
  }
  NotePrivateBaseline(entry);
  gFormsPresentation.applyDynamicFormsUpdate(entry.hiiHandle);
}

// Questions without storage have no value but what the form gives them, and an updated form gives them its own, but for
// those that the user has edited.
void ForgetPrivateValues(FormSetEntry& entry) {
  entry.privateSlots.clear();
  if (!entry.privateVariable) return;
  GetVariableRecord(*entry.privateVariable)->size = 0;
  ReplaceCachedVariable(*entry.privateVariable, {});
}

void UpdateDynamicFormSet(FormSetEntry& entry, FormsPackage package) {
  const std::vector<PrivateEdit> edits = TakePrivateEdits(entry);
  DetachPages(entry.hiiHandle);
  ForgetPrivateValues(entry);
  entry.SetPackage(std::move(package));
  ParseDuringVisit(entry, edits);
}

void RemoveDynamicFormSet(EFI_HII_HANDLE hiiHandle) {
  DetachPages(hiiHandle);
  std::erase_if(gLive.entries, [=](const FormSetEntry& entry) { return entry.hiiHandle == hiiHandle; });
  UnbindVarStores(hiiHandle);
  SettlePages();
  gFormsPresentation.applyDynamicFormsUpdate(hiiHandle);
}

void Apply(const FormSetNotification& notification) {
  FormsPackage package = ExportFormsPackage(notification.hiiHandle);
  FormSetEntry* entry = FindEntry(notification.hiiHandle);
  if (entry && package && !notification.isNewList) return UpdateDynamicFormSet(*entry, std::move(package));
  if (entry) RemoveDynamicFormSet(notification.hiiHandle);

  // An update does not bring in a formset that the caller of SendForm has left out.
  if (package && (notification.isNewList || !CurrentSendForm())) {
    ParseDuringVisit(AddEntry(notification.hiiHandle, std::move(package)));
  }
}

}  // namespace

EFI_STATUS ParseAllFormSets() {
  FreeParsedSetupData();
  EFI_STATUS status = RegisterPackageNotifications();
  std::vector<EFI_HII_HANDLE> handles;
  if (CurrentSendForm()) {
    handles = CurrentSendForm()->handles;
  } else if (!EFI_ERROR(status)) {
    status = ListFormSetHandles(handles);
  }
  if (EFI_ERROR(status)) return status;

  for (EFI_HII_HANDLE handle : handles) {
    FormsPackage package = ExportFormsPackage(handle);
    if (package && !FindEntry(handle)) AddEntry(handle, std::move(package));
  }
  BindStaticPages(gLive.entries);
  for (FormSetEntry& entry : gLive.entries) {
    if (!entry.parsed) ParseFormSet(entry);
  }
  SettlePages();
  return EFI_SUCCESS;
}

void NoteFormValuesGiven() {
  for (FormSetEntry& entry : gLive.entries) NotePrivateBaseline(entry);
}

void SettlePrivateEdits(EFI_HII_HANDLE hiiHandle) {
  FormSetEntry* entry = FindEntry(hiiHandle);
  if (!entry) return;
  entry->editedPrivateQuestions.clear();
  NotePrivateBaseline(*entry);
}

void FreeParsedSetupData() {
  UnregisterPackageNotifications();
  CloseRefreshEvents();
  gLive.entries.clear();
  ResetSetupData();
  RebuildQuestionIndex();
  gFormsPlace.currentPage = gFormsPlace.dynamicPageParent = kRootPage;
}

void ApplyFormSetNotifications() {
  if (CallbackContext::Current() || gLive.applying) return;
  gLive.applying = true;
  while (const std::optional<FormSetNotification> notification = TakePackageNotification()) Apply(*notification);
  RefreshSignaledQuestions();
  gLive.retrieved.clear();
  gLive.applying = false;
}

bool FormSetNotificationsPending() { return HasPackageNotification() || RefreshEventsPending(); }

void DropFormSetNotifications() {
  while (TakePackageNotification()) continue;
}

bool IsMainFormSet(EFI_HII_HANDLE hiiHandle) {
  const FormSetEntry* entry = hiiHandle ? FindEntry(hiiHandle) : nullptr;
  return entry && entry->identity.guid == kMainFormSetGuid;
}

std::optional<VariableIndex> FindFirstVarStore(EFI_HII_HANDLE hiiHandle) {
  const FormSetEntry* entry = FindEntry(hiiHandle);
  return entry ? entry->firstVarStore : std::nullopt;
}

std::optional<FormSetTitle> GetFormSetTitle(EFI_HII_HANDLE hiiHandle) {
  const FormSetEntry* entry = FindEntry(hiiHandle);
  if (!entry) return std::nullopt;
  const auto formSet = ifr::Read<EFI_IFR_FORM_SET>(ifr::FormSetOf(*entry->package));
  return FormSetTitle{formSet.FormSetTitle, formSet.Help};
}

void ResetFormSetsState() {
  gLive = {};
  gFormsPlace = {};
}

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetFormSetsState,
                             [] { return AreDefault(gLive, gFormsPlace); }};

}  // namespace orvo
