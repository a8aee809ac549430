// Sets up the screen, the pointer and the dialogs, picks the first page, runs the main loop, and takes it all down.
#include "pages/visit/graphical_setup.h"

#include "base/debug.h"
#include "base/hardware.h"
#include "base/hob.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "engine/boot/boot_menu.h"
#include "engine/defaults/default_sets.h"
#include "engine/engine.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/formsets.h"
#include "engine/forms/setup_entry.h"
#include "engine/hooks/hooks.h"
#include "engine/input/post_requests.h"
#include "engine/variables/cache.h"
#include "gui/embedded/embedded_window.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_adapter.h"
#include "gui/view/root_window.h"
#include "gui/view/screen_metrics.h"
#include "pages/advanced/advanced_page.h"
#include "pages/advanced/form_pages.h"
#include "pages/advanced/tab_menu.h"
#include "pages/board/board_info.h"
#include "pages/dialogs/message_box.h"
#include "pages/dialogs/options_popup.h"
#include "pages/dialogs/progress_box.h"
#include "pages/easy/easy_page.h"
#include "pages/favourites/favourites_page.h"
#include "pages/front/front_page.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"
#include "pages/visit/foreign_screen.h"
#include "pages/visit/language.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/enter_update.h"
#include "uefi/board/image_provider.h"
#include "uefi/board/setup_variable.h"

namespace orvo {
namespace {

// The chipset's reset control register. A board that wants its power cycled at a reset has set the bit.
constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kPowerCycleBit = 0x08;
constexpr uint8_t kFullReset = 0x0E;

struct Visit {
  bool formsOpened = false;  // The engine has something to release, even if it could not load everything.
  bool prepared = false;
  bool ended = false;
};

Visit gVisit;
bool gBrandLogoHidden = false;

// Shown while there is nothing else.
enum class BlankItem { Root = 1 };
constexpr PageRow kBlankRows[] = {{BlankItem::Root, {}, WidgetType::Page}};
constexpr PropertySheetRow kBlankSheet[] = {
    {BlankItem::Root, {Style(page_style::kWholeScreen), Background(palette::kBlack)}}};

// For as long as it lives, the engine and other drivers get the graphical boxes in place of the text ones.
class GraphicalDialogs {
 public:
  GraphicalDialogs() { Exchange(); }
  ~GraphicalDialogs() { Exchange(); }

 private:
  void Exchange() {
    SetupEngineProtocol& protocol = gEngine.protocol;
    std::swap(protocol.PostMessageBox, messageBox_);
    std::swap(protocol.InitPostProgressBar, initProgressBar_);
    std::swap(protocol.StepPostProgressBar, stepProgressBar_);
    std::swap(protocol.ShowPostMenu, menu_);
    std::swap(protocol.ShowProgressBox, progressBox_);
  }

  static EFI_STATUS EFIAPI InitNoProgressBar(size_t, size_t, size_t, size_t, size_t) { return EFI_SUCCESS; }
  static EFI_STATUS EFIAPI StepNoProgressBar() { return EFI_SUCCESS; }

  PostMessageBoxFunction* messageBox_ = GraphicalMessageBox;
  InitPostProgressBarFunction* initProgressBar_ = InitNoProgressBar;
  StepPostProgressBarFunction* stepProgressBar_ = StepNoProgressBar;
  ShowPostMenuFunction* menu_ = GraphicalOptionsPopup;
  ShowProgressBoxFunction* progressBox_ = GraphicalProgressBox;
};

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

// The boot modes of a capsule update and of a recovery open the update tool without the setup password: it flashes
// only signed images, and the setup pages behind it still ask.
void ShowFirstPage() {
  if (gEngine.state == EngineState::BootMenu) RunPostBootMenu();
  gEngine.state = EngineState::GraphicalSetup;

  const EFI_BOOT_MODE bootMode = HandOffBootMode();
  if (bootMode == BOOT_ON_FLASH_UPDATE || bootMode == BOOT_IN_RECOVERY_MODE) return gEnterFlashTool();
  EnterGraphicalSetup();
  if (ReadRecord<EnterJxUpdate>().value_or(EnterJxUpdate{}).IsRequested() && !gVisit.ended) gEnterFlashTool();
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

void ResetMachine() {
  CallHook(kHookBeforeReset);
  if (hardware::In8(kResetControlPort) & kPowerCycleBit) hardware::Out8(kResetControlPort, kFullReset);
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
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

void SelectGopMode1024() {
  auto* graphics = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!graphics) return;
  for (uint32_t mode = 0;; ++mode) {
    PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info;
    size_t size = 0;
    if (EFI_ERROR(graphics->QueryMode(graphics, mode, &size, info.Out()))) return;
    if (info->HorizontalResolution != kLayoutWidth) continue;
    if (mode != graphics->Mode->Mode) graphics->SetMode(graphics, mode);
    return;
  }
}

bool IsBrandLogoHidden() { return gBrandLogoHidden; }

void ResetGraphicalSetupState() {
  gVisit = {};
  gBrandLogoHidden = false;
}

}  // namespace orvo
