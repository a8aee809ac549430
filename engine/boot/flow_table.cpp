#include "engine/boot/flow_table.h"

#include "base/containers.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_screen.h"
#include "engine/boot/launch.h"
#include "engine/passwords/passwords.h"
#include "engine/setup_data/setup_data.h"
#include "uefi/board/boot_status.h"

namespace orvo {
namespace {

constexpr char16_t kBootFlowName[] = u"BootFlow";
constexpr EFI_GUID kBootFlowGuid = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;
constexpr char16_t kTpmBootFlowName[] = u"TPMBootFlow";
constexpr EFI_GUID kTpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;

uint32_t gSetupStartPage = 0;

void BootHotKeyOption() {
  if (gPostRequests.hotKeyBootOption) LaunchBootOption(*gPostRequests.hotKeyBootOption);
}

// The menu is shown by the next entry into setup.
void RequestBootMenu() {
  const PasswordState passwords = GetPasswordState();
  if (passwords.userSet && (!passwords.administratorSet || GetAccessLevel() == AccessLevel::User)) return;
  gEngine.state = EngineState::BootMenu;
  gPostRequests.setupRequested = true;
}

void RequestSingleBoot() { gPostRequests.requestedFlow = BootFlowId::SingleBoot; }

void ShowBoardBootImage() {
  auto* provider = Locate<BootImageProviderProtocol>();
  size_t x = 0;
  size_t y = 0;
  const uint8_t* image = nullptr;
  size_t size = 0;
  if (!provider || EFI_ERROR(provider->GetImage(provider, &x, &y, &image, &size)) || !image) return;
  gBootScreen.drawBoardImage(BytesAt(image, size), x, y);
  provider->ReleaseImage(provider);
}

constexpr FlowPage kMainPage{.formSetClass = 1, .formId = 0x2714};

constexpr BootFlowRow kBootFlowTable[] = {
    {.flow = BootFlowId::Normal},
    {.flow = BootFlowId::EnterJxUpdate, .page = kMainPage},
    {.flow = BootFlowId::BoardSetup, .page = kMainPage},
    {.flow = BootFlowId::SetupOnly, .page{.formSetClass = 0xF00C, .formId = 1}, .mayBoot = false, .fallbackBoot = true},
    {.flow = BootFlowId::FirstBoot, .page{.formSetClass = 0x40, .formId = 1}, .fallbackBoot = true},
    {.flow = BootFlowId::DriverHealth, .page{.formSetClass = 0x79, .formId = 1}, .fallbackBoot = true},
    {.flow = BootFlowId::BootToSetup, .page = kMainPage, .fallbackBoot = true},
    {.flow = BootFlowId::BoardImage, .handler = ShowBoardBootImage},
    {.flow = BootFlowId::HotKeyBoot, .handler = BootHotKeyOption},
    {.flow = BootFlowId::BootMenu, .handler = RequestBootMenu},
    {.flow = BootFlowId::KeyCallback},
    {.flow = BootFlowId::RetryWithoutSetup, .retryWithoutOptions = true, .skipWait = true},
    {.flow = BootFlowId::SingleBoot, .fallbackBoot = true, .skipWait = true, .handler = RequestSingleBoot},
};

// Between visits to setup there are no current pages, and the static ones are those that the next visit starts with.
void SelectSetupStartPage(const FlowPage& wanted) {
  const SetupData& data = CurrentSetupData().pages.empty() ? GetStaticSetupData().records : CurrentSetupData();
  for (const std::unique_ptr<SetupPage>& page : data.pages) {
    const FormSetGuidRecord& formSet = data.formSets[page->formSetIndex];
    if (formSet.formSetClass != wanted.formSetClass || formSet.subclass != wanted.subclass) continue;
    if (page->formId != wanted.formId) continue;
    gSetupStartPage = page->pageNumber;
    gPostRequests.setupRequested = true;
    return;
  }
}

}  // namespace

BootFlowId ReadBootFlow() {
  return ReadVariableAs<BootFlowId>(kBootFlowName, kBootFlowGuid).value_or(BootFlowId::Normal);
}

void WriteBootFlow(BootFlowId flow) { WriteVariable(kBootFlowName, kBootFlowGuid, kThisBootOnly, AsBytes(flow)); }

uint32_t SetupStartPage() { return gSetupStartPage; }

BootFlowRow CurrentFlowRow() {
  BootFlowId flow = ReadVariableAs<BootFlowId>(kTpmBootFlowName, kTpmBootFlowGuid).value_or(BootFlowId::Normal);
  if (flow == BootFlowId::Normal) flow = ReadBootFlow();
  const BootFlowRow* row = FindIf(kBootFlowTable, [flow](const BootFlowRow& entry) { return entry.flow == flow; });
  return row ? *row : BootFlowRow{flow};
}

void RunBootFlowRow(const BootFlowRow& row) {
  if (row.handler) row.handler();
  if (row.messageToken) gBootScreen.showFlowMessage(row.messageToken, row.messageSeconds);
  if (row.page.formSetClass) SelectSetupStartPage(row.page);
  if (row.skipWait) gPostRequests.setupRequested = false;
}

bool RunNoBootOptionRow() {
  const BootFlowRow row = CurrentFlowRow();
  if (row.page.formSetClass) {
    SelectSetupStartPage(row.page);
    return true;
  }
  if (row.fallbackBoot) {
    LaunchFileFromFileSystems(kRemovableMediaLoader);
    AnnounceStage(stage::kBeforeShellFallback);
    LaunchFvFile(kShellFileGuid);
  }
  return row.retryWithoutOptions;
}

void ResetFlowTableState() { gSetupStartPage = 0; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetFlowTableState,
                             [] { return gSetupStartPage == 0; }};

}  // namespace orvo
