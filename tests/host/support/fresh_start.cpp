// Gives every test a machine that has just been powered on, so that a test binary can run as one process in any order.
#include "tests/host/support/fresh_start.h"

#include "base/hardware.h"
#include "board/chips/chips.h"
#include "board/images/image_provider.h"
#include "driver/wiring.h"
#include "engine/board/legacy_region.h"
#include "engine/board/post_handlers.h"
#include "engine/board/setup_handlers.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/flow_table.h"
#include "engine/boot/key_options.h"
#include "engine/boot/legacy_groups.h"
#include "engine/boot/order_options.h"
#include "engine/boot/shell_start.h"
#include "engine/engine.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/formsets.h"
#include "engine/forms/package_notifications.h"
#include "engine/forms/question_index.h"
#include "engine/forms/refresh_events.h"
#include "engine/forms/setup_entry.h"
#include "engine/health/driver_health.h"
#include "engine/hooks/hooks.h"
#include "engine/input/post_requests.h"
#include "engine/oem/oem_setup.h"
#include "engine/passwords/passwords.h"
#include "engine/security/drive_list.h"
#include "engine/security/drive_security.h"
#include "engine/setup_data/setup_data.h"
#include "engine/startup/console_watch.h"
#include "engine/startup/hii_protocols.h"
#include "engine/startup/popup_provider.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "gui/containers/page_container.h"
#include "gui/embedded/embedded_window.h"
#include "gui/files/volume_table.h"
#include "gui/images/image_cache.h"
#include "gui/input/focus_manager.h"
#include "gui/input/input_manager.h"
#include "gui/input/pointer_router.h"
#include "gui/text/font_table.h"
#include "gui/timing/animator.h"
#include "gui/timing/timer_service.h"
#include "gui/view/change_listener.h"
#include "gui/view/compositor.h"
#include "gui/view/root_window.h"
#include "gui/view/screen_metrics.h"
#include "gui/view/screen_surface.h"
#include "gui/view/view_node.h"
#include "gui/widgets/edit_box.h"
#include "pages/advanced/form_pages.h"
#include "pages/advanced/hardware_monitor.h"
#include "pages/advanced/tab_menu.h"
#include "pages/board/indicators.h"
#include "pages/board/storage_ports.h"
#include "pages/board/tuning_profile.h"
#include "pages/capture/screen_capture.h"
#include "pages/changes/change_summary.h"
#include "pages/dialogs/message_box.h"
#include "pages/dialogs/options_popup.h"
#include "pages/dialogs/progress_box.h"
#include "pages/dialogs/string_input.h"
#include "pages/easy/boot_strip.h"
#include "pages/easy/live_values.h"
#include "pages/easy/tuning_panel.h"
#include "pages/fan/fan_page.h"
#include "pages/fan/fan_profiles.h"
#include "pages/favourites/favourites_list.h"
#include "pages/files/file_browser.h"
#include "pages/forms/timed_refresh.h"
#include "pages/model/date_fields.h"
#include "pages/model/layout_tree.h"
#include "pages/model/navigation.h"
#include "pages/password/password_dialog.h"
#include "pages/profiles/profile_page.h"
#include "pages/top_bar/date_time_page.h"
#include "pages/top_bar/mode_switch.h"
#include "pages/visit/graphical_setup.h"
#include "pages/visit/language.h"
#include "tests/fake/firmware.h"
#include "tests/fake/singleton.h"
#include "text/browser/application.h"
#include "text/browser/controls/date_time_controls.h"
#include "text/browser/layout.h"
#include "text/popups/post_boxes.h"
#include "text/post/bgrt.h"
#include "text/post/hot_keys.h"
#include "text/post/post_screen.h"
#include "text/screen/metrics.h"
#include "text/screen/screen_buffer.h"
#include "update/net/network_clients.h"
#include "update/online/online_panels.h"
#include "update/online/online_update.h"
#include "update/online/server_connection.h"
#include "update/tool/flash_tool.h"
#include "update/tool/flashing.h"
#include "update/tool/update_method.h"

