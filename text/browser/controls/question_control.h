// What the controls of the text forms browser share: a prompt, a value beside it, the focus, and the report of a
// change.
#pragma once

#include <variant>

#include "base/bytes.h"
#include "text/popups/control_base.h"

namespace orvo {

struct PageRecord {
  uint16_t page;
};

struct ValueRecord {
  VariableIndex variable;
  size_t offset;
  ByteSpan value;
};

struct PasswordRecord {
  VariableIndex variable;
  size_t offset;
  StringView text;
};

using ControlCallbackRecord = std::variant<PageRecord, ValueRecord, PasswordRecord>;
using ControlCallback = void (*)(const SetupControl& control, const ControlCallbackRecord& record);

class QuestionControl : public TextControlBase {
 public:
  explicit QuestionControl(const SetupControl& record);

  void SetCallback(ControlCallback callback) { callback_ = callback; }

  // A suppressed or grayed-out question refuses the focus.
  bool SetFocus(bool focused) override;
  // The prompt, and the value beside it, each wrapped in its own column.
  size_t GetHeight() override;
  void Draw() override;

 protected:
  virtual String Prompt() const;
  // Absent for a control whose prompt takes the whole width.
  virtual std::optional<String> ValueText() { return std::nullopt; }

  TextRect PromptArea() const;
  TextRect ValueArea() const;
  TextAttribute PromptColors() const;
  TextAttribute ValueColors() const;
  TextAttribute EditColors() const { return colors_.editForeground | colors_.editBackground; }

  // Wrapped in an area of several rows; in one row, cut with "...".
  static void DrawTextIn(const TextRect& area, StringView text, TextAttribute attribute);

  // Enter while the control has the focus, or its equivalent with the pointer on the control.
  bool IsActivation(const ActionRecord& action) const;
  bool AcceptsEdits() const { return focused_ && !record_->readOnly; }
  // Takes a tick: rereads the value from its store when that is due and nothing on the page is being edited.
  bool RefreshOnTick();

  void Report(const ControlCallbackRecord& record) const;
  // Reports a new value and, for an interactive question, asks its driver. False when the driver refused it.
  bool Commit(ByteSpan value);
  bool CommitNumber(uint64_t value);
  bool AskDriver() const;

  bool reportsToDriver_;

 private:
  TextAttribute GrayedOr(TextAttribute normal, TextAttribute focused) const;

  TextColorSettings colors_ = GetSetupColors();
  ControlCallback callback_ = nullptr;
};

void ShowInvalidInputRange();

}  // namespace orvo
