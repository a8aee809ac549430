// One row of a page: a question's prompt and value, or a bar of buttons. It lights up while one of its children has the
// focus or the pointer, and tells its item when the focus enters or leaves.
#pragma once

#include "gui/containers/focus_search.h"
#include "gui/containers/free_placement_layout.h"

namespace orvo {

class CFreeLayoutContainer final : public CControl {
 public:
  explicit CFreeLayoutContainer(CViewNode* parent);

  CViewNode* GetHighlightBar() const { return bar_; }

  void ApplyProperties(const PropertyList& properties) override;
  CViewNode* GetChildHost() override { return host_; }

  bool OnKey(SetupAction) override { return false; }
  void OnNotify(Notice notice) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void MoveFocus(Notice notice);
  void OnFocusEntered();
  void OnFocusLeft();
  void ShowHighlight();
  void HideHighlight();

  CViewNode* bar_;
  CViewNode* host_;
  CFreePlacementLayout* layout_;
  bool followsExtent_ = false;
  bool childHovered_ = false;
  bool childFocused_ = false;
};

}  // namespace orvo
