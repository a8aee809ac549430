// One row of a tree, with its child rows indented under it. The top rows lie in a vertical list.
#pragma once

#include "gui/containers/ordered_layout.h"
#include "gui/text/text_object.h"

namespace orvo {

// Stacks the visible children, indented by the room for the expand icon.
class TreeLayout final : public COrderedLayout {
 public:
  LayoutGaps gaps;

  int ContentHeight() const { return contentHeight_; }

  void Arrange(CViewNode* node) override;

 private:
  int contentHeight_ = 0;
};

class CTreeNodeContainer final : public CControl {
 public:
  static constexpr ClassInfo kClassInfo{u"CTreeNodeContainer"};

  explicit CTreeNodeContainer(CViewNode* parent);

  const String& GetText() const { return label_->GetText(); }
  void SetExpanded(bool expanded);

  void ApplyProperties(const PropertyList& properties) override;
  void SetData(Bytes data) override;
  // Also collapses the row. A nested row stays hidden until its parent is expanded.
  void SetState(ControlState state) override;
  CViewNode* GetChildHost() override { return host_; }
  void Activate() override;
  void RefreshLook() override;

  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnNotify(Notice notice) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void ApplyOwnProperty(const PropertyRecord& record);
  void ShowRow(bool show);
  void OnExpandAll(bool expand);
  void ScrollHeaderIntoView();

  CTreeNodeContainer* ParentRow() const;
  CTreeNodeContainer* PreviousRow();
  CTreeNodeContainer* NextRow();
  void TurnPage(bool down);

  CViewNode* bar_;
  CViewNode* expandIcon_;
  CViewNode* actionIcon_;
  CViewNode* host_;
  TreeLayout* layout_;
  CTextObject* label_;
  ImageId expandedImage_{};
  ImageId collapsedImage_{};
  ImageId actionImage_{};
  ImageId hoveredActionImage_{};
  bool followsContent_ = false;
  bool expandable_ = false;
  bool expanded_ = false;
  bool overActionIcon_ = false;
};

}  // namespace orvo
