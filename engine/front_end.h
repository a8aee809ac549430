// What the engine asks of the presentations above it. The driver's entry points these at their implementations; until
// then each does nothing. Message boxes go through the engine protocol instead (see ShowEngineMessageBox). Whatever
// stands in for the wired presentations for a while takes the table over with a FrontEndTakeover.
#pragma once

#include "base/takeover.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace orvo {

struct TextFrontEnd {
  void (*allocateTextScreens)() = [] {};
  void (*initPostScreen)() = [] {};
  void (*completeConsoleStartup)() = [] {};
  void (*locateGraphicsOutput)() = [] {};
  void (*reinstallBgrtTable)() = [] {};
  void (*removeBgrtTable)() = [] {};
  void (*freeGlyphWidthCache)() = [] {};
  bool (*isPostScreenStarted)() = [] { return false; };
  void (*setSetupTitleStrings)() = [] {};
  void (*setVersionBannerString)() = [] {};
  void (*stopPostHotKeyTimer)() = [] {};

  // Where the boot-logo table and its key are kept, for a pop-up provider.
  void* bootLogoTable = nullptr;
  size_t* bootLogoTableKey = nullptr;
};

// The text forms browser. Each function does nothing while the browser is not running.
struct TextBrowserFrontEnd {
  void (*shutDown)() = [] {};
  void (*redraw)() = [] {};
  void (*onLanguageChanged)() = [] {};
};

struct GraphicalFrontEnd {
  EFI_STATUS(*runGraphicalSetup)
  () = []() -> EFI_STATUS { return EFI_NOT_FOUND; };
  void (*selectGopMode1024)() = [] {};
};

struct FrontEnd {
  TextFrontEnd text;
  TextBrowserFrontEnd textBrowser;
  GraphicalFrontEnd graphical;
};

inline constinit FrontEnd gFrontEnd;

// For as long as it lives, `frontEnd` answers the engine in place of the wired one, which then gets its table back.
using FrontEndTakeover = Takeover<gFrontEnd>;

}  // namespace orvo
