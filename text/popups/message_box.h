// The text message box: a title, a wrapped body, and a row of buttons or a progress bar.
#pragma once

#include <optional>
#include <vector>

#include "generated/string_ids.h"
#include "text/popups/popup.h"
#include "text/popups/subtitle_control.h"

namespace orvo {

struct MessageBoxContents {
  static constexpr size_t kMostButtons = 4;

  String title;
  String body;
  String legend;  // Shown in the bottom edge of a progress box or of a box without buttons.
  MessageBoxType type = MessageBoxType::Ok;
  MessageBoxScheme scheme = MessageBoxScheme::Normal;
  std::vector<uint16_t> buttonTokens;  // For MessageBoxType::Custom, among the engine's strings.
};

// The type without its alignment bits.
MessageBoxType ButtonsOf(MessageBoxType type);

class TextMessageBox : public TextPopup {
 public:
  explicit TextMessageBox(const MessageBoxContents& contents);
  ~TextMessageBox() override;

  // The box keeps its size.
  void SetBody(StringView text) { body_.SetText(text); }
  void SetPercentage(size_t percent);

  // Also flushes.
  void Draw() override;
  bool HandleAction(ActionRecord& action) override;

  // Set once Enter or Escape has answered the box.
  std::optional<uint8_t> Choice() const { return choice_; }

 private:
  size_t ButtonColumn(size_t index, size_t width) const;
  bool ButtonsFit(size_t width) const;
  size_t ChooseWidth(StringView body) const;
  void DrawButtons() const;
  void DrawProgress() const;

  MessageBoxType buttons_;
  std::vector<String> labels_;
  SubtitleControl body_;
  size_t selected_ = 0;
  size_t percent_ = 0;
  std::optional<uint8_t> choice_;
  SavedTextScreen saved_;
};

// Shows a box until it is answered, and returns the index of the button.
uint8_t RunMessageBoxLoop(TextMessageBox& box);
uint8_t ShowTextMessageBox(StringView title, StringView body, MessageBoxType type);
uint8_t RunMessageBox(Str title, Str body, MessageBoxType type = MessageBoxType::Ok);

}  // namespace orvo
