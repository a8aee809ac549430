// A tab is chosen by getting the focus, which it then hands on to its form. Its item's `number` is the page that gives
// it its title, and its `page` the one that it opens.
#include "pages/advanced/tab_menu.h"

#include "base/containers.h"
#include "base/state_reset.h"
#include "engine/forms/conditions.h"
#include "gui/input/focus_manager.h"
#include "pages/advanced/advanced_page.h"
#include "pages/advanced/form_pages.h"
#include "pages/model/navigation.h"

namespace orvo {
namespace {

// Set while the focus is moved to a tab by the program, which then shows the form itself.
bool gMovingFocus = false;

LayoutNode* TabMenu() { return FindPageItem(PageId::Advanced, AdvancedItem::TabMenu); }

// A form that a driver's check finds inconsistent keeps the user, also when another tab is chosen. Its own tab takes
// the focus back before the driver's text is shown, and hands it on to the form's rows after it.
bool KeepsInconsistentForm(const ItemDescriptor& tab, const SetupPage& top) {
  const LayoutNode* form = CurrentForm();
  const SetupPage& destination = IsRenderable(*tab.page) ? *tab.page : top;
  if (!form || form->item.page == &destination || !IsPageInconsistent(*form->item.page)) return false;
  FocusTabButton(TopLevelPageOf(*form->item.page));
  CheckPageInconsistency(*form->item.page);
  FocusCurrentForm();
  return true;
}

void OpenTab(ItemDescriptor& tab, bool slide) {
  SetupPage& top = *GetPageRecord(tab.record.number);
  if (KeepsInconsistentForm(tab, top)) return;
  gFavouritesNavigation = {.active = IsMainForm(top, FormId::Favourites)};
  if (gFavouritesNavigation.active) {
    if (LayoutNode* form = FindFormTab(top.pageNumber)) RenewFormRows(*form);
  }
  SlideToFormPage((IsRenderable(*tab.page) ? *tab.page : top).pageNumber, slide);
}

void OnFormTabActivated(ItemDescriptor& tab) {
  if (!gMovingFocus) OpenTab(tab, true);
}

bool GetsTab(const SetupPage& page) { return IsRenderable(page) && IsTopLevel(page) && !page.notATab; }

}  // namespace

bool HasFormTabs() {
  return FindIf(CurrentSetupData().pages, [](const auto& page) { return GetsTab(*page); }) != nullptr;
}

void BuildFormTabMenu(LayoutNode& menu) {
  for (const auto& page : CurrentSetupData().pages) {
    if (!GetsTab(*page)) continue;
    const RowItem tab{.kind = ItemKind::FormTitle, .handler = OnFormTabActivated, .number = page->pageNumber};
    AddLayoutNode(menu, AdvancedItem::Tab, WidgetType::PushButton, tab).item.page = page.get();
  }
}

LayoutNode* FindTabButton(const SetupPage& page) {
  LayoutNode* menu = TabMenu();
  if (!menu) return nullptr;
  const auto* tab =
      FindIf(menu->children, [&](const auto& node) { return node->item.record.number == page.pageNumber; });
  return tab ? tab->get() : nullptr;
}

void SelectFormTabButton(const SetupPage& page) {
  LayoutNode* tab = FindTabButton(page);
  if (!tab) return;
  FocusTabButton(page);
  tab->item.page = GetPageRecord(page.pageNumber);
  OpenTab(tab->item, false);
}

void SelectFirstTab() {
  const SetupPage* page = FindMainForm(FormId::Main);
  const auto& tabs = TabMenu()->children;
  if (!page || !FindTabButton(*page)) page = tabs.empty() ? nullptr : GetPageRecord(tabs.front()->item.record.number);
  if (page) SelectFormTabButton(*page);
}

void FocusTabButton(const SetupPage& page) {
  const LayoutNode* tab = FindTabButton(page);
  CFocusManager& focus = CFocusManager::Instance();
  if (!tab || !tab->view || tab->view == focus.GetFocusedNode()) return;
  const bool wasMoving = std::exchange(gMovingFocus, true);
  focus.SetFocus(tab->view);
  gMovingFocus = wasMoving;
}

void MarkTabMenuPage(SetupPage& page) {
  if (gFavouritesNavigation.active) return;
  if (LayoutNode* tab = FindTabButton(TopLevelPageOf(page))) tab->item.page = &page;
}

void ResetTabMenuState() { gMovingFocus = false; }

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetTabMenuState, [] { return !gMovingFocus; }};

}  // namespace orvo
