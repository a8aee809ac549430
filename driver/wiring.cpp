// One function for each layer that others call up into.
#include "driver/wiring.h"

#include "driver/hook_table.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_screen.h"
#include "engine/engine.h"
#include "engine/forms/presentation.h"
#include "engine/front_end.h"
#include "engine/oem/oem_setup.h"
#include "engine/passwords/password_screen.h"
#include "gui/control/widget_host.h"
#include "gui/view/graphics_mode.h"
#include "gui/widgets/edit_box.h"
#include "pages/advanced/form_pages.h"
#include "pages/dialogs/string_input.h"
#include "pages/model/event_bridge.h"
#include "pages/profiles/profile_page.h"
#include "pages/visit/exit_actions.h"
#include "pages/visit/flash_tool_entry.h"
#include "pages/visit/graphical_setup.h"
#include "text/boot/password_box.h"
#include "text/boot/text_boot_screen.h"
#include "text/browser/application.h"
#include "text/post/bgrt.h"
#include "text/post/graphics_screen.h"
#include "text/post/hot_keys.h"
#include "text/post/post_screen.h"
#include "text/post/post_services.h"
#include "text/post/title_strings.h"
#include "text/screen/metrics.h"
#include "text/screen/screen_buffer.h"
#include "update/tool/flash_tool.h"

namespace orvo {
namespace {

void WireEngine() {
  gEngine.protocol.RunBootFlow = []() EFIAPI { return RunBootFlow(); };
}

void WireTextPresentation() {
  FillPostServices(gEngine.protocol);
  TextFrontEnd& text = gFrontEnd.text;
  text.allocateTextScreens = AllocateTextScreenBuffers;
  text.initPostScreen = InitPostScreen;
  text.completeConsoleStartup = CompleteConsoleStartup;
  text.locateGraphicsOutput = LocateGraphicsOutput;
  text.reinstallBgrtTable = ReinstallBgrtTable;
  text.removeBgrtTable = RemoveBgrtTable;
  text.freeGlyphWidthCache = FreeGlyphWidthCache;
  text.isPostScreenStarted = IsPostScreenStarted;
  text.setSetupTitleStrings = SetSetupTitleStrings;
  text.setVersionBannerString = SetVersionBannerString;
  text.stopPostHotKeyTimer = StopPostHotKeyTimer;
  text.bootLogoTable = &gBgrt.table;
  text.bootLogoTableKey = &gBgrt.key;
  gBootScreen = MakeTextBootScreen();
  gPasswordScreen = &TextPasswordScreen();
}

void WireTextBrowser() {
  gFrontEnd.textBrowser = {.shutDown = TextApplication::ShutDown,
                           .redraw = RedrawTextBrowser,
                           .onLanguageChanged = OnTextBrowserLanguageChanged};
}

void WireGraphicalSetup() {
  gFrontEnd.graphical.runGraphicalSetup = RunGraphicalSetup;
  gFrontEnd.graphical.selectGopMode1024 = SelectGopMode1024;
  gOemSetupPages.showStringInputBox = ShowStringInputBox;
  gOemSetupPages.launchProfilePage = LaunchProfilePage;
  gOemSetupPages.getEditBoxKeyState = EditBoxKeyState;
  gWidgetHost = {.showRangeError = ShowRangeError,
                 .showTextTooShort = ShowTextTooShort,
                 .takesPasswordText = TakesPasswordText,
                 .tileId = TileOrderEntry};

  FormsPresentation& forms = gFormsPresentation;
  forms.pageRemoved = OnFormPageRemoved;
  forms.applyDynamicFormsUpdate = ApplyDynamicFormsUpdate;
  forms.confirmResetWithoutSaving = ConfirmResetWithoutSaving;
  forms.confirmSaveAndExit = ConfirmSaveAndExit;
  forms.confirmExitWithoutSaving = ConfirmExitWithoutSaving;
  forms.closeCurrentForm = CloseCurrentForm;
}

void WireUpdateTool() { gEnterFlashTool = EnterFlashTool; }

}  // namespace

void WireDriver() {
  InstallHookTable(MakeHookTable());
  WireEngine();
  WireTextPresentation();
  WireTextBrowser();
  WireGraphicalSetup();
  WireUpdateTool();
}

void UnwireDriver() {
  gFrontEnd = {};
  gFormsPresentation = {};
  gOemSetupPages = {};
  gWidgetHost = {};
  gBootScreen = {};
  gPasswordScreen = nullptr;
  gEnterFlashTool = [] {};
}

}  // namespace orvo
