// One form as the text forms browser shows it: title, tabs, questions, help, key legend and version line.
#pragma once

#include <array>
#include <memory>

#include "text/browser/question_frame.h"

namespace orvo {

class TextPage : public TextUiObject {
 public:
  explicit TextPage(const SetupPage& record);

  QuestionFrame& Questions() const { return *questions_; }

  void Draw() override;
  bool HandleAction(ActionRecord& action) override;

 private:
  void InitFrameContents(const FrameLayoutRow& layout, const SetupPage& record);

  uint16_t pageNumber_;
  std::array<std::unique_ptr<TextFrame>, kFrameCount> frames_;  // By kind.
  QuestionFrame* questions_ = nullptr;
  SubtitleControl* title_ = nullptr;
  SubtitleControl* help_ = nullptr;
  SubtitleControl* keyLegend_ = nullptr;
  SubtitleControl* footer_ = nullptr;
};

}  // namespace orvo
