// Stores what a widget reports in its item, and tells the item's handler. Keys that no widget used arrive here from the
// page's root.
#include "pages/model/event_bridge.h"

#include "base/format.h"
#include "engine/exit/exit_prompts.h"
#include "engine/strings/hii_strings.h"
#include "gui/input/input_manager.h"
#include "gui/view/view_node.h"
#include "gui/widgets/edit_box.h"
#include "pages/advanced/form_pages.h"
#include "pages/dialogs/message_box.h"
#include "pages/forms/question_events.h"
#include "pages/forms/timed_refresh.h"
#include "pages/model/binding.h"
#include "pages/model/date_fields.h"
#include "pages/model/navigation.h"
#include "pages/visit/hot_keys.h"

namespace orvo {
namespace {

void Tell(ItemDescriptor& item, ItemAction action, size_t value = 0) { item.record.handler(item, {action, value}); }

// Returns whether the widget must be shown what was stored: value controls never change by themselves.
bool StoreValue(ItemDescriptor& item, EventValue value) {
  HandlerRecord& record = item.record;
  if (IsDateField(item.kind)) {
    StoreDateField(item.kind, value.As<uint16_t>());
    return true;
  }
  switch (item.kind) {
    case ItemKind::TextField:
    case ItemKind::SecretField: record.text = value.AsText(); return true;
    case ItemKind::NumberField: record.number = std::min(value.As<uint16_t>(), record.maximum); return true;
    case ItemKind::Choice: record.number = value.As<uint16_t>(); return true;
    case ItemKind::Switch:
    case ItemKind::CheckBox: record.number = value.As<uint8_t>(); return true;
    case ItemKind::SectionOrder:
    case ItemKind::BootOrder: record.order = LoadArray<uint16_t>(value.GetBytes()); return false;
    default: return false;
  }
}

void Activate(ItemDescriptor& item, EventValue value) {
  if (value && StoreValue(item, value)) RefreshNow(item.node);
  Tell(item, ItemAction::Activated, value.As<uint32_t>());
}

// False when Escape means nothing to this kind of item.
bool Cancel(ItemDescriptor& item) {
  switch (item.kind) {
    case ItemKind::AdvancedPage: CloseCurrentForm(); return true;
    case ItemKind::BootOrderPage:
    case ItemKind::BbsMenuPage:
      AskQuestion(kSaveAndExitPrompt.title, kSaveAndExitPrompt.text,
                  item.kind == ItemKind::BootOrderPage ? MessageResult::SaveBootOrder : MessageResult::LeaveBbsMenu);
      return true;
    case ItemKind::Page:
    case ItemKind::FavouritesPage:
    case ItemKind::Dialog:
    case ItemKind::List:
    case ItemKind::SelectionList: DismissDialog(); return true;
    case ItemKind::ToolPage:
    case ItemKind::CapturePage:
    case ItemKind::BrowserList: Tell(item, ItemAction::Dismissed); return true;
    default: return false;
  }
}

// The screen can be captured everywhere.
void OnPageKey(ItemDescriptor& page, WidgetAction action) {
  if (action == WidgetAction::Cancel && Cancel(page)) return;

  const KeyEvent key = CInputManager::Instance().LastKey();
  const bool keepsKeys = page.kind == ItemKind::ToolPage || page.kind == ItemKind::FavouritesPage;
  if (key.scanCode == SCAN_F12 || (!keepsKeys && !IsModalDialogOpen())) {
    RunHotKeys(key);
  } else if (keepsKeys) {
    Tell(page, ItemAction::Key);
  }
}

void OnTick(ItemDescriptor& item, EventValue value) {
  if (value) return SetLiveRefresh(value.As<LiveRefresh>());
  if (!IsOnShownPage(item.node)) return;
  if (item.kind == ItemKind::AdvancedPage) RefreshTimedQuestions();
  Tell(item, ItemAction::Tick);
}

void OnPasswordKey(ItemDescriptor& field, WidgetAction action, EventValue value) {
  const char16_t character = value.As<char16_t>();
  if (action == WidgetAction::Backspace) {
    Tell(field, ItemAction::Backspace);
  } else if (character >= u' ' && character <= u'~') {
    Tell(field, ItemAction::Character, character);
    value.Set(u'*');  // The box only counts characters, so it need not keep a copy of the password.
  } else {
    value.Set(kRejectedCharacter);
  }
}

// A click on a prompt goes to the value beside it.
void FocusValueOfRow(const ItemDescriptor& label) {
  if (label.source != ItemSource::Engine) return;
  if (CViewNode* value = CViewNode::FindNextFocusable(label.node.view)) CInputManager::Instance().SetFocus(value);
}

void OnControlEvent(ItemDescriptor& item, WidgetAction action, EventValue value) {
  switch (action) {
    case WidgetAction::Activate:
      return item.source == ItemSource::Engine ? ActivateQuestion(item, value) : Activate(item, value);
    case WidgetAction::Cancel: Cancel(item); return;
    case WidgetAction::Focus: return Tell(item, value ? ItemAction::FocusLost : ItemAction::FocusGained);
    case WidgetAction::FocusGained: return Tell(item, ItemAction::FocusGained);
    case WidgetAction::FocusLost: return Tell(item, ItemAction::FocusLost);
    case WidgetAction::HoverBegan: return Tell(item, ItemAction::PointerEntered);
    case WidgetAction::HoverEnded: return Tell(item, ItemAction::PointerLeft);
    case WidgetAction::EditBegan: return Tell(item, ItemAction::EditStarted);
    case WidgetAction::LabelClicked: return FocusValueOfRow(item);
    default:
      if (item.kind == ItemKind::PasswordField) OnPasswordKey(item, action, value);
  }
}

bool IsPageContainer(const LayoutNode& node) {
  return node.widgetType == WidgetType::Page || node.widgetType == WidgetType::SlidingPage;
}

}  // namespace

// The user is back in the box afterwards, also when that is part of a dialog.
void ShowRangeError(BoundItem* item) {
  const PageId page = gNavigation.shownPage;
  ShowMessageBox(Str::Error, Str::InvalidInputRange);
  ShowPage(page, ItemOf(item));
}

void ShowTextTooShort(BoundItem* item, size_t minimum) {
  const PageId page = gNavigation.shownPage;
  ShowMessageBox(Str::Error, Format(GetHiiString(Str::TextTooShort), minimum));
  ShowPage(page, ItemOf(item));
}

std::optional<uint16_t> TileOrderEntry(BoundItem* bound) {
  const ItemDescriptor* tile = ItemOf(bound);
  if (!tile || tile->kind != ItemKind::BootOption) return std::nullopt;
  return static_cast<uint16_t>(tile->record.number);
}

bool TakesPasswordText(BoundItem* bound) {
  const ItemDescriptor* item = ItemOf(bound);
  return item && item->kind == ItemKind::SecretField;
}

void OnWidgetEvent(BoundItem* bound, WidgetAction action, EventValue value) {
  ItemDescriptor* item = ItemOf(bound);
  if (!item) return;
  if (action == WidgetAction::Tick) return OnTick(*item, value);
  if (action == WidgetAction::ItemFocused) {
    gNavigation.currentItem = ItemOf(value.As<BoundItem*>());
  } else if (!IsPageContainer(item->node)) {
    OnControlEvent(*item, action, value);
  } else if (!item->node.parent) {
    value.Set(true);
    OnPageKey(*item, action);
  }
}

}  // namespace orvo
