// Lists the languages, and switches setup to the chosen one at once.
#include "pages/top_bar/language_popup.h"

#include "engine/strings/languages.h"
#include "engine/variables/cache.h"
#include "gui/theme/styles.h"
#include "pages/model/navigation.h"
#include "pages/model/tool_tips.h"
#include "pages/visit/language.h"

namespace orvo {
namespace {

enum class Item : uint32_t { Root = 1, List };

constexpr int kGapBelowButton = 3;

void FillLanguageList(HandlerRecord& list) {
  list.lines.clear();
  for (const LanguageEntry& language : LanguageList()) list.lines.push_back(language.name);
  const uint64_t current = GetVariableNumber(VariableIndex::Language).value_or(0);
  list.number = current < list.lines.size() ? static_cast<uint32_t>(current) : 0;
}

void OnLanguageListEvent(ItemDescriptor& list, const ItemEvent& event) {
  if (event.action == ItemAction::Fill) FillLanguageList(list.record);
  if (event.action != ItemAction::Activated) return;
  SetVariableNumber(VariableIndex::Language, event.value);
  ReturnToMainPage();
  AdoptCachedLanguage();
}

constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::Page, {.kind = ItemKind::Dialog}},
    {Item::List, Item::Root, WidgetType::OptionList, {.kind = ItemKind::SelectionList, .handler = OnLanguageListEvent}},
};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {At(0, 0), Size(250, 300)}},
    {Item::List,
     {At(0, 0), Size(250, 300), Style(style::kOptionList), Fill(palette::kPanel),
      Enable(PropertyId::DismissOnOutsideRelease)}},
};

}  // namespace

void OnLanguageButton(ItemDescriptor& button, const ItemEvent& event) {
  if (!HandleToolTip(event, Str::SelectLanguageHint)) return;
  gNavigation.currentItem = &button;
  LayoutNode& popup = BuildPage(PageId::Language, kRows, kSheet);
  ShowPage(PageId::Language);
  const CViewNode& anchor = *button.node.view;
  popup.view->SetX(anchor.GetAbsoluteX());
  popup.view->SetY(anchor.GetAbsoluteY() + anchor.GetHeight() + kGapBelowButton);
}

}  // namespace orvo
