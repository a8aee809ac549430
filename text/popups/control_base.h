// The roots of everything that is drawn on the character screen and takes actions.
#pragma once

#include <optional>

#include "engine/forms/conditions.h"
#include "text/popups/action_reader.h"
#include "text/screen/drawing.h"

namespace orvo {

class TextUiObject {
 public:
  TextUiObject() = default;
  virtual ~TextUiObject() = default;
  TextUiObject(const TextUiObject&) = delete;
  TextUiObject& operator=(const TextUiObject&) = delete;

  // Draws into the screen buffer and marks the rows dirty.
  virtual void Draw() {}
  // False when the object has no use for the action, so that its owner may act on it.
  virtual bool HandleAction(ActionRecord&) { return false; }
};

// The methods of a class that can be replaced while the driver runs, for all its objects at once. Such a class keeps
// one writable table, and its Draw and HandleAction call through it.
template <typename Class>
struct TextMethodTable {
  void (*draw)(Class& object);
  bool (*handleAction)(Class& object, ActionRecord& action);
  bool operator==(const TextMethodTable&) const = default;
};

class TextControlBase : public TextUiObject {
 public:
  // False when the control does not take the focus.
  virtual bool SetFocus(bool) { return false; }
  // The rows that the control needs at its current width.
  virtual size_t GetHeight() { return 1; }

  void SetPosition(size_t column, size_t row);
  void SetDimensions(size_t width, size_t height);
  // A colour of 0 stays as it is.
  void SetColors(TextAttribute foreground, TextAttribute background);

  const TextRect& Bounds() const { return bounds_; }
  TextAttribute Colors() const { return foreground_ | background_; }
  bool HasFocus() const { return focused_; }
  // The control holds an edit that is not committed yet, or an open pop-up.
  bool IsEditing() const { return editing_; }

  // The form's statement or question that the control shows, if any.
  const SetupControl* Record() const { return record_ ? &*record_ : nullptr; }
  ControlConditionState Condition() const;
  bool IsShown() const;

 protected:
  TextControlBase() = default;
  explicit TextControlBase(const SetupControl& record) : record_(record), refreshCountdown_(record.refresh) {}

  void MarkDirty() const;
  // Counts one tick, and tells whether the record's refresh period is over.
  bool RefreshIsDue();

  std::optional<SetupControl> record_;
  TextRect bounds_;
  TextAttribute foreground_ = 0;
  TextAttribute background_ = 0;
  bool focused_ = false;
  bool editing_ = false;

 private:
  uint8_t refreshCountdown_ = 0;
};

}  // namespace orvo
