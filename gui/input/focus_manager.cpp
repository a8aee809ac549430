// Focus events run page code, which may change the list again: nothing is held across them but node pointers.
#include "gui/input/focus_manager.h"

#include <algorithm>

#include "base/state_reset.h"
#include "gui/input/input_manager.h"
#include "gui/view/compositor.h"
#include "gui/view/view_node.h"

namespace orvo {
namespace {

constexpr int kNoEntry = -1;

}  // namespace

namespace {
CFocusManager* gFocusManager = nullptr;
}  // namespace

CFocusManager& CFocusManager::Instance() {
  if (!gFocusManager) gFocusManager = new CFocusManager;
  return *gFocusManager;
}

// The global is already null when the destructor runs, and a second call deletes nothing.
void CFocusManager::DestroyInstance() { delete std::exchange(gFocusManager, nullptr); }

const StateReset kStateReset{StateLayer::Gui, StateLife::Boot, CFocusManager::DestroyInstance,
                             [] { return gFocusManager == nullptr; }};

int CFocusManager::IndexOf(const CViewNode* node) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [node](auto& entry) { return entry.node == node; });
  return found == entries_.end() ? kNoEntry : static_cast<int>(found - entries_.begin());
}

// A start outside the list gives null at once, so callers need no check of their own: with the
// focus on entry 0, Previous starts at -1 and finds nothing.
CViewNode* CFocusManager::FindActive(int from, int step) const {
  for (int i = from; i >= 0 && i < std::ssize(entries_); i += step) {
    if (entries_[i].active) return entries_[i].node;
  }
  return nullptr;
}

void CFocusManager::Add(CViewNode* node, bool active) {
  if (!IsLive(node)) return;
  const int index = IndexOf(node);
  if (index == kNoEntry) return entries_.push_back({node, active});
  entries_[index].active = active;
}

// Each node goes behind the one inserted before it, because `node` moves along. With the list A B
// C, inserting C and D after A gives A C D B. A node that was already listed is moved and becomes
// active.
void CFocusManager::InsertAfter(CViewNode* node, std::span<CViewNode* const> nodes) {
  if (IndexOf(node) == kNoEntry) return;
  for (CViewNode* added : nodes) {
    if (!IsLive(added) || added == node) continue;
    std::erase_if(entries_, [added](const Entry& entry) { return entry.node == added; });
    // The index is looked up after the erase, which may have shifted the entry of `node`.
    entries_.insert(entries_.begin() + IndexOf(node) + 1, {added, true});
    node = added;
  }
}

void CFocusManager::RemoveEntries(std::span<CViewNode* const> nodes) {
  for (CViewNode* node : nodes) {
    // The entry goes before the focus-out, so a handler that looks for a new focus cannot choose
    // this node again.
    std::erase_if(entries_, [node](const Entry& entry) { return entry.node == node; });
    KillFocus(node);
  }
}

// Only the places that these nodes already hold are refilled. With the list A B C D and the nodes
// D, B, the places 3 and 1 are sorted to 1 and 3, giving A D C B. Unlisted nodes and repeats are
// skipped, which keeps both vectors equally long.
void CFocusManager::MoveEntries(std::span<CViewNode* const> nodes) {
  std::vector<int> places;
  std::vector<Entry> moved;
  for (const CViewNode* node : nodes) {
    const int index = IndexOf(node);
    if (index == kNoEntry || std::count(places.begin(), places.end(), index)) continue;
    places.push_back(index);
    moved.push_back(entries_[index]);
  }
  std::sort(places.begin(), places.end());
  for (size_t i = 0; i < places.size(); ++i) entries_[places[i]] = moved[i];
}

void CFocusManager::Clear() {
  // The focus-out runs while the list is still full; whatever its handler adds or focuses is
  // dropped by the next two steps.
  if (!CInputManager::Instance().IsMainLoopEnding()) KillFocus(current_);
  entries_.clear();
  current_ = nullptr;
}

// This reads each entry's node, so it has to run before the removed nodes are deleted.
void CFocusManager::ForgetRemovedNodes() {
  std::erase_if(entries_, [](const Entry& entry) { return entry.node->IsRemoved(); });
  if (!IsLive(current_)) current_ = nullptr;
}

bool CFocusManager::IsActive(const CViewNode* node) const {
  const int index = IndexOf(node);
  return index != kNoEntry && entries_[index].active;
}

void CFocusManager::SetFocus(CViewNode* node) {
  if (!IsActive(node)) return;
  KillFocus(current_);
  // A dialog that the focus-out opened has given the focus back to someone.
  KillFocus(current_);
  // The focus-out handlers may have dropped this node from the list, so its entry is looked up
  // again.
  if (IndexOf(node) == kNoEntry) return;
  current_ = node;
  node->FocusIn();
}

void CFocusManager::KillFocus(CViewNode* node) {
  if (!node || node != current_) return;
  // Cleared before the event, so the handler sees no focused node, and a nested call for the same
  // node sends no second focus-out.
  current_ = nullptr;
  node->FocusOut();
}

// This takes the last active entry of the list as it now stands, so InsertAfter and MoveEntries
// can change which node it is.
void CFocusManager::FocusFirst() { SetFocus(Query(FocusQuery::LastActive)); }

void CFocusManager::EnsureFocus() {
  if (!IsActive(current_)) FocusFirst();
}

CViewNode* CFocusManager::Query(FocusQuery query) const {
  if (entries_.empty()) return nullptr;
  switch (query) {
    case FocusQuery::Previous: return current_ ? FindActive(IndexOf(current_) - 1, -1) : nullptr;
    case FocusQuery::Next: return current_ ? FindActive(IndexOf(current_) + 1, 1) : nullptr;
    case FocusQuery::First: return entries_.front().node;
    case FocusQuery::Last: return entries_.back().node;
    case FocusQuery::LastActive: return FindActive(static_cast<int>(entries_.size()) - 1, -1);
    case FocusQuery::FirstActive: return FindActive(0, 1);
    case FocusQuery::Current: return current_;
  }
  return nullptr;
}

void CFocusManager::OnKey(SetupAction action) {
  CViewNode* focused = current_;
  if (!focused) {
    if (CViewNode* page = CScreenCompositor::Instance().GetDefaultKeyTarget()) page->DispatchKey(action);
    return;
  }
  CViewNode* target = focused;
  if (focused->GetKeyToNext() && focused != entries_.back().node) target = entries_[IndexOf(focused) + 1].node;
  // The first handler may move the focus, so the way up uses the saved `focused`. It starts there
  // even when the following entry was offered the key first.
  if (!target->DispatchKey(action)) focused->DispatchKeyToAncestors(action);
}

}  // namespace orvo
