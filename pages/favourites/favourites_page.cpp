// The top-level forms on the left, the tree of the chosen one in the middle, the favourites on the right.
#include "pages/favourites/favourites_page.h"

#include "base/containers.h"
#include "engine/strings/hii_strings.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/input/focus_manager.h"
#include "gui/widgets/value_item.h"
#include "pages/advanced/form_pages.h"
#include "pages/advanced/tab_menu.h"
#include "pages/favourites/favourites_list.h"
#include "pages/forms/generated_rows.h"
#include "pages/forms/question_values.h"
#include "pages/model/binding.h"
#include "pages/model/navigation.h"
#include "pages/model/tool_tips.h"
#include "pages/style/page_styles.h"
#include "pages/visit/graphical_setup.h"

namespace orvo {
namespace {

// Numbering starts at 1, so no item has the value 0. FormButton, FormTree, Question, Submenu and
// Entry have no row in the page's table: they are added in code, and several nodes may share one
// of these ids, so Node() is asked only for the others.
enum class Item : uint32_t {
  Root = 1,
  Header,
  Footer,
  Logo,
  Title,
  Version,
  TreePane,
  ListPane,
  TreeHeading,
  ListHeading,
  LeftColumn,
  FormButtons,
  FormButton,
  Trees,
  FormTree,
  Question,
  Submenu,
  TreeTools,
  PageUp,
  PageDown,
  ExpandAll,
  ExpandAllLabel,
  RightColumn,
  List,
  Entry,
  HelpIcon,
  Help,
  ButtonBar,
  RecoverDefault,
  DeleteAll,
  Exit,
};

// Forms that only make sense after a choice on the way to them. The tree shows a link to one without its questions.
constexpr uint16_t kClosedForms[] = {10025, 10022, 10023, 10024, 10038, 10081, 10258, 10027, 10028};

// ---- The look

constexpr Property kHeading[] = {Height(26), Font(16), TextColor(palette::kText)};
constexpr Property kTreeRow[] = {Width(469), Style(style::kTreeRow), TextX(24)};
// Three of these fill the button bar: they start at 0, 129 and 258, and 258 + 126 gives the bar's
// width of 384.
constexpr Property kBarButton[] = {Size(126, 35), Style(style::kButton), Font(13)};

// The focused picture serves for HoveredFocused too, so the pointer does not change a button that
// has the focus.
template <ImageId kResting, ImageId kHovered, ImageId kFocused>
constexpr Property kToolButton[] = {Size(32, 32), Image(kResting), Image(kHovered, Look::Hovered),
                                    Image(kFocused, Look::Focused), Image(kFocused, Look::HoveredFocused)};

// A child's position counts from its parent. PageDown at 437 in TreeTools at 143 stands at 580 on
// the screen, and its 32 pixels end at 612, the right edge of the tree.
constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kPage), Set(PropertyId::NavigationMode, NavigationMode::Row)}},
    {Item::Header, {Style(page_style::kTopBar), Height(48)}},
    {Item::Footer, {Style(page_style::kBottomBar)}},
    {Item::Logo, {Style(page_style::kBrandLogo)}},
    {Item::Title, {At(124, 10), Size(300, 28), Font(18), TextColor(palette::kText)}},
    {Item::Version, {At(0, 738), Size(1024, 24), Font(14), TextColor(palette::kTextMuted), HAlign(TextAlign::Center)}},
    {Item::TreePane, {At(141, 104), Size(473, 520), Background(palette::kSurface)}},
    {Item::ListPane, {At(626, 104), Size(378, 364), Background(palette::kSurface)}},
    {Item::TreeHeading, {At(17, 68), Width(590), Style(kHeading)}},
    {Item::ListHeading, {At(626, 68), Width(378), Style(kHeading)}},

    {Item::LeftColumn, {At(17, 110), Size(123, 546)}},
    {Item::FormButtons, {At(0, 0), Size(123, 546), Enable(PropertyId::TracksHighlight)}},
    {Item::FormButton,
     {Size(118, 36), Style(style::kListButton), Set(PropertyId::TextColorHighlighted, palette::kAccent)}},

    {Item::Trees, {At(143, 108), Size(469, 516)}},
    {Item::FormTree, {At(0, 0), Size(469, 512)}},
    {Item::Question, {Style(kTreeRow)}},
    {Item::Submenu, {Style(kTreeRow), Enable(PropertyId::Expandable)}},
    {Item::TreeTools, {At(143, 626), Size(469, 34)}},
    {Item::ExpandAll,
     {At(0, 1), Style(kToolButton<ImageId::ExpandAll, ImageId::ExpandAllHovered, ImageId::ExpandAllFocused>)}},
    {Item::ExpandAllLabel, {At(38, 1), Size(300, 32), Font(14), TextColor(palette::kTextSecondary)}},
    {Item::PageUp,
     {At(401, 1), Style(kToolButton<ImageId::TreePageUp, ImageId::TreePageUpHovered, ImageId::TreePageUpFocused>)}},
    {Item::PageDown,
     {At(437, 1),
      Style(kToolButton<ImageId::TreePageDown, ImageId::TreePageDownHovered, ImageId::TreePageDownFocused>)}},

    {Item::RightColumn, {At(629, 110), Size(372, 353)}},
    {Item::List, {At(0, 0), Size(372, 353)}},
    {Item::Entry, {Size(352, 25), Style(style::kValueItem)}},
    {Item::HelpIcon, {At(626, 516), Size(26, 26), Image(ImageId::HelpIcon)}},
    {Item::Help,
     {At(657, 516), Width(347), Font(12), TextColor(palette::kTextSecondary), Style(page_style::kParagraph)}},
    {Item::ButtonBar, {At(623, 624), Size(384, 35)}},
    {Item::RecoverDefault, {At(0, 0), Style(kBarButton)}},
    {Item::DeleteAll, {At(129, 0), Style(kBarButton)}},
    {Item::Exit, {At(258, 0), Style(kBarButton)}},
};

