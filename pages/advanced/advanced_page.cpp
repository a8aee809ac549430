// The frame of the advanced mode.
#include "pages/advanced/advanced_page.h"

#include "gui/containers/free_placement_layout.h"
#include "gui/embedded/embedded_window.h"
#include "pages/advanced/form_pages.h"
#include "pages/advanced/hardware_monitor.h"
#include "pages/advanced/tab_menu.h"
#include "pages/changes/change_summary.h"
#include "pages/dialogs/faq_popup.h"
#include "pages/fan/fan_page.h"
#include "pages/favourites/favourites_page.h"
#include "pages/model/binding.h"
#include "pages/model/navigation.h"
#include "pages/model/tool_tips.h"
#include "pages/style/page_styles.h"
#include "pages/top_bar/date_time_page.h"
#include "pages/top_bar/language_popup.h"
#include "pages/top_bar/mode_switch.h"
#include "pages/visit/exit_actions.h"
#include "pages/visit/graphical_setup.h"
#include "pages/visit/hot_keys.h"

namespace orvo {
namespace {

using Item = AdvancedItem;
using enum WidgetType;

void OnHotKeysButton(ItemDescriptor&, const ItemEvent& event) {
  // HandleToolTip gets the event first; the help opens only when it returns true.
  if (HandleToolTip(event, Str::HotKeysHint)) GeneralHelpKey();
}

// The page named here must be the one that BuildAdvancedPage hands to BuildFaqPopup.
void OnFaqButton(ItemDescriptor&, const ItemEvent& event) { HandleFaqButton(PageId::Faq, event); }

// When no embedded window is available, BuildAdvancedPage takes the button that leads here out of
// the tree.
void OnWindowButton() { ToggleEmbeddedWindow(); }

// Tab moves the focus through the areas in this order.
constexpr PageRow kAdvancedPageRows[] = {
    {Item::Root, {}, Page, {.kind = ItemKind::AdvancedPage}},
    {Item::Header, Item::Root, ImageView},
    {Item::Footer, Item::Root, ImageView},
    {Item::Logo, Item::Root, ImageView},
    {Item::Title, Item::Root, TextLabel, {.token = Str::SetupUtilityTitle}},
    {Item::Mode, Item::Root, TextLabel, {.token = Str::AdvancedModeTitle}},
    {Item::Version, Item::Root, TextLabel, {.token = Str::VersionLine}},

    {Item::MainArea, Item::Root, WidgetType::SetupPage, {.kind = ItemKind::Button}},
    {Item::TabRule, Item::MainArea, ImageView},
    {Item::TabMenu, Item::MainArea, HorizontalList},
    {Item::FormArea, Item::MainArea, Page},
    {Item::HelpRule, Item::MainArea, ImageView},
    {Item::HelpIcon, Item::MainArea, ImageView},
    {Item::HelpLine, Item::MainArea, TextLabel},

    // What the current form's page offers besides its rows.
    {Item::FormButtons, Item::Root, HorizontalList},
    {Item::PreviousValuesButton,
     Item::FormButtons,
     PushButton,
     {ItemKind::Button, Str::FormPreviousValuesButton, ConfirmLoadPreviousValues}},
    {Item::DefaultsButton,
     Item::FormButtons,
     PushButton,
     {ItemKind::Button, Str::FormDefaultsButton, ConfirmLoadDefaults}},
    {Item::SaveAndExitButton,
     Item::FormButtons,
     PushButton,
     {ItemKind::Button, Str::FormSaveAndExitButton, ConfirmSaveAndExit}},
    {Item::WindowButton, Item::FormButtons, PushButton, {ItemKind::Button, Str::DriverWindowButton, OnWindowButton}},

    {Item::TopBar, Item::Root, Page},
    {Item::Clock, Item::TopBar, ClockDisplay, {.handler = OpenDateTimePage}},
    {Item::TopBarDivider, Item::TopBar, ImageView},
    {Item::TopBarButtons, Item::TopBar, HorizontalList},
    {Item::LanguageButton,
     Item::TopBarButtons,
     PushButton,
     {ItemKind::HoverButton, Str::LanguageButton, OnLanguageButton}},

    {Item::FavouritesButton,
     Item::TopBarButtons,
     PushButton,
     {ItemKind::HoverButton, Str::FavouritesButton, MyFavoriteButton}},

    {Item::FanButton, Item::TopBarButtons, PushButton, {ItemKind::HoverButton, Str::FanControlButton, OnFanPageButton}},

    {Item::HotKeysButton,
     Item::TopBarButtons,
     PushButton,
     {ItemKind::HoverButton, Str::HotKeysButton, OnHotKeysButton}},

    {Item::BottomBar, Item::Root, FreeLayout},
    {Item::LastModifiedButton,
     Item::BottomBar,
     PushButton,
     {ItemKind::Button, Str::LastModifiedButton, ShowLastModifiedPage}},
    {Item::BottomBarDivider, Item::BottomBar, ImageView},
    {Item::EasyModeButton, Item::BottomBar, PushButton, {ItemKind::Button, Str::EasyModeButton, OnJxModeButton}},
    {Item::BottomBarDivider, Item::BottomBar, ImageView},
    {Item::FaqButton, Item::BottomBar, PushButton, {ItemKind::HoverButton, Str::SearchOnFaq, OnFaqButton}},

    {Item::Monitor, Item::Root, Page, {.kind = ItemKind::Timer, .handler = RefreshHardwareMonitorStep}},
    {Item::MonitorIcon, Item::Monitor, ImageView},
    {Item::MonitorTitle, Item::Monitor, TextLabel, {.token = Str::HardwareMonitor}},
    {Item::MonitorSections, Item::Monitor, FreeLayout},
};

// The look of one tab. The tabs have no row in the table above, since BuildFormTabMenu makes them.
// The selected picture is set for both focused looks, so a focused tab keeps it while the pointer
// is over it. The height of 29 matches that of the tab menu.
constexpr Property kTab[] = {
    Size(120, 29),
    Font(18),
    Style(style::kAccentTextLooks),
    TextColor(palette::kTextSecondary),
    TextColor(palette::kText, Look::Hovered),
    Image(ImageId::TabSelected, Look::Focused),
    Image(ImageId::TabSelected, Look::HoveredFocused),
    VAlign(Alignment::Center),
    Enable(PropertyId::TextHostAutoSize),
    Enable(PropertyId::ActivateOnFocus),
};

// One array for each pair of pictures. The lit picture has to be named for the focused look, the
// hovered look and the two combined, or the button would fall back to another picture in the look
// left out. As a constexpr variable at namespace scope, the array lasts as long as the program, so
// the sheet can refer to it.
template <ImageId kResting, ImageId kLit>
constexpr Property kTopBarButton[] = {Style(page_style::kIconButton), Icon(kResting), Icon(kLit, Look::Focused),
                                      Icon(kLit, Look::Hovered), Icon(kLit, Look::HoveredFocused)};

// The timer period of the monitor panel, whose row names RefreshHardwareMonitorStep as its
// handler.
constexpr int kMonitorTicks = 2;

// Room for the longest of the nine languages.
constexpr Property kFormButton[] = {Style(page_style::kButton), Size(195, 30), Font(13)};

// Places and styles the items by id; both dividers of the bottom bar share one row. Positions
// count from the parent's corner, so neighbours with different parents must be compared on the
// page: the help line at 506 in the main area, which starts at 81, lies at 587, which leaves it 54
// above the form buttons at 641. The main area and the monitor both end at 688, and 844 plus the
// monitor's width of 180 fills the 1024. Whoever moves one of these edges has to move the others
// with it.
constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kPage), Set(PropertyId::NavigationMode, NavigationMode::Row)}},
    {Item::Header, {Style(page_style::kTopBar)}},
    {Item::Footer, {Style(page_style::kBottomBar)}},
    {Item::Logo, {Style(page_style::kBrandLogo)}},
    {Item::Title, {At(124, 10), Size(300, 28), Font(18), TextColor(palette::kText)}},
    {Item::Mode, {At(704, 10), Size(300, 28), Font(16), TextColor(palette::kTextMuted), HAlign(TextAlign::Right)}},
    {Item::Version, {At(0, 738), Size(1024, 24), Font(14), TextColor(palette::kTextMuted), HAlign(TextAlign::Center)}},

    {Item::MainArea, {At(0, 81), Size(1024, 607)}},
    {Item::TabRule, {At(0, 28), Size(844, 1), Style(page_style::kHairline)}},
    {Item::TabMenu, {At(44, 0), Size(749, 29), ListSpacing(0, 18), Enable(PropertyId::TracksHighlight)}},
    {Item::Tab, {Style(kTab)}},
    {Item::FormArea, {At(0, 30), Size(837, 466), Enable(PropertyId::ClipChildren)}},
    {Item::HelpRule, {At(0, 502), Size(844, 1), Style(page_style::kHairline)}},
    // Two lines of help sit between the rule and the buttons with a gap above and below; the icon keeps to the first.
    {Item::HelpIcon, {At(11, 509), Size(26, 26), Image(ImageId::HelpIcon)}},
    {Item::HelpLine,
     {At(50, 506), Width(777), Margins(0, 8), Font(13), TextColor(palette::kTextSecondary),
      Style(page_style::kParagraph)}},

    // Below the help line, which has room for two lines.
    {Item::FormButtons, {At(16, 641), Size(821, 30), ListSpacing(0, 8), Enable(PropertyId::NoWrap)}},
    {Item::PreviousValuesButton, {Style(kFormButton)}},
    {Item::DefaultsButton, {Style(kFormButton)}},
    {Item::SaveAndExitButton, {Style(kFormButton)}},
    {Item::WindowButton, {Style(kFormButton)}},

    {Item::TopBar, {At(0, 0), Size(1024, 75), Set(PropertyId::NavigationMode, NavigationMode::RowPassingUpDown)}},
    {Item::Clock, {At(18, 43), Font(16), Style(style::kClock)}},
    {Item::TopBarDivider, {At(196, 46), Size(1, 20), Style(page_style::kHairline)}},
    {Item::TopBarButtons, {At(208, 46), Size(816, 20), ListSpacing(0, 24), Enable(PropertyId::NoWrap)}},
    {Item::LanguageButton, {Style(kTopBarButton<ImageId::LanguageIcon, ImageId::LanguageIconFocused>)}},
    {Item::FavouritesButton, {Style(kTopBarButton<ImageId::FavouritesIcon, ImageId::FavouritesIconFocused>)}},
    {Item::FanButton, {Style(kTopBarButton<ImageId::FanControlIcon, ImageId::FanControlIconFocused>)}},
    {Item::HotKeysButton, {Style(kTopBarButton<ImageId::HotKeysIcon, ImageId::HotKeysIconFocused>)}},

    {Item::BottomBar, {At(0, 708), Size(1024, 29), Set(PropertyId::PlacementMode, PlacementMode::FromBottomRight)}},
    {Item::LastModifiedButton, {Style(page_style::kBarButton)}},
    {Item::EasyModeButton, {Style(page_style::kBarButton)}},
    {Item::FaqButton, {Style(page_style::kBarButton), Enable(PropertyId::ReportHover)}},
    {Item::BottomBarDivider, {Size(1, 26), Style(page_style::kHairline)}},

    {Item::Monitor,
     {At(844, 80), Size(180, 608), Background(palette::kSurface), Set(PropertyId::TimerPeriod, kMonitorTicks)}},
    {Item::MonitorIcon, {At(9, 10), Size(20, 20), Image(ImageId::MonitorIcon)}},
    {Item::MonitorTitle, {At(36, 6), Size(142, 28), Font(15), TextColor(palette::kText)}},
    {Item::MonitorSections, {At(0, 40), Size(180, 568), LayoutMargins(9, 0), LayoutSpacing(4, 4)}},
};

}  // namespace

