// A NUMERIC question: typed in its display base, or stepped with plus and minus.
#pragma once

#include "text/browser/controls/edit_box_control.h"
#include "text/browser/controls/number_text.h"

namespace orvo {

class NumericControl : public EditBoxControl {
 public:
  static TextMethodTable<NumericControl> methods;
  static constexpr TextMethodTable<NumericControl> kDefaultMethods() {
    return {
        [](NumericControl& control) { control.DrawValue(); },
        [](NumericControl& control, ActionRecord& action) { return control.Edit(action); },
    };
  }

  explicit NumericControl(const SetupControl& record);

  void Draw() override { methods.draw(*this); }
  bool HandleAction(ActionRecord& action) override { return methods.handleAction(*this, action); }

  // Keeps the value refreshed, and takes no other action.
  bool HandleTicksOnly(ActionRecord& action) { return action.IsTick() && RefreshOnTick(); }

 private:
  WideNumber Extend(uint64_t stored) const;
  bool InRange(WideNumber value) const { return minimum_ <= value && value <= maximum_; }
  WideNumber ShownValue() const;
  void DrawValue();
  bool Edit(ActionRecord& action);
  void CommitText();
  bool Step(bool up);

  size_t width_;
  TextNumberBase base_;
  WideNumber minimum_;
  WideNumber maximum_;
  uint64_t step_;
};

}  // namespace orvo
