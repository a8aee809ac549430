// A page on the in-memory screen, and a record of what its widgets report.
#pragma once

#include "gui/containers/page_container.h"
#include "tests/firmware/images/gallery/stage.h"
#include "tests/host/support/toolkit.h"

namespace orvo {

using namespace stage;
using testing::ElementsAre;
using testing::IsEmpty;

class WidgetTest : public ToolkitTest {
 protected:
  // An action's code, and the first eight bytes of its value.
  using Reported = std::pair<int, uint64_t>;
  static Reported Activated(uint64_t value = 0) { return {static_cast<int>(WidgetAction::Activate), value}; }

  WidgetTest() { MoveTo({1023, 767}); }

  // Leaves out the reports about the focus, the pointer and the start of an edit.
  Handler Record() {
    return [this](WidgetAction action, EventValue value) {
      if (action == WidgetAction::Focus || action >= WidgetAction::FocusGained) return;
      reports_.emplace_back(static_cast<int>(action), value.As<uint64_t>());
      lastValue = ToBytes(value.GetBytes());
    };
  }
  std::vector<Reported> TakeReports() { return std::exchange(reports_, {}); }

  // Long enough for a scroll to end.
  static void Rest() { Wait(150); }
  static void PressKeys(std::initializer_list<uint16_t> scanCodes) {
    for (const uint16_t scanCode : scanCodes) Press(scanCode);
    Rest();
  }
  static void Focus(CControl* control) {
    GiveFocus(control->GetNode());
    Rest();
  }
  static void ClickOn(const CControl* control, int x, int y) {
    Rest();
    Click({control->GetNode()->GetAbsoluteX() + x, control->GetNode()->GetAbsoluteY() + y});
    Rest();
  }
  static bool Shows(int x, int y, Color color) { return ColorAt(x, y) == (color & 0xFFFFFF); }

  CPageContainer* page = Add<CPageContainer>(Top(), {Size(1024, 768), Background(palette::kGround)});
  Bytes lastValue;

 private:
  std::vector<Reported> reports_;
};

}  // namespace orvo
