// An element that writes down what happens to it.
#pragma once

#include "tests/host/support/toolkit.h"

namespace orvo {

// Records each pointer, focus, timer and key call it gets as a letter, a dot and the event's name,
// in a log shared with other probes. Tests compare that log to check both the order and the
// receiver of events. The handlers all end in one private method, which also runs a test's own
// callback, so a test can act from inside an event.
class Probe final : public CElement {
 public:
  // Takes the pointer and the focus.
  Probe(CViewNode* parent, std::string& log, char name, const Rect& bounds) : CElement(parent), log_(log), name_(name) {
    CViewNode* node = GetNode();
    node->SetPosition(bounds.left, bounds.top);
    node->SetSize(bounds.Width(), bounds.Height());
    node->SetAcceptsPointer(true);
    node->SetInteractive(true);
    node->SetEnabled(true);
    CFocusManager::Instance().Add(node, true);
  }

  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerUpElsewhere(const PointerEvent&) override { Note("elsewhere"); }
  void OnClick(const PointerEvent&) override { Note("click"); }
  void OnDrag(const PointerEvent&) override { Note("drag"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerLeave(const PointerEvent&) override { Note("leave"); }
  void OnFocusIn() override { Note("in"); }
  void OnFocusOut() override { Note("out"); }
  void OnTimer(uint32_t) override { Note("timer"); }
  bool OnKey(SetupAction action) override {
    Note("key" + std::to_string(static_cast<int>(action)));
    // False lets the key travel on to the parent. The member is read after the callback has run,
    // so a callback may still change the answer.
    return takesKeys;
  }

  bool takesKeys = true;
  std::function<void(const std::string&)> onEvent;

 private:
  void Note(const std::string& event) {
    // Braces make a string of these two characters; round brackets would ask for a repeat count.
    // The entry is written before the callback runs, so events that the callback sets off come
    // later in the log.
    log_ += std::string{name_, '.'} + event + ' ';
    if (onEvent) onEvent(event);
  }

  std::string& log_;
  char name_;
};

}  // namespace orvo
