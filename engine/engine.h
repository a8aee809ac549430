// The state and the small services that every part of the setup engine shares.
#pragma once

#include "base/strings.h"
#include "uefi/board/console_control.h"
#include "uefi/board/setup_engine.h"
#include "uefi/board/stages.h"

namespace orvo {

// What the driver is doing. Later phases compare greater.
enum class EngineState : uint32_t {
  DriverEntry = 0,
  TextPostScreen = 1,
  QuietBootLogo = 2,
  BootFlow = 3,
  EnteringSetup = 4,
  GraphicalSetup = 5,
  BootMenu = 6,
  StartingBootOption = 7,
};

struct Engine {
  EngineState state = EngineState::DriverEntry;
  EFI_HANDLE handle = nullptr;         // Carries the engine's protocols.
  EFI_HII_HANDLE hiiHandle = nullptr;  // The driver's own strings.
  SetupEngineProtocol protocol = {};   // The installed table.

  EFI_GRAPHICS_OUTPUT_PROTOCOL* graphicsOutput = nullptr;
  ConsoleControlProtocol* consoleControl = nullptr;  // As found at start-up; the POST screen takes it from here.
  bool quietBoot = false;                            // The POST screen is the graphical logo.
  std::optional<int32_t> consoleAttribute;  // The console's colours as the POST screen found them, for every loader.

  bool setupChanged = false;   // A question's value has changed since the pages last looked.
  bool resetRequired = false;  // The machine is reset when setup ends.
  bool changesSaved = false;   // A discard no longer withdraws that reset.
};

extern Engine gEngine;

// The boxes of the engine protocol that a front end may show in place of the wired ones. A box left null stays.
struct PostDialogs {
  PostMessageBoxFunction* messageBox = nullptr;
  InitPostProgressBarFunction* initProgressBar = nullptr;
  StepPostProgressBarFunction* stepProgressBar = nullptr;
  ShowPostMenuFunction* menu = nullptr;
  ShowProgressBoxFunction* progressBox = nullptr;
};

// For as long as it lives, the engine and other drivers get `dialogs` from the engine protocol; then those that were
// there before are back.
class PostDialogsTakeover {
 public:
  explicit PostDialogsTakeover(const PostDialogs& dialogs);
  ~PostDialogsTakeover();
  PostDialogsTakeover(const PostDialogsTakeover&) = delete;
  PostDialogsTakeover& operator=(const PostDialogsTakeover&) = delete;

 private:
  PostDialogs before_;
};

// For as long as it lives, the engine protocol's RunBootFlow runs `flow` in place of the wired boot flow, which is then
// back.
class BootFlowTakeover {
 public:
  explicit BootFlowTakeover(decltype(SetupEngineProtocol::RunBootFlow) flow);
  ~BootFlowTakeover();
  BootFlowTakeover(const BootFlowTakeover&) = delete;
  BootFlowTakeover& operator=(const BootFlowTakeover&) = delete;

 private:
  decltype(SetupEngineProtocol::RunBootFlow) before_;
};

// Runs the drivers that wait for one of the GUIDs in `stage`.
void AnnounceStage(const EFI_GUID& stage);

// Shows a message box in whichever presentation is running, and returns the index of the chosen button, or kNoButton
// when no box could be shown.
uint8_t ShowEngineMessageBox(const String& title, const String& body, MessageBoxType type = MessageBoxType::Ok);

// Releases what a visit to setup has built: the variable cache and the parsed forms. Returns `status`.
EFI_STATUS ShutdownSetupEngine(EFI_STATUS status = EFI_SUCCESS);

// Forgets the engine's shared state and its wiring, as at power-on.
void ResetEngineState();

}  // namespace orvo
