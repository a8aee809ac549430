#include "engine/boot/board_status.h"

#include "base/nvram.h"
#include "base/protocols.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_screen.h"
#include "engine/front_end.h"
#include "uefi/board/boot_status.h"
#include "uefi/board/setup_variable.h"

namespace orvo {
namespace {

constexpr uint8_t kStatusModeSkip = 2;
constexpr uint8_t kStatusCodeShowScreen = 11;

struct CmosFailFlag {
  static constexpr char16_t kName[] = u"CMOSfailflag";
  static constexpr EFI_GUID kGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;

  uint8_t board;
  uint8_t unreported;
};

// Only a single boot looks at the settings. For every other flow they count as zeros.
SetupSettings CollectStatus(BootStatusProtocol& status) {
  if (ReadBootFlow() != BootFlowId::SingleBoot) {
    status.CollectStatus();
    return {};
  }
  const SetupSettings setup = ReadRecord<SetupSettings>().value_or(SetupSettings{});
  if (setup.singleBootStatusCheck && setup.singleBootStatusMode != kStatusModeSkip) status.CollectStatus();
  status.errorPending = 0;
  return setup;
}

void ShowStatus(BootStatusProtocol& status) {
  gBootScreen.clearGopScreen();
  gFrontEnd.text.reinstallBgrtTable();
  uint8_t enterSetup = 0;
  if (status.ShowStatus(&enterSetup) != BootStatusProtocol::kEnterSetup && enterSetup != 1) return;
  gPostRequests.setupRequested = true;
  gPostRequests.requestedFlow = BootFlowId::Normal;
  WriteBootFlow(BootFlowId::Normal);
}

void MarkCmosFailureReported() {
  auto flag = ReadRecord<CmosFailFlag>();
  if (!flag || flag->unreported != 1) return;
  flag->unreported = 0;
  WriteVariable(CmosFailFlag::kName, CmosFailFlag::kGuid, kStored, AsBytes(*flag));
}

}  // namespace

void ConsultBoardStatus() {
  auto* status = Locate<BootStatusProtocol>();
  if (!status) return;
  const SetupSettings setup = CollectStatus(*status);

  auto* validator = Locate<BootStatusValidatorProtocol>();
  if (!validator || validator->Validate(status) != EFI_SUCCESS) return;
  const bool setupAsks = setup.bootStatusPending == 1 && setup.bootStatusCode == kStatusCodeShowScreen;
  if (status->errorPending != 1 && status->warningPending != 1 && !setupAsks) return;
  ShowStatus(*status);
  MarkCmosFailureReported();
}

}  // namespace orvo
