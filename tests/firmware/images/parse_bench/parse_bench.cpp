// Times the parsing of a formset and the evaluation of all its conditions, for a small and a ten times larger one.
#include <algorithm>

#include "base/debug.h"
#include "base/firmware.h"
#include "engine/forms/conditions.h"
#include "engine/forms/formsets.h"
#include "engine/forms/parser/forms_package.h"
#include "engine/setup_data/setup_data.h"
#include "engine/startup/hii_protocols.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

constexpr EFI_GUID kGuid = "0C7D35A9-E862-4F1B-97D4-2A5B81F6C3E0"_guid;
constexpr uint16_t kQuestionsPerForm = 20;
constexpr uint16_t kVarStoreId = 1;
constexpr EFI_IFR_OP_HEADER kEnd{EFI_IFR_END_OP, sizeof(EFI_IFR_OP_HEADER), 0};

// Each question is a check box under a condition on a question far away, mostly on another form.
void AddForm(ByteWriter& ifr, uint16_t form, uint16_t questions) {
  const uint16_t formId = form + 1;
  ifr.Write(EFI_IFR_FORM{{EFI_IFR_FORM_OP, sizeof(EFI_IFR_FORM), 1}, formId, 0});
  for (uint16_t id = form * kQuestionsPerForm + 1; id <= formId * kQuestionsPerForm; ++id) {
    const uint16_t other = questions + 1 - id;
    ifr.Write(EFI_IFR_OP_HEADER{EFI_IFR_SUPPRESS_IF_OP, sizeof(EFI_IFR_OP_HEADER), 1});
    ifr.Write(EFI_IFR_EQ_ID_VAL{{EFI_IFR_EQ_ID_VAL_OP, sizeof(EFI_IFR_EQ_ID_VAL), 0}, other, 1});
    ifr.Write(EFI_IFR_CHECKBOX{{EFI_IFR_CHECKBOX_OP, sizeof(EFI_IFR_CHECKBOX), 0}, {{}, id, kVarStoreId, id}, 1});
    ifr.Write(kEnd);
  }
  ifr.Write(EFI_IFR_REF{{EFI_IFR_REF_OP, sizeof(EFI_IFR_REF), 0}, {}, static_cast<uint16_t>(formId + 1)}).Write(kEnd);
}

Bytes MakePackageList(uint16_t questions) {
  ByteWriter ifr;
  ifr.Write(EFI_IFR_FORM_SET{
      {EFI_IFR_FORM_SET_OP, sizeof(EFI_IFR_FORM_SET), 1}, kGuid, 0, 0, 1, EFI_HII_PLATFORM_SETUP_FORMSET_GUID});
  const uint16_t size = questions + 1;
  ifr.Write(EFI_IFR_VARSTORE{{EFI_IFR_VARSTORE_OP, sizeof(EFI_IFR_VARSTORE) + 2, 0}, kGuid, kVarStoreId, size});
  ifr.TerminatedAscii("B");
  for (uint16_t form = 0; form < questions / kQuestionsPerForm; ++form) AddForm(ifr, form, questions);
  ifr.Write(kEnd);

  constexpr uint32_t kHeader = sizeof(EFI_HII_PACKAGE_HEADER);
  const uint32_t length = kHeader + ifr.Size();
  ByteWriter list;
  list.Write(kGuid).U32(sizeof(EFI_HII_PACKAGE_LIST_HEADER) + length + kHeader);
  list.Write(EFI_HII_PACKAGE_HEADER{length, EFI_HII_PACKAGE_FORMS}).Append(ifr.View());
  return list.Write(EFI_HII_PACKAGE_HEADER{kHeader, EFI_HII_PACKAGE_END}).Finish();
}

uint64_t TicksOfOneVisit(uint16_t questions) {
  FreeParsedSetupData();
  const uint64_t start = __builtin_ia32_rdtsc();
  ParseAllFormSets();
  ReplaceCachedVariable(*FindVariable(u"B", kGuid), Bytes(questions + 1));
  ForEachLiveControl(EvaluateControlCondition);
  return __builtin_ia32_rdtsc() - start;
}

uint64_t MedianTicks(uint16_t questions) {
  const Bytes list = MakePackageList(questions);
  EFI_HII_HANDLE handle = nullptr;
  gHii.database->NewPackageList(gHii.database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()),
                                nullptr, &handle);
  uint64_t ticks[21];
  for (uint64_t& each : ticks) each = TicksOfOneVisit(questions);
  gHii.database->RemovePackageList(gHii.database, handle);
  std::sort(std::begin(ticks), std::end(ticks));
  return ticks[std::size(ticks) / 2];
}

}  // namespace

EFI_STATUS ImageMain() {
  LocateHiiProtocols();
  LoadSetupData(gImageHandle);

  // The other formsets would add the same time to both sizes, and so flatter the ratio.
  std::vector<EFI_HII_HANDLE> others;
  ListFormSetHandles(others);
  for (EFI_HII_HANDLE handle : others) gHii.database->RemovePackageList(gHii.database, handle);

  const uint64_t small = MedianTicks(200);
  DebugPrint("parse ticks: %ld and %ld\n", small, MedianTicks(2000));
  FreeParsedSetupData();
  return EFI_SUCCESS;
}

}  // namespace orvo
