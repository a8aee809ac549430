// The controls that hold no value of their own: links, labels, texts and buttons.
#pragma once

#include "text/browser/controls/question_control.h"

namespace orvo {

// A REF: leads to another page, or carries out one of setup's special items.
class SubmenuControl : public QuestionControl {
 public:
  using QuestionControl::QuestionControl;

  void Draw() override;
  bool HandleAction(ActionRecord& action) override;
};

// A line that takes the focus and has a help text.
class LabelControl : public QuestionControl {
 public:
  using QuestionControl::QuestionControl;

  bool HandleAction(ActionRecord& action) override { return action.IsKey() && IsActivation(action); }
};

// A TEXT: a caption and, usually, a second text beside it.
class TextItemControl : public QuestionControl {
 public:
  using QuestionControl::QuestionControl;

  bool SetFocus(bool) override { return false; }
  bool HandleAction(ActionRecord& action) override { return action.IsTick() && RefreshIsDue(); }

 protected:
  String Prompt() const override;
  std::optional<String> ValueText() override;
};

class ActionControl : public QuestionControl {
 public:
  using QuestionControl::QuestionControl;

  bool HandleAction(ActionRecord& action) override;
};

// Gives the page's questions the values of one default store.
class ResetButtonControl : public QuestionControl {
 public:
  using QuestionControl::QuestionControl;

  bool HandleAction(ActionRecord& action) override;
};

}  // namespace orvo
