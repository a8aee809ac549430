// A value that is typed where it stands, in a field beside its prompt.
#pragma once

#include "text/browser/controls/question_control.h"

namespace orvo {

class EditBoxControl : public QuestionControl {
 public:
  explicit EditBoxControl(const SetupControl& record);

  // Losing the focus abandons an edit.
  bool SetFocus(bool focused) override;
  void Draw() override;
  bool HandleAction(ActionRecord& action) override;

 protected:
  std::optional<String> ValueText() override;

  // The first character of an edit replaces the text that was shown.
  bool Append(char16_t character);
  bool AbandonEdit();

  String text_;

 private:
  void BeginEdit();

  size_t maximumLength_;
  String savedText_;
};

}  // namespace orvo
