// One visit to the graphical setup: sets up the screen, the pointer and the dialogs, picks the first page, runs the
// main loop, and takes it all down.
#include "pages/visit/graphical_setup.h"

#include "base/debug.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/boot/boot_menu.h"
#include "engine/defaults/default_sets.h"
#include "engine/engine.h"
#include "engine/exit/machine_reset.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/formsets.h"
#include "engine/forms/setup_entry.h"
#include "engine/hooks/hooks.h"
#include "engine/input/post_requests.h"
#include "engine/variables/cache.h"
#include "gui/embedded/embedded_window.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/view/graphics_mode.h"
#include "gui/view/root_window.h"
#include "gui/view/screen_metrics.h"
#include "pages/advanced/advanced_page.h"
#include "pages/advanced/form_pages.h"
#include "pages/advanced/tab_menu.h"
#include "pages/board/board_info.h"
#include "pages/dialogs/message_box.h"
#include "pages/dialogs/options_popup.h"
#include "pages/easy/easy_page.h"
#include "pages/favourites/favourites_page.h"
#include "pages/front/front_page.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"
#include "pages/visit/flash_tool_entry.h"
#include "pages/visit/foreign_screen.h"
#include "pages/visit/graphical_dialogs.h"
#include "pages/visit/language.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/image_provider.h"
#include "uefi/board/setup_variable.h"

namespace orvo {
namespace {

struct Visit {
  bool formsOpened = false;  // The engine has something to release, even if it could not load everything.
  bool prepared = false;
  bool ended = false;
  bool operator==(const Visit&) const = default;
};

Visit gVisit;
bool gBrandLogoHidden = false;

// Shown while there is nothing else.
enum class BlankItem { Root = 1 };
constexpr PageRow kBlankRows[] = {{BlankItem::Root, {}, WidgetType::Page}};
constexpr PropertySheetRow kBlankSheet[] = {
    {BlankItem::Root, {Style(page_style::kWholeScreen), Background(palette::kBlack)}}};

// The pages that do not depend on the forms. Their widgets are made when they are first shown.
void BuildResidentPages() {
  BuildPage(PageId::Blank, kBlankRows, kBlankSheet);
  BuildFrontPage();
}

void BuildSetupPages() {
  InitBoardInformation();
  InitJxModeTexts();
  BuildAdvancedPage();
  LoadFavourites();
}

bool LoadForms() {
  gPostRequests.setupRequested = false;
  PrepareToEnterSetup();  // The setup password.
  RepaintScreen();
  gVisit.formsOpened = true;
  if (const EFI_STATUS status = LoadSetupState(); EFI_ERROR(status)) {
    DebugPrint("setup: the forms cannot be loaded: %r\n", status);
    return false;
  }
  // Short of memory, the forms of a formset are passed over as if it had none.
  if (!HasFormTabs()) {
    DebugPrint("setup: no form can be shown\n");
    return false;
  }
  AdoptCachedLanguage();
  CallHook(kHookSetupControlsLoaded);
  CallHook(kHookSetupStart);
  SetResetMarker(false);
  if (gVariables.cache) gVariables.changeSummary.Take(*gVariables.cache);
  BuildSetupPages();
  return true;
}

// The start page needs no forms: from there the user may try again, or boot on.
void ReportFormsNotLoaded() {
  ShowMessageBox(Str::Error, Str::FormsNotLoaded);
  if (CurrentSendForm()) return EndGraphicalSetup();
  ShowFrontPage();
}

// Escape boots in the usual order. When nothing starts, the user ends up in the setup pages.
void RunPostBootMenu() {
  gPostRequests.setupRequested = false;
  BuildBootMenuItems();  // It asks for the setup password first.
  RepaintScreen();
  ShowPage(PageId::Blank);
  ChooseBootMenuItem(GraphicalOptionsPopup);
  {
    const ForeignScreen screen;
    CallHook(kHookBootMenu, LaunchBootMenuSelection);
  }
  gPostRequests.setupRequested = true;
}

void ShowFirstPage() {
  if (gEngine.state == EngineState::BootMenu) RunPostBootMenu();
  gEngine.state = EngineState::GraphicalSetup;

  if (BootModeOpensFlashTool()) return gEnterFlashTool();
  EnterGraphicalSetup();
  if (FlashToolRequested() && !gVisit.ended) gEnterFlashTool();
}

// Between two events no handler is running, so nothing refers to the nodes that were freed.
void OnMainPass() {
  DeleteFreedLayoutTrees();
  ApplyFormSetNotifications();
}

void GraphicalSetupMain() {
  CInputManager& input = CInputManager::Instance();
  LoadSetupFonts();
  BuildResidentPages();
  {
    const GraphicalDialogs dialogs;
    ShowFirstPage();
    input.SetMainPassHandler(OnMainPass);
    if (!gVisit.ended) input.RunEventLoop();
  }
  ResetFormPages();
  DropAllPages();
  ReleaseEmbeddedWindow();
}

void StartPointer(PointerDeviceProtocol* pointer) {
  pointer->SetRange(pointer, 0, 0, ScreenWidth(), ScreenHeight());
  pointer->Initialize(pointer, PointerDeviceProtocol::kGraphicsMode);
  pointer->SetCursor(pointer, PointerCursor::Shown);
  CInputManager::Instance().SetPointerAdapter(std::make_unique<PointerAdapter>(pointer));
}

// False when there is no memory for the screen.
bool RunToolkit(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics, PointerDeviceProtocol* pointer) {
  CRootWindow& window = CRootWindow::Instance();
  if (!window.Open(graphics)) return false;
  StartPointer(pointer);
  GraphicalSetupMain();
  window.Close();
  pointer->Release(pointer);
  ReleaseSetupFonts();

  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black = {};
  graphics->Blt(graphics, &black, EfiBltVideoFill, 0, 0, 0, 0, ScreenWidth(), ScreenHeight(), 0);
  return true;
}

}  // namespace

EFI_STATUS RunGraphicalSetup() {
  auto* graphics = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!graphics) return EFI_NOT_FOUND;
  SelectGopMode1024();
  auto* pointer = Locate<PointerDeviceProtocol>();
  if (!pointer) return EFI_NOT_FOUND;