// The position must equal the one in kSheet, or the button would jump when its picture changes.
constexpr PropertySheetRow kCollapseAllSheet[] = {
    {Item::ExpandAll,
     {At(0, 1), Style(kToolButton<ImageId::CollapseAll, ImageId::CollapseAllHovered, ImageId::CollapseAllFocused>)}},
};

// The result is not checked for null: the page must have been built, and the item must be one that
// stays on it. Logo does not qualify, as it is removed when the brand logo is hidden.
LayoutNode& Node(Item item) { return *FindPageItem(PageId::Favourites, item); }

void Focus(const LayoutNode& node) { CFocusManager::Instance().SetFocus(node.view); }

// Rows with TreeItemEvent or ListItemEvent have to be made here, because both handlers dereference
// item.control without a check. The node only points to the control.
LayoutNode& AddQuestionNode(LayoutNode& parent, Item item, WidgetType widget, SetupControl& control,
                            RowHandler handler) {
  LayoutNode& node = AddLayoutNode(parent, item, widget, {.kind = ItemKind::Question, .handler = handler});
  node.item.control = &control;
  return node;
}

// A node has a view only once it has been laid out, so the view is tested first.
bool TakesFocus(const std::unique_ptr<LayoutNode>& node) {
  return node->view && node->view->IsVisible() && node->view->IsEnabled();
}

// ---- The list

void OnListChanged() {
  // Keeps the Favourites form of the main page in step with the list. Nothing happens when that
  // form or its tab does not exist.
  const SetupPage* page = FindMainForm(FormId::Favourites);
  if (LayoutNode* form = page ? FindFormTab(page->pageNumber) : nullptr) RebuildFormRows(*form);
}

// The question may lie on a page below a tab. So the tab of its top-level page is selected first,
// then the page itself is shown, and the row is focused last, when its page is there.
void GoToQuestion(const SetupControl& control) {
  ReturnToMainPage();
  SelectFormTabButton(TopLevelPageOf(*GetPageRecord(control.pageNumber)));
  ShowFormPage(control.pageNumber);
  FocusControlRow(control);
}

// The next entry, or else the one before, or else the way out.
const LayoutNode& NeighbourOf(const LayoutNode& entry) {
  // With entries A, B, C: for B the walk notes A, passes B and stops at C; for C it ends with B;
  // for a lone entry Exit remains. The result is never the entry itself, so it outlives the
  // entry's removal.
  const LayoutNode* neighbour = &Node(Item::Exit);
  bool passed = false;
  for (const auto& each : entry.parent->children) {
    if (each.get() == &entry) {
      passed = true;
    } else if (TakesFocus(each)) {
      neighbour = each.get();
      if (passed) break;
    }
  }
  return *neighbour;
}

