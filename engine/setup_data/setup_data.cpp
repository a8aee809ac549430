// Loads the setup data from the driver's firmware file, and looks records up in the current lists.
#include "engine/setup_data/setup_data.h"

#include "base/device_path.h"
#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/setup_data/blob.h"
#include "uefi/loaded_image.h"

namespace orvo {
namespace {

// The engine's own title, version and banner strings, whatever the blob says.
constexpr ScreenConfigRecord kScreenConfig = {.titleToken = 3, .versionToken = 4, .bannerToken = 22};

StaticSetupData gStatic;
SetupData gCurrent;

std::optional<EFI_GUID> FirmwareFileName(const EFI_LOADED_IMAGE_PROTOCOL& image) {
  const auto path = DevicePath::Copy(image.FilePath);
  if (!path || path->IsEmpty()) return std::nullopt;
  return LoadAt<EFI_GUID>(path->Nodes().front().Payload());
}

// The section begins with its sub-type.
EFI_STATUS ReadSetupDataBlob(EFI_HANDLE imageHandle, Buffer& section) {
  const auto* image = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(imageHandle);
  const auto* volume = image ? ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(image->DeviceHandle) : nullptr;
  const auto file = image ? FirmwareFileName(*image) : std::nullopt;
  if (!volume || !file) return EFI_UNSUPPORTED;

  for (size_t instance = 0;; ++instance) {
    const EFI_STATUS status = ReadFirmwareSection(*volume, *file, EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance, section);
    if (EFI_ERROR(status) || LoadAt<EFI_GUID>(section.Span()) == kSetupDataSectionGuid) return status;
  }
}

void CopyStaticPages() {
  for (const auto& original : gStatic.records.pages) {
    SetupPage& page = gCurrent.AddPage(*original);
    page.controls.clear();
    for (const SetupControl* control : original->controls) gCurrent.AddControl(page, *control);
  }
}

template <typename Predicate>
std::optional<VariableIndex> FindFirstVariable(Predicate matches) {
  for (size_t position = 0; position < gCurrent.variables.size(); ++position) {
    if (matches(gCurrent.variables[position])) return VariableAt(position);
  }
  return std::nullopt;
}

}  // namespace

VariableIndex SetupData::AddVariable(SetupVariable variable) {
  variables.push_back(std::move(variable));
  return VariableAt(variables.size() - 1);
}

SetupPage& SetupData::AddPage(SetupPage page) {
  page.pageNumber = static_cast<uint16_t>(pages.size());
  return *pages.emplace_back(std::make_unique<SetupPage>(std::move(page)));
}

SetupControl& SetupData::AddControl(SetupPage& page, SetupControl control) {
  control.pageNumber = page.pageNumber;
  SetupControl& added = *controls.emplace_back(std::make_unique<SetupControl>(std::move(control)));
  page.controls.push_back(&added);
  return added;
}

EFI_STATUS LoadSetupData(EFI_HANDLE image) {
  Buffer section;
  if (const EFI_STATUS status = ReadSetupDataBlob(image, section); EFI_ERROR(status)) return status;
  auto decoded = DecodeSetupData(section.Span().subspan(sizeof(EFI_GUID)));
  if (!decoded) return EFI_VOLUME_CORRUPTED;

  gStatic = std::move(*decoded);
  gStatic.screenConfig = kScreenConfig;
  ResetSetupData();
  CopyStaticPages();
  return EFI_SUCCESS;
}

const StaticSetupData& GetStaticSetupData() { return gStatic; }

SetupData& CurrentSetupData() { return gCurrent; }

void ResetSetupData() {
  gCurrent = {};
  gCurrent.variables = gStatic.records.variables;
  gCurrent.formSets = gStatic.records.formSets;
}

SetupPage* GetPageRecord(size_t pageNumber) {
  return pageNumber < gCurrent.pages.size() ? gCurrent.pages[pageNumber].get() : nullptr;
}

bool IsPageModal(size_t pageNumber) {
  const SetupPage* page = GetPageRecord(pageNumber);
  return page && page->modal;
}

const FormSetGuidRecord& FormSetOf(const SetupPage& page) { return gCurrent.formSets[page.formSetIndex]; }

SetupVariable* GetVariableRecord(VariableIndex index) {
  return ToPosition(index) < gCurrent.variables.size() ? &gCurrent.variables[ToPosition(index)] : nullptr;
}

std::vector<VariableIndex> AllVariables() {
  std::vector<VariableIndex> indexes(gCurrent.variables.size());
  for (size_t position = 0; position < indexes.size(); ++position) indexes[position] = VariableAt(position);
  return indexes;
}

std::optional<VariableIndex> FindVariable(StringView name, const EFI_GUID& guid) {
  return FindFirstVariable(
      [&](const SetupVariable& variable) { return variable.guid == guid && variable.name == name; });
}

std::optional<VariableIndex> FindVariableByVarstoreId(uint32_t varStoreId) {
  return FindFirstVariable([&](const SetupVariable& variable) { return variable.varStoreId == varStoreId; });
}

const SpecialVariable* FindSpecialVariable(VariableIndex index) {
  const SetupVariable* variable = GetVariableRecord(index);
  if (!variable) return nullptr;
  for (const SpecialVariable& special : gStatic.specialVariables) {
    if (special.guid == variable->guid) return &special;
  }
  return nullptr;
}

void ResetSetupDataState() {
  gCurrent = {};
  gStatic = {};
}

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetSetupDataState, [] {
                               return AreDefault(gCurrent, gStatic.records, gStatic.rootFormSetGuid,
                                                 gStatic.screenConfig, gStatic.formSetSizes, gStatic.specialVariables);
                             }};

}  // namespace orvo
