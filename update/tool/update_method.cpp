#include "update/tool/update_method.h"

#include "base/state_reset.h"
#include "pages/model/binding.h"
#include "pages/style/page_styles.h"
#include "update/online/online_update.h"
#include "update/tool/flash_tool.h"

namespace orvo {
namespace {

enum class Item : uint32_t {
  Root = 1,
  Scrim,
  Band,
  Title,
  Prompt,
  Rule,
  StorageIcon,
  Storage,
  StorageMark,
  InternetIcon,
  Internet,
  InternetMark,
  Next,
};

enum class Method { None, Storage, Internet };

Method gChoice = Method::None;

void SetChoice(Method method) {
  gChoice = method;
  const auto mark = [](Item item, bool chosen) {
    SetItemState(*FindPageItem(PageId::UpdateMethod, item), chosen ? ControlState::Normal : ControlState::Hidden);
  };
  mark(Item::StorageMark, method == Method::Storage);
  mark(Item::InternetMark, method == Method::Internet);
}

void ConfirmUpdateMethod() {
  if (gChoice == Method::Storage) {
    SetChoice(Method::None);
    ShowPage(PageId::FlashTool, BrowserItem::DriveList);
  } else if (gChoice == Method::Internet && CheckNetworkStackEnabled()) {
    SetChoice(Method::None);
    ReturnToMainPage();
    StartOnlineUpdate();
  }
}

// The first press selects a method and the second takes it.
void Choose(Method method) { gChoice == method ? ConfirmUpdateMethod() : SetChoice(method); }
void ChooseStorageUpdate() { Choose(Method::Storage); }
void ChooseInternetUpdate() { Choose(Method::Internet); }

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::UpdateMethodTitle}},
    {Item::Prompt, Item::Root, WidgetType::TextLabel, {.token = Str::SelectUpdateMethod}},
    {Item::Rule, Item::Root, WidgetType::Separator},
    {Item::StorageIcon, Item::Root, WidgetType::ImageView},
    {Item::Storage, Item::Root, WidgetType::PushButton, {.token = Str::ViaStorage, .handler = ChooseStorageUpdate}},
    {Item::StorageMark, Item::Root, WidgetType::ImageView},
    {Item::InternetIcon, Item::Root, WidgetType::ImageView},
    {Item::Internet, Item::Root, WidgetType::PushButton, {.token = Str::ViaInternet, .handler = ChooseInternetUpdate}},
    {Item::InternetMark, Item::Root, WidgetType::ImageView},
    {Item::Next, Item::Root, WidgetType::PushButton, {.token = Str::UpdateNext, .handler = ConfirmUpdateMethod}},
};

constexpr int kLeft = 256;
constexpr int kRight = 520;
constexpr int kButtonWidth = 248;
constexpr int kIconSize = 72;
constexpr int kIconInset = (kButtonWidth - kIconSize) / 2;
constexpr Property kMark[] = {Size(kButtonWidth - 6, 3), Background(palette::kAccent)};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand), At(0, 214), Size(1024, 340)}},
    {Item::Title, {Style(page_style::kTitle), At(kLeft, 230), Size(512, 30)}},
    {Item::Prompt, {Style(page_style::kBody), At(kLeft, 262), Size(512, 24)}},
    {Item::Rule, {Style(page_style::kRule), At(kLeft, 290), Size(512, 10)}},
    {Item::StorageIcon, {At(kLeft + kIconInset, 324), Size(kIconSize, kIconSize), Image(ImageId::UpdateViaStorage)}},
    {Item::Storage, {Style(page_style::kButton), At(kLeft, 410), Size(kButtonWidth, 44)}},
    {Item::StorageMark, {Style(kMark), At(kLeft + 3, 456)}},
    {Item::InternetIcon, {At(kRight + kIconInset, 324), Size(kIconSize, kIconSize), Image(ImageId::UpdateViaInternet)}},
    {Item::Internet, {Style(page_style::kButton), At(kRight, 410), Size(kButtonWidth, 44)}},
    {Item::InternetMark, {Style(kMark), At(kRight + 3, 456)}},
    {Item::Next, {Style(page_style::kButton), At(638, 503), Size(130, 35)}},
};

}  // namespace

void ShowUpdateMethodPage() {
  BuildPage(PageId::UpdateMethod, kRows, kSheet);
  SetChoice(Method::None);
  ShowPage(PageId::UpdateMethod, Item::Storage);
}

void ResetUpdateMethodState() { gChoice = Method::None; }

const StateReset kStateReset{StateLayer::Update, StateLife::Visit, ResetUpdateMethodState,
                             [] { return gChoice == Method::None; }};

}  // namespace orvo
