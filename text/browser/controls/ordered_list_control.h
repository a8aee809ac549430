// An ORDERED_LIST question: its entries stand one below the other, and are moved in a pop-up with plus and minus.
#pragma once

#include "text/browser/controls/popup_select_control.h"

namespace orvo {

class OrderedListControl : public PopupSelectControl {
 public:
  using PopupSelectControl::PopupSelectControl;

  bool HandleAction(ActionRecord& action) override;

 protected:
  std::optional<String> ValueText() override;

 private:
  void SortEntriesByStoredOrder();
  SetupAction DragToAction(const ActionRecord& action);
  void MoveSelectedEntry(bool up);
  void ReportOrder();

  bool dragging_ = false;
};

}  // namespace orvo
