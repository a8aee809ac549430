// The card is a page of its own, but never the shown one: the focus and the keys stay with the page beneath.
#include "pages/dialogs/faq_popup.h"

#include "generated/image_ids.h"
#include "gui/text/text_layout.h"
#include "gui/theme/palette.h"
#include "pages/model/binding.h"

namespace orvo {
namespace {

enum class Item : uint32_t { Root = 1, Picture, Text };

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::Page, {.kind = ItemKind::Dialog}},
    {Item::Picture, Item::Root, WidgetType::ImageView},
    {Item::Text, Item::Root, WidgetType::TextLabel, {.token = Str::FaqText}},
};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {At(700, 609), Size(300, 100), Background(palette::kTextSecondary)}},
    {Item::Picture, {At(10, 10), Size(81, 81), Image(ImageId::FaqPicture)}},
    {Item::Text, {At(101, 10), Size(190, 80), Font(12), TextColor(palette::kBlack), Wrapping(TextMode::WrapWords)}},
};

}  // namespace

void BuildFaqPopup(PageId popup) { BuildPage(popup, kRows, kSheet); }

void HandleFaqButton(PageId popup, const ItemEvent& event) {
  LayoutNode& card = *FindPage(popup);
  if (event.action == ItemAction::PointerEntered || event.action == ItemAction::Activated) {
    CreateLayoutWidgets(card);
    RefreshNow(card);
    card.view->BringToFront();
  } else if (event.action == ItemAction::PointerLeft && card.view) {
    card.view->SendToBack();
  }
}

}  // namespace orvo
