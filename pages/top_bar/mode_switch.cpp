// Keeps the advanced mode's focus while the easy mode is shown.
#include "pages/top_bar/mode_switch.h"

#include <utility>

#include "base/state_reset.h"
#include "pages/easy/easy_page.h"
#include "pages/model/navigation.h"

namespace orvo {
namespace {

// Only ever looked for in the page, so it may be one that is gone.
const ItemDescriptor* rememberedItem = nullptr;

}  // namespace

void OnJxModeButton() {
  rememberedItem = gNavigation.currentItem;
  ShowJxModePage();
}

void OnSwitchModeKey() {
  if (IsShown(PageId::Advanced)) {
    OnJxModeButton();
  } else if (IsShown(PageId::Easy)) {
    LeaveJxModePage();
    SetCurrentPage(PageId::Advanced, std::exchange(rememberedItem, nullptr));
    ReturnToMainPage();
  }
}

void ResetModeSwitchState() { rememberedItem = nullptr; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetModeSwitchState,
                             [] { return rememberedItem == nullptr; }};

}  // namespace orvo
