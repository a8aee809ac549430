// A scrolling strip of tabs or buttons. Left and Right move the focus along it, and go round unless told not to.
#pragma once

#include "gui/containers/scrolling_container.h"
#include "gui/containers/vertical_list_layout.h"

namespace orvo {

class CHorizontalListContainer final : public CScrollingContainer {
 public:
  static constexpr ClassInfo kClassInfo{u"CHorizontalListContainer"};

  explicit CHorizontalListContainer(CViewNode* parent);

  void ApplyProperties(const PropertyList& properties) override;
  bool OnKey(SetupAction action) override;
  void OnNotify(Notice notice) override;
  void OnHeightChanged() override;

 private:
  bool Step(Direction direction);

  VerticalListLayout* layout_;
  bool activateOnMove_ = false;
  bool noWrap_ = false;
  bool passingOn_ = false;
};

}  // namespace orvo
