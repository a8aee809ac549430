// A STRING question, which is typed into a pop-up.
#pragma once

#include "text/browser/controls/question_control.h"

namespace orvo {

class StringControl : public QuestionControl {
 public:
  using QuestionControl::QuestionControl;

  bool HandleAction(ActionRecord& action) override;

 protected:
  std::optional<String> ValueText() override;
};

// Whether the first character of a STRING or PASSWORD question's value is not 0.
bool IsStringValueSet(const SetupControl& control);

// An empty text always passes: it clears the question.
bool HasValidLength(const SetupControl& control, StringView text);

// The text filled up with zeros to the question's width.
Bytes ToQuestionBytes(const SetupControl& control, StringView text);

}  // namespace orvo