// An activation whose value is not Follow removes the entry.
void ListItemEvent(ItemDescriptor& entry, const ItemEvent& event) {
  if (event.action != ItemAction::Activated) return;
  if (event.value == static_cast<size_t>(ValueItemRequest::Follow)) return GoToQuestion(*entry.control);
  if (!RemoveFavourite(*entry.control)) return;
  // The neighbour is looked up while the entry is still among its parent's children. `entry`
  // belongs to the node that the next line removes, so it must not be used after that.
  const LayoutNode& neighbour = NeighbourOf(entry.node);
  RemoveLayoutChild(entry.node);
  Focus(neighbour);
  OnListChanged();
}

// Adds the node and its properties only. The caller refreshes the list afterwards, once for
// however many entries it has added.
void AddEntry(SetupControl& control) {
  AttachPropertySheet(AddQuestionNode(Node(Item::List), Item::Entry, WidgetType::ValueItem, control, ListItemEvent),
                      kSheet);
}

void RebuildFavouriteList() {
  LayoutNode& list = Node(Item::List);
  RemoveLayoutChildren(list);
  for (SetupControl* control : FavouriteControls()) AddEntry(*control);
  // OpenMyFavorite calls this before it shows the page, when the list may have no widget yet. The
  // nodes are then enough.
  if (!list.widget) return;
  RefreshLayoutTree(list);
  list.As<CVerticalListContainer>()->ResetScroll();
}

// A box that told of a lost write has shown the main page meanwhile.
void StayOnPage(const ItemDescriptor& focus) {
  if (!IsShown(PageId::Favourites)) ShowPage(PageId::Favourites, &focus);
}

// The stored list changes first, because the rows are rebuilt from what FavouriteControls()
// returns.
void DeleteAllFavourites(ItemDescriptor& button) {
  ClearFavourites();
  RebuildFavouriteList();
  OnListChanged();
  StayOnPage(button);
}

void RecoverDefaultFavourites(ItemDescriptor& button) {
  RestoreDefaultFavourites();
  RebuildFavouriteList();
  OnListChanged();
  StayOnPage(button);
}

// ---- The trees

// The area tells how to use the page until a question with help of its own has the focus.
void ShowQuestionHelp(const SetupControl& control) {
  LayoutNode& area = Node(Item::Help);
  if (String help = GetHelpText(control); !help.empty()) return SetItemText(area, std::move(help));
  // The help of the question before is dropped, so that the text comes from the token again.
  area.item.record.text.clear();
  area.item.record.token = Str::FavouritesHelp;
  RefreshNow(area);
}

// Rows of submenus come here too, with the link itself as their control.
void TreeItemEvent(ItemDescriptor& row, const ItemEvent& event) {
  if (event.action == ItemAction::FocusGained) return ShowQuestionHelp(*row.control);
  if (event.action != ItemAction::Activated) return;
  // A question that is in the list already ends here, so it gets no second entry.
  if (!AddFavourite(*row.control)) return;
  AddEntry(*row.control);
  RefreshLayoutTree(Node(Item::List));
  // The new row must have been laid out by the refresh above before the list can scroll to it.
  Node(Item::List).widget->OnKey(kShowLastRow);
  OnListChanged();
  StayOnPage(row);
}

// Leaves out what cannot be picked as a question: plain statements, controls without a prompt to
// show, and templates.
bool BelongsInTree(const SetupControl& control) {
  using enum SetupControlType;
  const bool isStatement = control.type == Label || control.type == Text || control.type == Subtitle;
  return !isStatement && control.promptToken != 0 && !IsTemplate(control);
}

// `path` holds the pages above, so that links that lead in a circle end as plain rows.
const SetupPage* SubtreeOf(const SetupControl& control, const std::vector<const SetupPage*>& path) {
  // Null means that the control becomes a plain row, not that it is left out. If form A links to B
  // and B back to A, the path at B is A, B, so the link back to A gets no subtree.
  const SetupPage* page = control.type == SetupControlType::Ref ? GetPageRecord(control.destinationPage) : nullptr;
  if (!page || !IsRenderable(*page) || Contains(path, page) || Contains(kClosedForms, page->formId)) return nullptr;
  return FormSetOf(*page).guid == kMainFormSetGuid ? page : nullptr;
}

