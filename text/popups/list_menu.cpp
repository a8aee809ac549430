// Runs a list pop-up over a caller's menu entries.
#include "text/popups/list_menu.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/strings/hii_strings.h"
#include "text/popups/list_popup.h"

namespace orvo {
namespace {

bool IsListed(const PostMenuEntry& entry) {
  return entry.kind != PostMenuEntryKind::Special && entry.kind != PostMenuEntryKind::HotKeyOnly;
}

void HideMarkedEntries(std::span<PostMenuEntry> entries) {
  for (PostMenuEntry& entry : entries) {
    if (entry.token == PostMenuEntry::kHiddenToken) entry.kind = PostMenuEntryKind::Special;
  }
}

class PostMenu {
 public:
  PostMenu(EFI_HII_HANDLE strings, uint16_t titleToken, uint16_t helpToken, std::span<PostMenuEntry> entries,
           uint16_t& selected)
      : strings_(strings), titleToken_(titleToken), helpToken_(helpToken), entries_(entries), selected_(selected) {}

  EFI_STATUS Run() {
    TextActionReader reader;
    RefreshMenuItems();
    while (!result_) {
      popup_.Draw();
      FlushTextScreen();
      ActionRecord action = reader.ReadAction();
      HandleAction(action);
    }
    return *result_;
  }

 private:
  String TextOf(uint16_t token) const { return token != 0 ? GetHiiString(strings_, token) : String(); }

  // Shows the entries as they are now, from the caller's selection or else from the first that can be selected.
  void RefreshMenuItems() {
    HideMarkedEntries(entries_);
    listed_.clear();
    std::vector<TextListItem> items;
    for (size_t index = 0; index < entries_.size(); ++index) {
      const PostMenuEntry& entry = entries_[index];
      if (!IsListed(entry)) continue;
      listed_.push_back(static_cast<uint16_t>(index));
      items.push_back({.text = TextOf(entry.token),
                       .disabled = entry.kind == PostMenuEntryKind::Disabled,
                       .separator = entry.token == PostMenuEntry::kSeparatorToken});
    }

    size_t start = std::find(listed_.begin(), listed_.end(), selected_) - listed_.begin();
    if (start == items.size() || !items[start].IsSelectable()) {
      start = std::find_if(items.begin(), items.end(), [](auto& item) { return item.IsSelectable(); }) - items.begin();
    }
    popup_.SetTitle(TextOf(titleToken_));
    popup_.SetLegend(TextOf(helpToken_));
    popup_.SetListItems(std::move(items));
    popup_.Select(start);
  }

  void HandleAction(ActionRecord& action) {
    const bool handled = popup_.HandleAction(action);
    if (!listed_.empty()) selected_ = listed_[popup_.Selected()];

    if (IsWayOut(action)) {
      result_ = EFI_ABORTED;
    } else if (popup_.GetOutcome() == TextListPopup::Outcome::Chosen) {
      OnMenuItemChosen(selected_);
    } else if (const auto index = handled ? std::nullopt : FindHotKeyEntry(action)) {
      if (IsListed(entries_[*index])) selected_ = *index;
      OnMenuItemChosen(*index);
    }
  }

  // Entries that are only a hot key take the place of Escape.
  bool IsWayOut(const ActionRecord& action) const {
    bool hasOwnKeys = false;
    for (const PostMenuEntry& entry : entries_) {
      if (entry.kind != PostMenuEntryKind::HotKeyOnly) continue;
      if (action.Matches(entry.hotKey)) return true;
      hasOwnKeys = true;
    }
    const SetupAction meaning = action.Action();
    if (hasOwnKeys || !action.IsPointer()) return !hasOwnKeys && meaning == SetupAction::Escape;
    return gEngine.state == EngineState::GraphicalSetup && !action.IsPointerIn(popup_.Bounds()) &&
           (meaning == SetupAction::Escape || meaning == SetupAction::PointerClick);
  }

  // Searches from the selection on, round the end.
  std::optional<uint16_t> FindHotKeyEntry(const ActionRecord& action) const {
    for (size_t distance = 0; distance < entries_.size(); ++distance) {
      const auto index = static_cast<uint16_t>((selected_ + distance) % entries_.size());
      const PostMenuEntry& entry = entries_[index];
      const bool choosable = entry.kind == PostMenuEntryKind::Normal || entry.kind == PostMenuEntryKind::Special;
      if (choosable && entry.hotKey != PopupHotKey{} && action.Matches(entry.hotKey)) return index;
    }
    return std::nullopt;
  }

  void OnMenuItemChosen(uint16_t index) {
    const PostMenuEntry& entry = entries_[index];
    if (!entry.function) {
      selected_ = index;
      result_ = EFI_SUCCESS;
      return;
    }
    uint16_t reported = index;
    entry.function(entry.context, &popup_, &reported);
    // The function may have made its entry a plain one that is not listed, to end the menu with it.
    if (!entry.function && !IsListed(entry)) return OnMenuItemChosen(index);
    RefreshMenuItems();
  }

  EFI_HII_HANDLE strings_;
  uint16_t titleToken_;
  uint16_t helpToken_;
  std::span<PostMenuEntry> entries_;
  uint16_t& selected_;
  std::vector<uint16_t> listed_;  // For each item of the pop-up, its index among the entries.
  std::optional<EFI_STATUS> result_;
  TextListPopup popup_{TextListPopup::Mode::Menu};
};

}  // namespace

EFI_STATUS ShowTextListMenu(EFI_HII_HANDLE strings, uint16_t titleToken, uint16_t helpToken,
                            std::span<PostMenuEntry> entries, uint16_t& selected) {
  HideMarkedEntries(entries);
  if (std::none_of(entries.begin(), entries.end(), IsListed)) return EFI_UNSUPPORTED;
  return PostMenu(strings ? strings : OwnStrings(), titleToken, helpToken, entries, selected).Run();
}

}  // namespace orvo