namespace orvo::test {
namespace {

// From the top layer down: what a page holds may point into the toolkit, and the toolkit into the engine.
void ResetUpdateTool() {
  ResetOnlinePanelsState();
  ResetOnlineUpdateState();
  ResetServerConnectionState();
  net::ResetNetworkClientsState();
  ResetFlashToolState();
  ResetFlashingState();
  ResetUpdateMethodState();
}

void ResetPages() {
  DropAllPages();
  ResetFormPages();
  ResetHardwareMonitorState();
  ResetTabMenuState();
  ResetIndicatorsState();
  ResetStoragePortsState();
  ResetTuningProfileState();
  ResetScreenCaptureState();
  ResetChangeSummaryState();
  ResetMessageBoxState();
  ResetOptionsPopupState();
  ResetProgressBoxState();
  ResetStringInputState();
  ResetBootStripState();
  ResetLiveValuesState();
  ResetTuningPanelState();
  ResetFanPageState();
  ResetFanProfilesState();
  ResetFavouritesListState();
  ResetFileBrowserState();
  ResetTimedRefreshState();
  ResetDateFieldsState();
  ResetPasswordDialogState();
  ResetProfilePageState();
  ResetDateTimePageState();
  ResetModeSwitchState();
  ResetGraphicalSetupState();
  ResetLanguageState();
}

void ResetToolkit() {
  ResetEmbeddedWindowState();
  CRootWindow::DestroyInstance();
  ResetViewNodeState();
  CInputManager::DestroyInstance();
  CFocusManager::DestroyInstance();
  CPointerRouter::DestroyInstance();
  CTimerService::DestroyInstance();
  CAnimationManager::DestroyInstance();
  CChangeListenerQueue::DestroyInstance();
  CScreenCompositor::DestroyInstance();
  CScreenSurface::DestroyInstance();
  ResetPageContainerState();
  ResetVolumeTableState();
  ResetEditBoxState();
  ResetScreenMetricsState();
  ReleaseSetupFonts();
  ResetImageCacheState();
}

void ResetTextPresentation() {
  TextApplication::ShutDown();
  UnpatchTextDateTimeSlots();
  ResetTextLayoutState();
  ResetPostBoxesState();
  ResetBgrtState();
  ResetHotKeysState();
  ResetPostScreenState();
  FreeGlyphWidthCache();
  ResetScreenBufferState();
}

void ResetEngine() {
  ResetPostHandlersState();
  ResetSetupHandlersState();
  ResetLegacyRegionState();
  ResetBootFlowState();
  ResetBootMenuState();
  ResetBootOptionsState();
  ResetFlowTableState();
  ResetKeyOptionsState();
  ResetLegacyGroupsState();
  ResetOrderOptionsState();
  CloseShellStartNotifications();
  ResetCallbacksState();
  ResetFormBrowserState();
  ResetFormSetsState();
  ResetPackageNotificationsState();
  ResetQuestionIndexState();
  ResetRefreshEventsState();
  ResetSetupEntryState();
  ResetDriverHealthState();
  ResetOemSetupState();
  ResetPasswordsState();
  ResetDriveListState();
  ResetDriveSecurityState();
  ResetConsoleWatchState();
  ResetPopupProviderState();
  ResetHiiStringsState();
  ResetLanguagesState();
  ResetVariableCacheState();
  ResetSetupDataState();
  ResetPostRequests();
  ResetHiiProtocols();
  ResetHooksState();
  ResetEngineState();
}

}  // namespace

void StartAfresh() {
  ResetUpdateTool();
  ResetPages();
  ResetToolkit();
  ResetTextPresentation();
  ResetEngine();
  UnwireDriver();
  chips::ResetFanControllerState();
  hardware::ResetHardwareState();
  ResetImageProviderState();
  fake::PowerCycle();
}

}  // namespace orvo::test
