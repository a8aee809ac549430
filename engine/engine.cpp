// The engine's shared state, stage announcements, message boxes and the end of a visit to setup.
#include "engine/engine.h"

#include <utility>

#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/formsets.h"
#include "engine/front_end.h"
#include "engine/variables/cache.h"
#include "uefi/text_output.h"

namespace orvo {

Engine gEngine;

void AnnounceStage(const EFI_GUID& stage) {
  EFI_HANDLE handle = nullptr;
  if (!EFI_ERROR(Install(handle, stage, nullptr))) gBS->UninstallProtocolInterface(handle, &stage, nullptr);
}

namespace {

PostDialogs DialogsInUse() {
  const SetupEngineProtocol& protocol = gEngine.protocol;
  return {.messageBox = protocol.PostMessageBox,
          .initProgressBar = protocol.InitPostProgressBar,
          .stepProgressBar = protocol.StepPostProgressBar,
          .menu = protocol.ShowPostMenu,
          .progressBox = protocol.ShowProgressBox};
}

void UseDialogs(const PostDialogs& dialogs) {
  SetupEngineProtocol& protocol = gEngine.protocol;
  protocol.PostMessageBox = dialogs.messageBox;
  protocol.InitPostProgressBar = dialogs.initProgressBar;
  protocol.StepPostProgressBar = dialogs.stepProgressBar;
  protocol.ShowPostMenu = dialogs.menu;
  protocol.ShowProgressBox = dialogs.progressBox;
}

template <typename Function>
Function* Or(Function* replacement, Function* current) {
  return replacement ? replacement : current;
}

}  // namespace

PostDialogsTakeover::PostDialogsTakeover(const PostDialogs& dialogs) : before_(DialogsInUse()) {
  UseDialogs({.messageBox = Or(dialogs.messageBox, before_.messageBox),
              .initProgressBar = Or(dialogs.initProgressBar, before_.initProgressBar),
              .stepProgressBar = Or(dialogs.stepProgressBar, before_.stepProgressBar),
              .menu = Or(dialogs.menu, before_.menu),
              .progressBox = Or(dialogs.progressBox, before_.progressBox)});
}

// All of them, also those that were null before.
PostDialogsTakeover::~PostDialogsTakeover() { UseDialogs(before_); }

BootFlowTakeover::BootFlowTakeover(decltype(SetupEngineProtocol::RunBootFlow) flow)
    : before_(std::exchange(gEngine.protocol.RunBootFlow, flow)) {}

BootFlowTakeover::~BootFlowTakeover() { gEngine.protocol.RunBootFlow = before_; }

uint8_t ShowEngineMessageBox(const String& title, const String& body, MessageBoxType type) {
  PostMessageBoxFunction* const show = gEngine.protocol.PostMessageBox;
  uint8_t choice = kNoButton;
  return show && !EFI_ERROR(show(title.c_str(), body.c_str(), type, &choice)) ? choice : kNoButton;
}

EFI_STATUS ShutdownSetupEngine(EFI_STATUS status) {
  gFrontEnd.textBrowser.shutDown();
  InvokeAllQuestionCallbacks(EngineAction::FormClose);
  FreeParsedSetupData();
  FreeVariableCache();
  gFrontEnd.text.freeGlyphWidthCache();

  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut) {
    console->Reset(console, false);
    console->ClearScreen(console);
    console->EnableCursor(console, false);
  }
  return status;
}

void ResetEngineState() { gEngine = {}; }

namespace {

bool IsEngineFresh() {
  return gEngine.state == EngineState::DriverEntry &&
         AreDefault(gEngine.handle, gEngine.hiiHandle, gEngine.protocol, gEngine.graphicsOutput, gEngine.consoleControl,
                    gEngine.quietBoot, gEngine.consoleAttribute, gEngine.setupChanged, gEngine.resetRequired,
                    gEngine.changesSaved);
}

}  // namespace

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetEngineState, IsEngineFresh, StateOrder::Last};

}  // namespace orvo