void BuildAdvancedPage() {
  // Comes first because the current form is remembered as a bare pointer into the page's tree,
  // which must not outlive the forms it was taken from.
  ResetFormPages();
  LayoutNode& root = BuildPage(PageId::Advanced, kAdvancedPageRows, kSheet);
  LayoutNode& tabs = GetLayoutNode(root, Item::TabMenu);
  BuildFormTabMenu(tabs);
  // The tabs are added after BuildPage has applied the sheet, so it is attached once more from the
  // menu down. Without this the row for Item::Tab would not reach them.
  AttachPropertySheet(tabs, kSheet);
  BuildFaqPopup(PageId::Faq);
  // The table holds only the empty container for the sections; their contents are made here.
  BuildHardwareMonitorPanel(GetLayoutNode(root, Item::MonitorSections));

  // The table is a constant and lists every button, so what this board or build does not offer is
  // taken out of the finished tree, before the page is shown.
  if (!EmbeddedWindowAvailable()) RemoveRowsById(root, {Item::WindowButton});
  if (IsBrandLogoHidden()) {
    RemoveRowsById(root, {Item::Logo});
    // The title moves into the room that the logo leaves: from x 124 in the sheet to x 19, at the
    // same height of 10. The new position is appended after the one from the sheet, so it has to
    // come after BuildPage.
    AppendProperties(GetLayoutNode(root, Item::Title).properties, {At(19, 10)});
  }
}

void EnterAdvancedPage() {
  SetCurrentPage(PageId::Advanced);
  ShowPage(PageId::Advanced);
  // Comes after ShowPage because a form takes the focus only while the advanced page is shown:
  // FocusCurrentForm returns at once otherwise.
  SelectFirstTab();
}

// Unlike EnterAdvancedPage, this selects no tab, so the form, its remembered row and the tab menu
// stay as they were. With a null focus no particular item is asked for.
void ResumeAdvancedPage(const ItemDescriptor* focus) {
  SetCurrentPage(PageId::Advanced, focus);
  ShowPage(PageId::Advanced, focus);
  // True also compares the rows that come from templates with the present lists. The call follows
  // ShowPage because it may have to repair the focus, which works only on a shown page. Without a
  // current form it does nothing.
  RefreshCurrentForm(true);
}

}  // namespace orvo
