// The row of tabs: one for each top-level page.
#pragma once

#include <vector>

#include "text/browser/controls/question_control.h"

namespace orvo {

class MenuTabBarControl : public QuestionControl {
 public:
  // The record's page is the one that the bar stands on.
  explicit MenuTabBarControl(const SetupControl& record);

  bool SetFocus(bool focused) override;
  size_t GetHeight() override { return 1; }
  void Draw() override;
  bool HandleAction(ActionRecord& action) override;

 private:
  String Label(size_t tab, size_t room) const;
  size_t FirstVisibleTab(size_t room) const;

  std::vector<uint16_t> tabs_;  // Page numbers.
  size_t current_ = 0;          // tabs_.size() on a page that belongs to no tab.
  bool onSubPage_ = false;
  TextColorSettings colors_ = GetSetupColors();
};

// The pages that have a tab, in order.
std::vector<uint16_t> ListTabPages();

}  // namespace orvo