// `path` is taken by value, so each level adds its page to a copy of its own. Only the pages above
// count as visited: a form linked from two places gets its questions under both.
void AddFormQuestions(LayoutNode& parent, const SetupPage& page, std::vector<const SetupPage*> path = {}) {
  path.push_back(&page);
  for (SetupControl* control : page.controls) {
    if (!BelongsInTree(*control)) continue;
    const SetupPage* subtree = SubtreeOf(*control, path);
    const Item item = subtree ? Item::Submenu : Item::Question;
    LayoutNode& row = AddQuestionNode(parent, item, WidgetType::TreeNode, *control, TreeItemEvent);
    if (subtree) AddFormQuestions(row, *subtree, path);
  }
}

// ShowFavouriteTreeForm removes the old tree before it adds one, so the first child is the only
// one. Null until a form has been chosen.
LayoutNode* FindVisibleFormTree() {
  const auto& trees = Node(Item::Trees).children;
  return trees.empty() ? nullptr : trees.front().get();
}

void ShowExpandState(bool expanded) {
  LayoutNode& button = Node(Item::ExpandAll);
  // The button's number keeps the state, 1 for expanded, and ToggleExpandAll reads it back.
  button.item.record.number = expanded;
  AttachPropertySheet(button, expanded ? PropertySheet(kCollapseAllSheet) : PropertySheet(kSheet));
  // The widget exists already, so the new properties are handed to it directly. For this reason
  // the function may be called only once the page is shown.
  button.widget->ApplyProperties(button.properties);
  button.widget->RefreshLook();
  Node(Item::ExpandAllLabel).item.record.token = expanded ? Str::CollapseAll : Str::ExpandAll;
  RefreshNow(Node(Item::ExpandAllLabel));
}

// A tree is made afresh each time, and so always matches the conditions and the language in force.
void ShowFavouriteTreeForm(ItemDescriptor& formButton) {
  LayoutNode& trees = Node(Item::Trees);
  // The focus may be on a row of the old tree, so it moves to the form's button before that tree
  // is removed.
  Focus(formButton.node);
  RemoveLayoutChildren(trees);
  LayoutNode& tree = AddLayoutNode(trees, Item::FormTree, WidgetType::VerticalList);
  AddFormQuestions(tree, *GetPageRecord(formButton.record.number));
  // Attached once all rows exist, so that it reaches those of the subtrees as well.
  AttachPropertySheet(tree, kSheet);
  RefreshLayoutTree(trees);
  // The button may still offer to collapse the tree before, so it is set back for the new one.
  ShowExpandState(false);
  // A form without a focusable row leaves the focus on its button.
  if (const auto* first = FindIf(tree.children, TakesFocus)) Focus(**first);
}

void ToggleExpandAll(ItemDescriptor& button) {
  const LayoutNode* tree = FindVisibleFormTree();
  if (!tree) return;
  // A number of 0 gives true: the tree expands, and ShowExpandState stores 1 for the next press.
  const bool expand = !button.record.number;
  tree->view->BroadcastNotify(expand ? Notice::Expand : Notice::Collapse);
  // Rows have appeared or gone, so the old scroll position no longer fits.
  tree->As<CVerticalListContainer>()->ResetScroll();
  ShowExpandState(expand);
  Focus(button.node);
}

// The key goes straight to the tree's widget, so paging works while the focus is on the tool
// button.
void TurnTreePage(SetupAction direction) {
  if (const LayoutNode* tree = FindVisibleFormTree()) tree->widget->OnKey(direction);
}
void TreePageUp() { TurnTreePage(SetupAction::PageUp); }
void TreePageDown() { TurnTreePage(SetupAction::PageDown); }

// ---- The page

