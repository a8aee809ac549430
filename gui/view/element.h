// The base of everything that owns a view node: it draws the node's content and receives its events.
//
// The tree owns its parts: a parent owns its child nodes, and a node owns its element. Elements are therefore made
// with `parent->Add<CTextLabel>()` and kept as plain pointers.
#pragma once

#include <cstdint>

#include "engine/input/setup_action.h"
#include "gui/view/notice.h"

namespace orvo {

class Canvas;
class CControl;
class CViewNode;
class CWidget;

// A class that others need to recognise declares `static constexpr ClassInfo kClassInfo{u"Name"}` and passes it to
// SetClassInfo in its constructor.
struct ClassInfo {
  const char16_t* name;
};

struct PointerEvent {
  // Relative to the node that first received the event; passing it on does not change them.
  int x = 0;
  int y = 0;
  CViewNode* hit = nullptr;  // the node under the pointer, if any
};

class CElement {
 public:
  virtual ~CElement() = default;
  CElement(const CElement&) = delete;
  CElement& operator=(const CElement&) = delete;

  CViewNode* GetNode() const { return node_; }

  const ClassInfo* GetClassInfo() const { return classInfo_; }
  // Exact: a derived class with a class info of its own is not of its base's kind.
  bool IsKindOf(const ClassInfo& info) const { return classInfo_ == &info; }
  virtual CWidget* AsWidget() { return nullptr; }
  virtual CControl* AsControl() { return nullptr; }

  // In node coordinates, over the node's background and image. It runs only when the node is about to be seen, and
  // must not change the tree.
  virtual void OnDraw(Canvas& /*canvas*/) {}

  // All but OnDrag pass the event to the parent node.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  // To the focused element, when a press that began on another node ends.
  virtual void OnPointerUpElsewhere(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnThirdButtonDown(const PointerEvent& event);
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  // Sent on every move over the node, not only the first.
  virtual void OnPointerEnter(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  // True when the key was consumed.
  virtual bool OnKey(SetupAction /*action*/) { return false; }
  virtual void OnFocusIn() {}
  virtual void OnFocusOut() {}

  // Called by the node's setters, also when the value stays the same.
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(uint32_t /*argument*/) {}
  virtual void OnNotify(Notice /*notice*/) {}
  virtual void OnHighlightChanged() {}

  // The node or an ancestor was removed. The element lives until the event loop has unwound, so that the handler that
  // removed it can return; stop timers and animators here.
  virtual void OnRemoved() {}

 protected:
  // Makes the element's node, as the last child of `parent` if there is one.
  explicit CElement(CViewNode* parent);

  void SetClassInfo(const ClassInfo& info) { classInfo_ = &info; }
  // Lets the parent's layout take charge of the node.
  void JoinParentLayout();

 private:
  CViewNode* node_;
  const ClassInfo* classInfo_ = nullptr;
};

}  // namespace orvo
