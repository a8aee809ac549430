// The list of nodes that can take the focus, in reading order (the order in which they were added), and the delivery
// of keys to the focused node and then to its ancestors.
#pragma once

#include <span>
#include <vector>

#include "gui/input/listeners.h"

namespace orvo {

class CViewNode;

enum class FocusQuery : uint8_t {
  Previous = 1,  // the nearest active entry before the current one
  Next = 2,      // the nearest active entry after it
  First = 3,     // active or not
  Last = 4,      // active or not
  LastActive = 5,
  FirstActive = 6,
  Current = 7,
};

class CFocusManager final : public CKeyListener {
 public:
  static CFocusManager& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // Appends an entry, or changes the flag of the one that the node has.
  void Add(CViewNode* node, bool active);
  void InsertAfter(CViewNode* node, std::span<CViewNode* const> nodes);
  // When the focused entry goes, its node gets a focus-out and nothing has the focus.
  void RemoveEntries(std::span<CViewNode* const> nodes);
  // The nodes' entries trade places so that they follow each other in this order.
  void MoveEntries(std::span<CViewNode* const> nodes);
  void Clear();

  // Ignored for a node without an active entry. For the focused node it repeats focus-out and focus-in.
  void SetFocus(CViewNode* node);
  void KillFocus(CViewNode* node);
  // Focuses the active entry that was added last.
  void FocusFirst();
  // Keeps an active current entry, else FocusFirst.
  void EnsureFocus();

  // Null when there is no such entry.
  CViewNode* Query(FocusQuery query) const;
  CViewNode* GetFocusedNode() const { return current_; }

  void OnKey(SetupAction action) override;
  // Drops the entries of nodes that have left the tree, without events.
  void ForgetRemovedNodes();

 private:
  struct Entry {
    CViewNode* node;
    bool active;
  };

  CFocusManager() = default;
  bool IsActive(const CViewNode* node) const;
  int IndexOf(const CViewNode* node) const;
  CViewNode* FindActive(int from, int step) const;

  std::vector<Entry> entries_;
  CViewNode* current_ = nullptr;
};

}  // namespace orvo
