// Renders forms into the form area, switches between them, and keeps them true to the engine's pages.
#include "pages/advanced/form_pages.h"

#include "base/containers.h"
#include "base/state_reset.h"
#include "engine/forms/conditions.h"
#include "engine/forms/presentation.h"
#include "gui/containers/page_container.h"
#include "gui/input/focus_manager.h"
#include "gui/view/change_listener.h"
#include "gui/view/view_node.h"
#include "gui/widgets/text_label.h"
#include "pages/advanced/advanced_page.h"
#include "pages/advanced/tab_menu.h"
#include "pages/board/board_info.h"
#include "pages/favourites/favourites_list.h"
#include "pages/forms/generated_rows.h"
#include "pages/forms/question_rows.h"
#include "pages/forms/question_values.h"
#include "pages/forms/row_sheet.h"
#include "pages/forms/timed_refresh.h"
#include "pages/model/binding.h"
#include "pages/model/navigation.h"
#include "pages/visit/exit_actions.h"

namespace orvo {
namespace {

// Keeps a subtree under the form area for each form rendered so far; gCurrentForm points to the
// one that was switched to, or is null. Every switch goes through SwitchToForm, which finds or
// renders the form, hides the one before it, refreshes values and views, and then places the
// focus. The rows refer to the engine's page records, so a dynamic update rebuilds them or leaves
// a form whose page is gone. Focus events of the rows fill the help line and record in the form
// which row to return to.
LayoutNode* gCurrentForm = nullptr;

LayoutNode* FormArea() { return FindPageItem(PageId::Advanced, AdvancedItem::FormArea); }

// ---- Rendering

std::unique_ptr<LayoutNode> MakeFormNode(RowLook look, WidgetType widget, EngineKind kind, SetupPage& page) {
  std::unique_ptr<LayoutNode> node = MakeLayoutNode(look, widget);
  node->item.source = ItemSource::Engine;
  node->item.engineKind = kind;
  // A pointer to the engine's record, not a copy: finding a form, going back and rebuilding rows
  // all read it through the node.
  node->item.page = &page;
  AttachPropertySheet(*node, FormRowSheet());
  return node;
}

LayoutNode& AddFormNode(LayoutNode& parent, RowLook look, WidgetType widget, EngineKind kind, SetupPage& page) {
  return AppendLayoutChild(parent, MakeFormNode(look, widget, kind, page));
}

void FillFormBody(LayoutNode& body, const SetupPage& page) {
  if (!IsTopLevel(page)) AddBackRow(body, page);
  if (IsMainForm(page, FormId::Favourites)) {
    for (SetupControl* control : FavouriteControls()) AddControlRow(body, *control);
  }
  for (size_t i = 0; i < page.controls.size(); ++i) {
    SetupControl& control = *page.controls[i];
    // A template gets no row of its own: the rows it stands for are made in its place.
    if (IsTemplate(control)) {
      ExpandSpecialControl(body, control);
    } else {
      AddControlRow(body, control);
    }
  }
}

std::unique_ptr<LayoutNode> MakeFormBody(SetupPage& page) {
  std::unique_ptr<LayoutNode> body =
      MakeFormNode(RowLook::FormBody, WidgetType::VerticalList, EngineKind::FormBody, page);
  FillFormBody(*body, page);
  return body;
}

LayoutNode* RenderFormPage(uint16_t pageNumber) {
  SetupPage* page = GetPageRecord(pageNumber);
  // Null for an unknown page, one that cannot be rendered, or a form area that does not exist yet.
  if (!page || !IsRenderable(*page) || !FormArea()) return nullptr;
  LayoutNode& form = AddFormNode(*FormArea(), RowLook::FormPage, WidgetType::Page, EngineKind::FormTab, *page);
  // Stays hidden until SwitchToForm has accepted it and sets it to Normal.
  form.item.state = ControlState::Hidden;
  RebuildFormRows(form);
  return &form;
}

// The lists behind the templates may have changed since the rows were made.
void ReconcileDynamicRows(LayoutNode& form) {
  const auto& controls = form.item.page->controls;
  // Only templates can change the set of rows here, so a form without one is spared the building
  // and comparing of a second body.
  if (FindIf(controls, [](const SetupControl* control) { return IsTemplate(*control); })) RenewFormRows(form);
}

// ---- The focus

// Tells a control from the others of its form, also after the form was parsed again. Never zero.
uint32_t IdentityOf(const SetupControl& control) { return (uint32_t{control.ordinal} << 16 | control.subNumber) + 1; }

template <typename Predicate>
CViewNode* FindFocusableInRows(const Predicate& matches) {
  if (!gCurrentForm) return nullptr;
  for (const auto& row : FindFormBody(*gCurrentForm).children) {
    // A matching row with nothing focusable in it does not end the search; the next match is
    // tried.
    if (!row->view || !row->view->IsVisible() || !matches(row->item)) continue;
    if (CViewNode* focusable = CViewNode::FindNextFocusable(row->view->GetFirstChild())) return focusable;
  }
  return nullptr;
}

CViewNode* FindRememberedFocusRow() {
  const ItemDescriptor& form = gCurrentForm->item;
  // The form's record.number holds the identity that OnFormRowFocus stored. Ordinal 2 with
  // subNumber 5 gives 131077 + 1 = 131078. A number of zero matches no row, as no identity is
  // zero. Needs a current form.
  return FindFocusableInRows(
      [&](const ItemDescriptor& row) { return row.control && IdentityOf(*row.control) == form.record.number; });
}

void FocusAndShow(CViewNode* control) {
  CFocusManager::Instance().SetFocus(control);
  CViewNode* row = control->GetOwnedAncestor();
  if (!row) return;
  // Pending changes are worked off before the owner is asked to show the row, so that it works
  // from the current layout.
  CChangeListenerQueue::Instance().Flush();
  SetLastFocusedNode(row);
  row->NotifyOwner(Notice::ShowFocusedItem);
}

// ---- Switching

void HideForm(LayoutNode& form) {
  SetItemState(form, ControlState::Hidden);
  if (!IsShown(PageId::Advanced)) return;
  ForEachLayoutNode(form, [](LayoutNode& node) {
    if (node.view && node.view->IsInteractive()) CFocusManager::Instance().Add(node.view, false);
  });
}

void StopFormSlides() {
  // Needs the form area to exist. SwitchToForm calls this only once it has a form, which cannot be
  // found or rendered without the area.
  for (const auto& form : FormArea()->children) {
    if (form->widget) form->As<CPageContainer>()->StopSlide();
  }
}

void SlideFormPages(LayoutNode& leaving, LayoutNode& coming) {
  // Without both widgets there is nothing to move, and the switch happens without a slide.
  if (!leaving.widget || !coming.widget) return;
  leaving.As<CPageContainer>()->SetFadeOut(true);
  leaving.As<CPageContainer>()->StartSlideIn();
  coming.As<CPageContainer>()->StartSlideIn();
}

// False for a page that cannot be shown.
bool SwitchToForm(uint16_t pageNumber) {
  LayoutNode* form = FindFormTab(pageNumber);
  // A form kept from an earlier visit may have outdated template rows; one rendered just below is
  // fresh and needs no check.
  if (form) ReconcileDynamicRows(*form);
  if (!form) form = RenderFormPage(pageNumber);
  // Returns before anything is changed, so after a failed switch the old form is still current.
  if (!form) return false;

  StopFormSlides();
  // Switching to the form that is already current hides nothing but still refreshes it.
  if (gCurrentForm && gCurrentForm != form) HideForm(*gCurrentForm);
  gCurrentForm = form;
  gFormsPlace.currentPage = pageNumber;
  if (IsCurrent(PageId::Advanced)) gNavigation.currentItem = nullptr;

  form->item.state = ControlState::Normal;
  // The order matters: the sensors are read before the values are filled in, the values before the
  // views are brought up to date, and the focus comes last because it looks for visible views.
  ReadSensorsNow(*form);
  RefreshLayoutValues(*form);
  RefreshLayoutTree(*form);
  if (form->view) form->view->BringToFront();
  FocusCurrentForm();
  return true;
}

void GoToFormByPageNumber(uint16_t pageNumber) {
  // The tab menu is marked only after a successful switch, so it does not point to a page that is
  // not shown.
  if (SwitchToForm(pageNumber)) MarkTabMenuPage(*gCurrentForm->item.page);
}

// The nearest ancestor that is still there, or else the first tab.
void LeaveRemovedForm() {
  LayoutNode& removed = *gCurrentForm;
  const SetupPage* page = removed.item.page;
  // Cleared before the node is removed, or the next SwitchToForm would try to hide a form that no
  // longer exists. The page pointer was taken from the node above for the same reason.
  gCurrentForm = nullptr;
  RemoveLayoutChild(removed);
  gFavouritesNavigation.depth = 0;

  // Climbs one parent at a time: if page 12 has parent 7 and that has parent 3, it tries 7, then
  // 3. The number of pages limits the steps, so parents that refer to each other in a circle
  // cannot keep it running.
  for (size_t steps = CurrentSetupData().pages.size(); page && !gCurrentForm && steps > 0; --steps) {
    GoToFormByPageNumber(page->parentPage);
    page = GetPageRecord(page->parentPage);
  }
  if (!gCurrentForm) SelectFirstTab();
}

}  // namespace

FavouritesNavigation gFavouritesNavigation;

LayoutNode* CurrentForm() { return gCurrentForm; }

LayoutNode* FindFormTab(uint16_t pageNumber) {
  LayoutNode* area = FormArea();
  if (!area) return nullptr;
  // Relies on each child of the form area having a page, which RenderFormPage sees to. Null means
  // that the page has not been rendered.
  const auto* form =
      FindIf(area->children, [&](const auto& node) { return node->item.page->pageNumber == pageNumber; });
  return form ? form->get() : nullptr;
}

// The body is the first child of a form. The form must have been filled: RenewFormRows checks for
// children before it calls this.
LayoutNode& FindFormBody(LayoutNode& form) { return *form.children.front(); }

void ShowFormPage(uint16_t pageNumber) {
  const LayoutNode* before = gCurrentForm;
  const bool goesDeeper = gFavouritesNavigation.active && before && before->item.page->pageNumber != pageNumber;
  // Counts the steps taken away from the favourites, for CloseCurrentForm to go back by. The step
  // is taken back below if the page could not be shown: 1 becomes 2 and then 1 again.
  if (goesDeeper) ++gFavouritesNavigation.depth;
  GoToFormByPageNumber(pageNumber);
  if (goesDeeper && gCurrentForm == before) --gFavouritesNavigation.depth;
}

void SlideToFormPage(uint16_t pageNumber, bool slide) {
  LayoutNode* before = gCurrentForm;
  // Slides only when the switch really replaced one form by another. Unlike ShowFormPage, this
  // leaves the mark in the tab menu alone.
  if (SwitchToForm(pageNumber) && slide && before && before != gCurrentForm && IsPageSlideEnabled()) {
    SlideFormPages(*before, *gCurrentForm);
  }
}

bool LeavesInconsistentForm(uint16_t destinationPage) {
  if (!gCurrentForm || !gCurrentForm->item.page) return false;
  const SetupPage& page = *gCurrentForm->item.page;
  // Going to the page that is already shown is not leaving it, so the check is not even run then.
  return page.pageNumber != destinationPage && CheckPageInconsistency(page);
}

void CloseCurrentForm() {
  if (!gCurrentForm) return ConfirmLeaveToFrontPage();
  const SetupPage& page = *gCurrentForm->item.page;
  const SetupPage* favourites = gFavouritesNavigation.active ? FindMainForm(FormId::Favourites) : nullptr;

  // Leaving setup from here asks first, and may drop the values.
  if (!IsTopLevel(page) && CheckPageInconsistency(page)) return;
  // A form reached from the favourites leads back to them after the last step. From depth 2, the
  // first close goes to the parent and leaves depth 1; the second returns to the favourites and
  // sets 0. A top-level page has no parent to step to, so it returns there from any depth.
  if (favourites && favourites != &page && (gFavouritesNavigation.depth <= 1 || IsTopLevel(page))) {
    gFavouritesNavigation.depth = 0;
    GoToFormByPageNumber(favourites->pageNumber);
  } else if (IsTopLevel(page)) {
    ConfirmLeaveToFrontPage();
  } else {
    if (favourites) --gFavouritesNavigation.depth;
    GoToFormByPageNumber(page.parentPage);
  }
}

bool FocusControlRow(const SetupControl& control) {
  // Compares identities, not addresses, so a control still finds its row after its form was parsed
  // again.
  CViewNode* focusable = FindFocusableInRows(
      [&](const ItemDescriptor& row) { return row.control && IdentityOf(*row.control) == IdentityOf(control); });
  if (focusable) FocusAndShow(focusable);
  return focusable != nullptr;
}

void FocusCurrentForm() {
  if (!gCurrentForm || !IsShown(PageId::Advanced)) return;
  // Tries the row that last had the focus, then the first row that can take it, and at last the
  // button of the tab to which the form belongs.
  CViewNode* focusable = FindRememberedFocusRow();
  if (!focusable) focusable = FindFocusableInRows([](const ItemDescriptor&) { return true; });
  if (focusable) return FocusAndShow(focusable);
  FocusTabButton(TopLevelPageOf(*gCurrentForm->item.page));
}

void KeepFocusUsable() {
  const CViewNode* focused = CFocusManager::Instance().GetFocusedNode();
  if (!focused || !focused->IsEnabled()) FocusCurrentForm();
}

// Replaces the rows without comparing, even if they would look the same. This is the choice when
// the controls behind them may have been made anew.
void RebuildFormRows(LayoutNode& form) {
  RemoveLayoutChildren(form);
  AppendLayoutChild(form, MakeFormBody(*form.item.page));
}

void RenewFormRows(LayoutNode& form) {
  std::unique_ptr<LayoutNode> body = MakeFormBody(*form.item.page);
  // The new body is built apart and thrown away if it has the same layout, so the rows on screen
  // keep their views and with them the focus.
  if (!form.children.empty() && IsSameLayout(FindFormBody(form), *body)) return FreeLayoutTree(std::move(body));
  RemoveLayoutChildren(form);
  AppendLayoutChild(form, std::move(body));
}

void RefreshCurrentForm(bool regenerate) {
  if (!gCurrentForm) return;
  // False suits a caller that has just rebuilt the rows.
  if (regenerate) ReconcileDynamicRows(*gCurrentForm);
  RefreshNow(*gCurrentForm);
  KeepFocusUsable();
}

// The help line sits beside the form area, not in it: looking there first spares a walk through every row of the forms.
LayoutNode* HelpLine() {
  LayoutNode* mainArea = FindPageItem(PageId::Advanced, AdvancedItem::MainArea);
  if (!mainArea) return nullptr;
  const auto& children = mainArea->children;
  const auto line = std::find_if(children.begin(), children.end(),
                                 [](const auto& child) { return child->itemId == AdvancedItem::HelpLine; });
  return line != children.end() ? line->get() : FindPageItem(PageId::Advanced, AdvancedItem::HelpLine);
}

// A text that is already shown is not laid out and drawn again. As the focus goes up and down the rows, the line
// shows the same few texts again and again: it keeps their pictures.
void ShowHelpText(LayoutNode& helpLine, String text) {
  constexpr size_t kKeptHelpPictures = 6;
  const HandlerRecord& shown = helpLine.item.record;
  // Equal text is not enough: with a token set, the line does not take its words from this text.
  if (shown.token == Str{} && shown.text == text) return;
  if (helpLine.widgetType == WidgetType::TextLabel && helpLine.widget) {
    helpLine.As<CTextLabel>()->GetTextObject()->KeepPictures(kKeptHelpPictures);
  }
  SetItemText(helpLine, std::move(text));
}

// A move between rows takes the focus from one row before it gives it to the next. The row that loses it empties the
// help line at the end of the pass, before anything is painted, unless a row has given the line its text by then: so
// a move lays out and draws the line once.
struct HelpLineClearing {
  std::unique_ptr<CChangeListener> listener;
  bool wanted = false;
};
HelpLineClearing gHelpLineClearing;

void ClearHelpLineIfWanted() {
  // Takes the wish back as it reads it, so one request clears the line once.
  if (!std::exchange(gHelpLineClearing.wanted, false)) return;
  if (LayoutNode* helpLine = HelpLine()) ShowHelpText(*helpLine, {});
}

void ClearHelpLineAtPassEnd() {
  // Made on the first use and kept for later passes, until ResetFormPages drops it.
  if (!gHelpLineClearing.listener)
    gHelpLineClearing.listener = std::make_unique<CChangeListener>(ClearHelpLineIfWanted);
  gHelpLineClearing.wanted = true;
  gHelpLineClearing.listener->MarkPending();
}

void OnFormRowFocus(ItemDescriptor& row, const ItemEvent& event) {
  LayoutNode* helpLine = HelpLine();
  if (!helpLine || !gCurrentForm) return;
  if (event.action == ItemAction::FocusLost) ClearHelpLineAtPassEnd();
  if (event.action != ItemAction::FocusGained) return;

  gHelpLineClearing.wanted = false;
  // The row's own text goes before the help kept for its control. Both this and the next line use
  // row.control unchecked, so the handler suits only rows that have a control.
  ShowHelpText(*helpLine, row.record.text.empty() ? KeptHelpText(*row.control) : row.record.text);
  gCurrentForm->item.record.number = IdentityOf(*row.control);
}

// The form on screen stays until it is known whether its formset comes back.
void OnFormPageRemoved(const SetupPage& page) {
  LayoutNode* form = FindFormTab(page.pageNumber);
  // The current form is left to ApplyDynamicFormsUpdate, which keeps it if its page is live again
  // and otherwise leaves it.
  if (form && form != gCurrentForm) RemoveLayoutChild(*form);
}

void ApplyDynamicFormsUpdate(EFI_HII_HANDLE formSet) {
  if (!gCurrentForm) return;
  const SetupPage& page = *gCurrentForm->item.page;
  if (!IsLive(page)) return LeaveRemovedForm();

  // The favourites show controls of other formsets as well, so an update of any formset may
  // concern their rows.
  const bool showsItsControls = page.hiiHandle == formSet || IsMainForm(page, FormId::Favourites);
  if (showsItsControls) RebuildFormRows(*gCurrentForm);
  // Rows that were just rebuilt need no comparison with their templates; in the other case the
  // lists behind them may still have changed.
  RefreshCurrentForm(!showsItsControls);
}

void ResetFormPages() {
  // Only forgets the form; the node itself belongs to the layout tree.
  gCurrentForm = nullptr;
  gHelpLineClearing = {};
  gFavouritesNavigation = {};
  gFormsPlace.currentPage = kRootPage;
  gFormsPlace.dynamicPageParent = kRootPage;
}

const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetFormPages,
                             [] {
                               // Mirrors ResetFormPages: whatever is reset there has to be tested
                               // here too, or a leftover value would go unnoticed.
                               return gCurrentForm == nullptr && !gHelpLineClearing.listener &&
                                      !gHelpLineClearing.wanted && AreDefault(gFavouritesNavigation) &&
                                      gFormsPlace.currentPage == kRootPage &&
                                      gFormsPlace.dynamicPageParent == kRootPage;
                             },
                             StateOrder::First};

}  // namespace orvo
