// Finds the view node under the pointer and sends it hover, press, drag, release and click events.
#pragma once

#include <optional>

#include "gui/input/listeners.h"

namespace orvo {

class CViewNode;

class CPointerRouter final : public CPointerListener {
 public:
  static CPointerRouter& Instance();
  // The next Instance() is made afresh, as at power-on.
  static void DestroyInstance();

  // The tree that is hit-tested. Without one, pointer events are dropped.
  void SetRoot(CViewNode* root);

  // The press that is under way will not become a click.
  void CancelClick() { pressPoint_.reset(); }
  void ForgetRemovedNodes();

  void OnMove(Point position) override;
  void OnLeftDown(Point position) override;
  void OnLeftUp(Point position) override;
  void OnRightDown(Point position) override;
  void OnRightUp(Point position) override;
  void OnThirdButton(Point position) override;

 private:
  CPointerRouter() = default;
  CViewNode* HitTest(Point position) const;

  CViewNode* root_ = nullptr;
  CViewNode* hovered_ = nullptr;
  CViewNode* pressed_ = nullptr;
  std::optional<Point> pressPoint_;
  bool rightHolds_ = false;  // the pressed node
};

}  // namespace orvo
