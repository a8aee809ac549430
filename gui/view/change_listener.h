// Deferred change notifications: however often a node changes during a pass of the event loop, a listener runs once,
// at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace orvo {

// Made and owned by a view node (CViewNode::AddListener).
class CChangeListener {
 public:
  explicit CChangeListener(std::function<void()> onNotify);
  ~CChangeListener();
  CChangeListener(const CChangeListener&) = delete;
  CChangeListener& operator=(const CChangeListener&) = delete;

  void MarkPending();
  // It never runs again.
  void Cancel();

 private:
  friend class CChangeListenerQueue;

  std::function<void()> onNotify_;
  uint64_t serial_;
  bool pending_ = false;
  bool cancelled_ = false;
};

class CChangeListenerQueue {
 public:
  static CChangeListenerQueue& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // Runs the pending listeners, the youngest first, until none is pending.
  void Flush();

 private:
  friend class CChangeListener;

  std::vector<CChangeListener*> round_;   // being delivered, from the back
  std::vector<CChangeListener*> marked_;  // for the next round
  uint64_t created_ = 0;
};

}  // namespace orvo
