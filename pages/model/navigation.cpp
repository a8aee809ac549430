// Owns the pages of the visit, and brings them to the front.
#include "pages/model/navigation.h"

#include <algorithm>
#include <array>

#include "base/containers.h"
#include "base/state_reset.h"
#include "gui/embedded/embedded_window.h"
#include "gui/input/focus_manager.h"
#include "gui/input/input_manager.h"
#include "gui/text/tool_tip.h"
#include "gui/timing/timer_service.h"
#include "gui/view/compositor.h"
#include "gui/view/root_window.h"
#include "pages/advanced/form_pages.h"
#include "pages/model/binding.h"

namespace orvo {
namespace {

struct ModalDialog {
  PageId page;
  ItemId focus;
  bool dismissed = false;
  bool operator==(const ModalDialog&) const = default;
};

struct Pages {
  std::array<std::unique_ptr<LayoutNode>, static_cast<size_t>(PageId::Count)> roots;
  const CViewNode* shownView = nullptr;  // Only compared, to tell a page switch.
  TimerId timer = TimerId::None;
  std::vector<ModalDialog> modalDialogs;
  bool operator==(const Pages&) const = default;
};

Pages gPages;

std::unique_ptr<LayoutNode>& RootSlot(PageId page) { return gPages.roots[static_cast<size_t>(page)]; }

// An edit box commits when it loses the focus, and may open a message box of its own. That is over before anything
// else changes.
void LeaveShownPage() {
  const ItemDescriptor* focused = FocusedItem();
  if (focused && IsShown(gNavigation.currentPage)) gNavigation.currentItem = focused;

  CInputManager& input = CInputManager::Instance();
  input.CancelPointerCapture();
  input.ClearFocusList();
}

// One timer ticks each second for whichever page is shown.
void MovePageTimer(CViewNode* view) {
  CTimerService& timers = CTimerService::Instance();
  if (gPages.timer == TimerId::None) gPages.timer = timers.AddNodeTimer(view, CTimerService::kTicksPerSecond);
  timers.SetTimerNode(gPages.timer, view);
}

void FocusItem(LayoutNode& root, const ItemDescriptor* item) {
  CFocusManager& focus = CFocusManager::Instance();
  const LayoutNode* node = FindLayoutNodeByItem(item, root);
  if (node && node->view && node->view != focus.GetFocusedNode()) focus.SetFocus(node->view);
  if (!focus.GetFocusedNode() && IsShown(PageId::Advanced)) FocusCurrentForm();
  focus.EnsureFocus();
}

// Another driver's window, such as an on-screen keyboard, that the user showed stays above the advanced mode, where
// its button is, and above the dialogs that may need it. Other pages hide it until the user is back.
void ArrangeEmbeddedWindow(PageId page) {
  constexpr PageId kPagesWithTheWindow[] = {PageId::Advanced,     PageId::MessageBox,  PageId::Password,
                                            PageId::OptionsPopup, PageId::StringInput, PageId::Front};
  SetEmbeddedWindowSuspended(!Contains(kPagesWithTheWindow, page));
}

void MarkValuesOf(std::initializer_list<PageId> pages) {
  for (const PageId page : pages) {
    if (LayoutNode* root = FindPage(page)) RefreshLayoutValues(*root);
  }
}

// A dialog that gives way to another one goes behind every page, so that no part of it shows around the one in front;
// the page that both belong to stays under the new one, dimmed. Showing the dialog again brings it back to the front.
void PutBehindPages(PageId before, PageId shown) {
  if (before == shown || before == gNavigation.currentPage) return;
  const LayoutNode* old = FindPage(before);
  if (old && old->view) old->view->SendToBack();
}

}  // namespace

Navigation gNavigation;

LayoutNode& BuildPage(PageId page, std::span<const PageRow> rows, PropertySheet sheet) {
  if (IsShown(page)) gPages.shownView = nullptr;
  FreeLayoutTree(std::exchange(RootSlot(page), BuildLayoutTree(rows, sheet)));
  return *RootSlot(page);
}

LayoutNode* FindPage(PageId page) { return RootSlot(page).get(); }

LayoutNode* FindPageItem(PageId page, ItemId id) {
  LayoutNode* root = FindPage(page);
  return root ? FindLayoutNodeById(*root, id) : nullptr;
}

void ShowPage(PageId page, const ItemDescriptor* focus) {
  LayoutNode* root = FindPage(page);
  if (!root) return;
  CRootWindow::Instance().GetToolTip()->Hide();

  const bool switching =
      !IsShown(page) || !root->view || root->view != gPages.shownView || root->dirty == Dirty::Rebuild;
  if (switching) {
    const PageId before = gNavigation.shownPage;
    LeaveShownPage();
    root = FindPage(page);
    gNavigation.shownPage = page;
    RefreshShownPage(*root);
    if (root->view) PutBehindPages(before, page);
  } else {
    RefreshLayoutTree(*root);
  }
  if (!root->view) return;

  gPages.shownView = root->view;
  if (switching) root->view->BringToFront();
  MovePageTimer(root->view);
  CScreenCompositor::Instance().SetDefaultKeyTarget(root->view);
  ArrangeEmbeddedWindow(page);
  FocusItem(*root, focus);
}

void ShowPage(PageId page, ItemId focus) {
  const LayoutNode* node = FindPageItem(page, focus);
  ShowPage(page, node ? &node->item : nullptr);
}

void SetCurrentPage(PageId page, const ItemDescriptor* item) {
  gNavigation.currentPage = page;
  gNavigation.currentItem = item;
}

void ReturnToMainPage() {
  const auto& dialogs = gPages.modalDialogs;
  const auto waiting = std::find_if(dialogs.rbegin(), dialogs.rend(), [](const auto& each) { return !each.dismissed; });
  if (waiting != dialogs.rend()) return ShowPage(waiting->page, waiting->focus);
  ShowPage(gNavigation.currentPage, gNavigation.currentItem);
}

bool IsPageRoot(const LayoutNode& node) {
  return std::any_of(gPages.roots.begin(), gPages.roots.end(), [&](const auto& root) { return root.get() == &node; });
}

bool IsOnShownPage(const LayoutNode& node) { return &RootOf(node) == FindPage(gNavigation.shownPage); }

ItemDescriptor* FocusedItem() {
  const CViewNode* view = CFocusManager::Instance().GetFocusedNode();
  const CControl* control = view ? view->GetControl() : nullptr;
  return control ? ItemOf(control->GetUserData()) : nullptr;
}

void RunModalDialog(PageId page, ItemId focus) {
  CInputManager& input = CInputManager::Instance();
  ShowPage(page, focus);
  gPages.modalDialogs.push_back({page, focus});
  input.ClearLeftHeld();
  while (!gPages.modalDialogs.back().dismissed) input.RunModalLoop();
  gPages.modalDialogs.pop_back();
}

bool IsModalDialogOpen() { return !gPages.modalDialogs.empty(); }

void DismissDialog() {
  if (IsModalDialogOpen() && IsShown(gPages.modalDialogs.back().page)) {
    gPages.modalDialogs.back().dismissed = true;
    CInputManager::Instance().EndModalLoop();
  }
  ReturnToMainPage();
}

void DismissModalDialog(PageId page) {
  if (!IsModalDialogOpen() || gPages.modalDialogs.back().page != page) return;
  gPages.modalDialogs.back().dismissed = true;
  CInputManager::Instance().EndModalLoop();
}

void RefreshAllPages() {
  MarkValuesOf({PageId::Advanced, PageId::Easy, PageId::Fan, PageId::Favourites});
  RefreshCurrentForm(true);
}

void RefreshStartPages() {
  MarkValuesOf({PageId::Front, PageId::BootOrder, PageId::BbsMenu, PageId::Faq, PageId::EasyFaq});
  RefreshAllPages();
}

void DropAllPages() {
  for (auto& root : gPages.roots) FreeLayoutTree(std::move(root));
  CTimerService::Instance().RemoveTimer(gPages.timer);
  gPages = {};
  gNavigation = {};
  DeleteFreedLayoutTrees();
}

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, DropAllPages,
                             [] { return AreDefault(gPages, gNavigation) && !HasFreedLayoutTrees(); },
                             StateOrder::First};

}  // namespace orvo
