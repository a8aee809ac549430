// The setup data: the static records that are built into the firmware, and the current ones, which the forms parser
// replaces and extends while setup runs.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/setup_data/records.h"
#include "uefi/status.h"

namespace orvo {

// Pages and controls keep their addresses while others are added. Variables and formsets do not: hold on to the index.
struct SetupData {
  std::vector<SetupVariable> variables;
  std::vector<FormSetGuidRecord> formSets;
  std::vector<std::unique_ptr<SetupPage>> pages;  // By page number.
  std::vector<std::unique_ptr<SetupControl>> controls;

  VariableIndex AddVariable(SetupVariable variable);
  // Numbers the page.
  SetupPage& AddPage(SetupPage page);
  // Appends the control to the page.
  SetupControl& AddControl(SetupPage& page, SetupControl control);
  bool operator==(const SetupData&) const = default;
};

struct StaticSetupData {
  SetupData records;
  EFI_GUID rootFormSetGuid = {};
  ScreenConfigRecord screenConfig;
  // By formset index: the length of the forms package that the formset's static pages were made from.
  std::vector<uint32_t> formSetSizes;
  std::vector<SpecialVariable> specialVariables;
};

// Reads the blob from the driver's own firmware file and makes its records the current ones.
EFI_STATUS LoadSetupData(EFI_HANDLE image);

const StaticSetupData& GetStaticSetupData();
SetupData& CurrentSetupData();

// Drops everything that was parsed: the variables and formsets are the static ones again, and there are no pages until
// the forms are parsed anew.
void ResetSetupData();

// Null when there is no such page.
SetupPage* GetPageRecord(size_t pageNumber);
bool IsPageModal(size_t pageNumber);
const FormSetGuidRecord& FormSetOf(const SetupPage& page);

// Null for an index beyond the list. The pointer is good until a variable is added.
SetupVariable* GetVariableRecord(VariableIndex index);
std::vector<VariableIndex> AllVariables();
std::optional<VariableIndex> FindVariable(StringView name, const EFI_GUID& guid);
std::optional<VariableIndex> FindVariableByVarstoreId(uint32_t varStoreId);

// Null when the variable is not special. Matched by GUID alone.
const SpecialVariable* FindSpecialVariable(VariableIndex index);

// Calls `visit(SetupControl&)` for each control of each page that is bound to a live formset. The visitor may call
// drivers, and so cause pages and controls to be added.
template <typename Visitor>
void ForEachLiveControl(Visitor visit) {
  for (size_t number = 0; const SetupPage* page = GetPageRecord(number); ++number) {
    for (size_t position = 0; position < page->controls.size(); ++position) {
      if (page->hiiHandle && !page->detached) visit(*page->controls[position]);
    }
  }
}

// Forgets the static and the current setup data, as at power-on.
void ResetSetupDataState();

}  // namespace orvo
