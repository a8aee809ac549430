// A panel that slides in from the right when the pointer touches the top right corner of its area, and out again when
// the pointer leaves it to the left. Its children take the focus only while it is in.
#pragma once

#include "gui/containers/hosting_container.h"
#include "gui/containers/vertical_list_layout.h"

namespace orvo {

class CSlidingPanel final : public CHostingContainer {
 public:
  explicit CSlidingPanel(CViewNode* parent);

  bool IsOpen() const { return open_; }

  void ApplyProperties(const PropertyList& properties) override;

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(SetupAction action) override;
  void OnNotify(Notice notice) override;

 private:
  void Slide(bool open);
  void OnAnimationStep(double t) override;
  void OnAnimationEnd() override;

  VerticalListLayout* layout_;
  std::optional<Point> home_;
  bool open_ = false;
};

}  // namespace orvo
