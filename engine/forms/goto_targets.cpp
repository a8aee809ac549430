// REF3, REF4 and REF5 (UEFI 2.10, section 33.3.8.3.59).
#include "engine/forms/goto_targets.h"

#include "base/pool.h"
#include "base/protocols.h"
#include "engine/forms/config/config_routing.h"
#include "engine/forms/ifr.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"

namespace orvo {
namespace {

constexpr uint16_t kAnyForm = 0;
constexpr size_t kRef3Length = offsetof(EFI_IFR_REF4, DevicePath);

template <typename Predicate>
SetupPage* FindBoundPage(uint16_t formId, Predicate matches) {
  for (size_t number = 0; SetupPage* page = GetPageRecord(number); ++number) {
    if (page->hiiHandle && (formId == kAnyForm || page->formId == formId) && matches(*page)) return page;
  }
  return nullptr;
}

SetupPage* FindPageOfFormSet(const EFI_GUID& formSet, uint16_t formId) {
  return FindBoundPage(formId, [&](const SetupPage& page) { return FormSetOf(page).guid == formSet; });
}

// Without the protocol that makes the text, no device matches.
bool BelongsToDevice(const SetupPage& page, StringView devicePath) {
  const auto* converter = Locate<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  const std::optional<DevicePath> path = GetFormSetDevicePath(page.hiiHandle);
  if (!converter || !path || devicePath.empty()) return false;
  const PoolPtr<char16_t> text(converter->ConvertDevicePathToText(path->Get(), false, false));
  return ViewOf(text.Get()) == devicePath;
}

SetupPage* FindPageOfDevice(const SetupControl& ref, uint16_t pathToken, uint16_t formId) {
  const String devicePath = GetHiiString(ref.hiiHandle, pathToken);
  return FindBoundPage(formId, [&](const SetupPage& page) { return BelongsToDevice(page, devicePath); });
}

// A REF5 holds its target as its value, and leads to its own page unless all of that target exists.
void ResolveByValue(SetupControl& ref) {
  ref.destinationPage = ref.pageNumber;
  ref.targetQuestionId = 0;
  const std::optional<EFI_HII_REF> target = LoadAt<EFI_HII_REF>(ref.standardDefault);
  if (!target) return;
  const EFI_GUID formSet = target->FormSetGuid;
  const SetupPage* page = target->DevicePath != 0 ? FindPageOfDevice(ref, target->DevicePath, target->FormId)
                                                  : FindPageOfFormSet(formSet, target->FormId);
  if (!page || !FindPageControlByQuestionId(page->pageNumber, target->QuestionId)) return;
  ref.destinationPage = page->pageNumber;
  ref.targetQuestionId = target->QuestionId;
}

uint16_t DestinationInOwnFormSet(const SetupControl& ref, uint16_t formId) {
  if (formId == 0) return ref.pageNumber;
  const SetupPage* page = FindBoundPage(formId, [&](const SetupPage& each) { return each.hiiHandle == ref.hiiHandle; });
  return page ? page->pageNumber : kNoPage;
}

void ResolveForeign(SetupControl& ref) {
  const auto op = ifr::Read<EFI_IFR_REF4>(ref.opcode);
  const EFI_GUID formSet = op.FormSetId;
  SetupPage* page = formSet == EFI_GUID{} ? nullptr : FindPageOfFormSet(formSet, op.FormId);
  if (page && page->pageNumber != ref.pageNumber) page->parentPage = ref.pageNumber;

  if (op.DevicePath != 0) {
    page = FindPageOfDevice(ref, op.DevicePath, op.FormId);
    ref.destinationPage = page ? page->pageNumber : ref.pageNumber;
  } else {
    ref.destinationPage = page ? page->pageNumber : DestinationInOwnFormSet(ref, op.FormId);
  }
}

}  // namespace

void ResolveRefTargets() {
  ForEachLiveControl([](SetupControl& control) {
    if (!control.opcode || control.opcode->OpCode != EFI_IFR_REF_OP) return;
    if (control.opcode->Length == sizeof(EFI_IFR_REF5)) ResolveByValue(control);
    if (control.opcode->Length >= kRef3Length) ResolveForeign(control);
  });
}

std::optional<uint16_t> FindFormSetPage(const EFI_GUID& formSet) {
  const SetupPage* page = FindPageOfFormSet(formSet, kAnyForm);
  return page ? std::optional(page->pageNumber) : std::nullopt;
}

std::vector<uint16_t> FindTopPagesOfDevice(StringView devicePath) {
  std::vector<uint16_t> pages;
  for (size_t number = 0; const SetupPage* page = GetPageRecord(number); ++number) {
    const bool isTop = page->hiiHandle && (page->parentPage == kRootPage || page->dynamic);
    if (isTop && BelongsToDevice(*page, devicePath)) pages.push_back(page->pageNumber);
  }
  return pages;
}

}  // namespace orvo
