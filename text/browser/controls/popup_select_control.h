// A ONE_OF or CHECKBOX question: plus and minus step through the options, and Enter lists them.
#pragma once

#include <memory>

#include "engine/forms/question.h"
#include "text/browser/controls/question_control.h"
#include "text/popups/list_popup.h"

namespace orvo {

class PopupSelectControl : public QuestionControl {
 public:
  using QuestionControl::QuestionControl;

  void Draw() override;
  bool HandleAction(ActionRecord& action) override;

 protected:
  std::optional<String> ValueText() override;

  void ReadOptions();
  String OptionText(size_t index) const;
  // Opens the pop-up if need be, and lists the options in it.
  void ShowOptions();
  void ClosePopup();

  std::vector<QuestionOption> options_;
  size_t selected_ = 0;
  std::unique_ptr<TextListPopup> popup_;

 private:
  std::optional<size_t> FindOption(uint64_t value) const;
  void SelectCurrentOption();
  void HandlePopupAction(ActionRecord& action);
  void MoveOrderEntry(bool up);

  EFI_HII_HANDLE optionStrings_ = nullptr;
};

}  // namespace orvo