  gVisit = {};
  auto* images = Locate<ImageProviderProtocol>();
  if (images) images->OpenPackage(&kImagePackageGuid);
  const bool shown = RunToolkit(graphics, pointer);
  if (images) images->ClosePackage(&kImagePackageGuid);

  if (gVisit.formsOpened) ShutdownSetupEngine();
  if (gEngine.resetRequired) ResetMachine();
  if (!shown) return EFI_OUT_OF_RESOURCES;
  // A driver that asked for its forms learns that they could not be shown.
  return CurrentSendForm() && !gVisit.prepared ? EFI_NOT_FOUND : EFI_SUCCESS;
}

void EnterGraphicalSetup() {
  if (const auto board = ReadRecord<BoardItemControl>()) gBrandLogoHidden = board->hideBrandLogo != 0;
  ShowPage(PageId::Blank);
  gVisit.prepared = gVisit.prepared || LoadForms();
  if (!gVisit.prepared) return ReportFormsNotLoaded();

  EnterAdvancedPage();
  const auto* setup = FindCachedVariable<SetupSettings>();
  if (setup && setup->startInEasyMode && !CurrentSendForm()) ShowJxModePage();
}

void EndGraphicalSetup() {
  gVisit.ended = true;
  CInputManager::Instance().EndMainLoop();
}

bool IsBrandLogoHidden() { return gBrandLogoHidden; }

void ResetGraphicalSetupState() {
  gVisit = {};
  gBrandLogoHidden = false;
}

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetGraphicalSetupState,
                             [] { return AreDefault(gVisit) && !gBrandLogoHidden; }};

}  // namespace orvo
