#include "pages/front/front_page.h"

#include "base/containers.h"
#include "base/nvram.h"
#include "engine/boot/launch.h"
#include "engine/exit/exit_prompts.h"
#include "pages/boot/bbs_menu_page.h"
#include "pages/boot/boot_order_page.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"
#include "pages/visit/exit_actions.h"
#include "pages/visit/foreign_screen.h"
#include "pages/visit/graphical_setup.h"

namespace orvo {
namespace {

constexpr char16_t kLayoutName[] = u"FPLayoutOrder";
constexpr EFI_GUID kLayoutGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;

// The variable knows the tiles by these numbers.
enum class Item : uint16_t {
  Root = 1,
  Strip,
  Notice,
  Title,
  SetupTile,
  LeaveTile,
  ShellTile,
  BootOrderTile,
  BbsMenuTile,
  Logo
};
static_assert(static_cast<int>(Item::SetupTile) == 5 && static_cast<int>(Item::BbsMenuTile) == 9);

void OnShellTile() {
  {
    const ForeignScreen screen;
    if (EFI_ERROR(LaunchFvFile(kShellFileGuid))) LaunchFileFromFileSystems(u"shell.efi");
  }
  ReturnToMainPage();
}

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::Page, {.kind = ItemKind::FrontPage}},
    {Item::Logo, Item::Root, WidgetType::ImageView},
    {Item::Strip, Item::Root, WidgetType::LinearScroll, {.kind = ItemKind::SectionOrder}},
    {Item::Notice, Item::Root, WidgetType::TextLabel, {.token = Str::LegalNotice}},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::FrontPageTitle}},
};

constexpr PageRow kTiles[] = {
    {Item::SetupTile, Item::Strip, WidgetType::PushButton, {.token = Str::SetupTile, .handler = EnterGraphicalSetup}},
    {Item::LeaveTile, Item::Strip, WidgetType::PushButton, {.token = Str::LeaveTile, .handler = LeaveSetup}},
    {Item::ShellTile, Item::Strip, WidgetType::PushButton, {.token = Str::ShellTile, .handler = OnShellTile}},
    {Item::BootOrderTile,
     Item::Strip,
     WidgetType::PushButton,
     {.token = Str::BootOrderTitle, .handler = ShowBootOrderPage}},
    {Item::BbsMenuTile, Item::Strip, WidgetType::PushButton, {.token = Str::BbsMenuTitle, .handler = ShowBbsMenuPage}},
};

constexpr Property kTile[] = {
    At(0, 206), Size(195, 122), Font(16), Style(style::kTextLooks), HAlign(Alignment::Center), VAlign(Alignment::End)};

template <ImageId kNormal, ImageId kFocused, ImageId kHovered>
constexpr Property kTileWith[] = {Style(kTile), Image(kNormal), Image(kFocused, Look::Focused),
                                  Image(kHovered, Look::Hovered), Image(kFocused, Look::HoveredFocused)};

using enum ImageId;

// The strip is just wide enough for all five tiles; their pictures leave the gaps between them.
constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kPage)}},
    {Item::Logo, {Style(page_style::kBrandLogo), At(902, 74)}},
    {Item::Title, {At(30, 50), Size(600, 70), Font(50), TextColor(palette::kWhite)}},
    {Item::Strip, {At(24, 105), Size(976, 508), Set(PropertyId::Orientation, 1), ListSpacing(0, 0)}},
    {Item::Notice, {At(30, 705), Size(400, 24), Font(14), TextColor(palette::kTextMuted)}},
    {Item::SetupTile, {Style(kTileWith<FrontSetup, FrontSetupFocused, FrontSetupHovered>)}},
    {Item::LeaveTile, {Style(kTileWith<FrontLeave, FrontLeaveFocused, FrontLeaveHovered>)}},
    {Item::ShellTile, {Style(kTileWith<FrontShell, FrontShellFocused, FrontShellHovered>)}},
    {Item::BootOrderTile, {Style(kTileWith<FrontBootOrder, FrontBootOrderFocused, FrontBootOrderHovered>)}},
    {Item::BbsMenuTile, {Style(kTileWith<FrontBbsMenu, FrontBbsMenuFocused, FrontBbsMenuHovered>)}},
};

const PageRow* FindTile(uint16_t number) {
  return FindIf(kTiles, [number](const PageRow& tile) { return tile.id.value == number; });
}

// Every tile once: those that the variable names, up to its first bad entry, and then the others.
std::vector<uint16_t> ReadTileOrder() {
  std::vector<uint16_t> order;
  for (const uint16_t number : LoadArray<uint16_t>(ReadVariable(kLayoutName, kLayoutGuid).value_or(Bytes()))) {
    if (!FindTile(number) || Contains(order, number)) break;
    order.push_back(number);
  }
  for (const PageRow& tile : kTiles) {
    if (!Contains(order, tile.id.value)) order.push_back(static_cast<uint16_t>(tile.id.value));
  }
  return order;
}

}  // namespace

void BuildFrontPage() {
  LayoutNode& strip = GetLayoutNode(BuildPage(PageId::Front, kRows, kSheet), Item::Strip);
  strip.item.record.order = ReadTileOrder();
  for (const uint16_t number : strip.item.record.order) {
    const PageRow& tile = *FindTile(number);
    AddLayoutNode(strip, tile.id, tile.widget, tile.item);
  }
  AttachPropertySheet(strip, kSheet);
}

void ShowFrontPage() {
  if (IsBrandLogoHidden()) RemoveRowsById(*FindPage(PageId::Front), {Item::Logo});
  // Coming back from one of its own pages, the focus returns to the tile that led there.
  const Item tile = IsCurrent(PageId::BootOrder) ? Item::BootOrderTile
                    : IsCurrent(PageId::BbsMenu) ? Item::BbsMenuTile
                                                 : Item::SetupTile;
  SetCurrentPage(PageId::Front, &FindPageItem(PageId::Front, tile)->item);
  ReturnToMainPage();
}

void SaveFrontPageLayout() {
  const LayoutNode* strip = FindPageItem(PageId::Front, Item::Strip);
  if (strip) SaveOrReport(kLayoutName, kLayoutGuid, kStored, ElementBytes(strip->item.record.order));
}

}  // namespace orvo
