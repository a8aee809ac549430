// Children in rows that wrap at the container's width. The user can rearrange them; only the focus order follows.
#pragma once

#include "gui/containers/hosting_container.h"
#include "gui/containers/reorderable_layout.h"

namespace orvo {

class CWrapLayout final : public CReorderableLayout {
 public:
  LayoutGaps gaps;

  void Arrange(CViewNode* node) override;

 private:
  Axis SwapAxis() const override { return Axis::X; }
  Point Confine(const CViewNode* node, const CViewNode* child) const override;
};

class CFlowContainer final : public CHostingContainer {
 public:
  explicit CFlowContainer(CViewNode* parent);

  void ApplyProperties(const PropertyList& properties) override;

  bool OnKey(SetupAction action) override;
  void OnNotify(Notice notice) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  CWrapLayout* layout_;
};

}  // namespace orvo