// Tab moves the focus through the areas in this order.
constexpr PageRow kMyFavoritePageRows[] = {
    {Item::Root, {}, WidgetType::Page, {.kind = ItemKind::FavouritesPage}},
    {Item::Header, Item::Root, WidgetType::ImageView},
    {Item::Footer, Item::Root, WidgetType::ImageView},
    {Item::Logo, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::SetupUtilityTitle}},
    {Item::Version, Item::Root, WidgetType::TextLabel, {.token = Str::VersionLine}},
    {Item::TreePane, Item::Root, WidgetType::ImageView},
    {Item::ListPane, Item::Root, WidgetType::ImageView},
    {Item::TreeHeading, Item::Root, WidgetType::TextLabel, {.token = Str::SetupTreeMap}},
    {Item::ListHeading, Item::Root, WidgetType::TextLabel, {.token = Str::FavouritesHeading}},
    {Item::HelpIcon, Item::Root, WidgetType::ImageView},
    {Item::Help, Item::Root, WidgetType::TextLabel, {.token = Str::FavouritesHelp}},
    {Item::LeftColumn, Item::Root, WidgetType::Page},
    {Item::FormButtons, Item::LeftColumn, WidgetType::VerticalList},
    {Item::Trees, Item::Root, WidgetType::Page},
    {Item::TreeTools, Item::Root, WidgetType::Page},
    {Item::ExpandAll, Item::TreeTools, WidgetType::PushButton, {.handler = ToggleExpandAll}},
    {Item::ExpandAllLabel, Item::TreeTools, WidgetType::TextLabel, {.token = Str::ExpandAll}},
    {Item::PageUp, Item::TreeTools, WidgetType::PushButton, {.handler = TreePageUp}},
    {Item::PageDown, Item::TreeTools, WidgetType::PushButton, {.handler = TreePageDown}},
    {Item::RightColumn, Item::Root, WidgetType::Page},
    {Item::List, Item::RightColumn, WidgetType::VerticalList},
    {Item::ButtonBar, Item::Root, WidgetType::Page},
    {Item::RecoverDefault,
     Item::ButtonBar,
     WidgetType::PushButton,
     {.token = Str::RecoverDefault, .handler = RecoverDefaultFavourites}},
    {Item::DeleteAll,
     Item::ButtonBar,
     WidgetType::PushButton,
     {.token = Str::DeleteAll, .handler = DeleteAllFavourites}},
    {Item::Exit, Item::ButtonBar, WidgetType::PushButton, {.token = Str::ExitEsc, .handler = ReturnToMainPage}},
};

// Asked once per form, when the page is built. The Favourites form is left out, as it only repeats
// questions of the others.
bool HasFormButton(const SetupPage& page) {
  return IsRenderable(page) && IsTopLevel(page) && !page.notATab && FormSetOf(page).guid == kMainFormSetGuid &&
         !IsMainForm(page, FormId::Favourites);
}

void BuildMyFavoritePage() {
  LayoutNode& root = BuildPage(PageId::Favourites, kMyFavoritePageRows, kSheet);
  LayoutNode& buttons = Node(Item::FormButtons);
  for (const auto& page : CurrentSetupData().pages) {
    if (!HasFormButton(*page)) continue;
    // The page number ties the button to its form: ShowFavouriteTreeForm and OpenMyFavorite both
    // look the page up by it.
    AddLayoutNode(buttons, Item::FormButton, WidgetType::PushButton,
                  {.kind = ItemKind::FormTitle, .handler = ShowFavouriteTreeForm, .number = page->pageNumber});
  }
  // BuildPage has not seen the buttons added above, so they get their properties here.
  AttachPropertySheet(buttons, kSheet);
  if (IsBrandLogoHidden()) {
    RemoveRowsById(root, {Item::Logo});
    // The title moves from 124 to 19, into the room that the logo leaves.
    AppendProperties(Node(Item::Title).properties, {At(19, 10)});
  }
}

}  // namespace

// The list's rows are not made here but at each opening of the page.
void LoadFavourites() {
  LoadFavouritesList();
  BuildMyFavoritePage();
}

// Does nothing unless the advanced page is shown and the favourites page has been built.
void OpenMyFavorite() {
  if (!IsShown(PageId::Advanced) || !FindPage(PageId::Favourites)) return;
  // Made anew at each opening, since the forms present, and with them the visible favourites, may
  // have changed.
  RebuildFavouriteList();
  RefreshLayoutValues(*FindPage(PageId::Favourites));
  ShowPage(PageId::Favourites);
  const SetupPage* main = FindMainForm(FormId::Main);
  for (const auto& button : Node(Item::FormButtons).children) {
    // Runs after ShowPage because it needs the page's widgets. Without a button for the main form,
    // no tree is opened.
    if (GetPageRecord(button->item.record.number) == main) ShowFavouriteTreeForm(button->item);
  }
}

void MyFavoriteButton(ItemDescriptor&, const ItemEvent& event) {
  if (HandleToolTip(event, Str::FavouritesHint)) OpenMyFavorite();
}

}  // namespace orvo
