// A pop-up in which a text is typed. The fields of the POST entry box are objects of this class too.
#pragma once

#include <optional>

#include "text/popups/popup.h"

namespace orvo {

class TextPopupEdit : public TextPopup {
 public:
  enum class Outcome { Open, Accepted, Cancelled };

  static TextMethodTable<TextPopupEdit> methods;

  // A masked text shows as asterisks and takes only printable ASCII. The text is wiped with the object.
  TextPopupEdit(StringView title, size_t maximumLength, bool masked);
  ~TextPopupEdit() override;

  // Cut to the maximum length.
  void SetText(StringView text) { text_.assign(text.substr(0, maximumLength_)); }
  const String& Text() const { return text_; }
  String ShownText() const { return masked_ ? String(text_.size(), u'*') : text_; }
  const String& Title() const { return title_; }
  size_t MaximumLength() const { return maximumLength_; }

  bool SetFocus(bool focused) override;
  void Draw() override { methods.draw(*this); }
  bool HandleAction(ActionRecord& action) override { return methods.handleAction(*this, action); }

  // Shows the pop-up until Enter, which gives true, or Escape, and then brings back what it covered.
  bool RunModally();

 private:
  TextRect TextArea() const;
  void DrawBox();
  bool Edit(ActionRecord& action);
  void BeginEditing();
  void Type(const KeyEvent& key);

  size_t maximumLength_;
  bool masked_;
  size_t titleRows_ = 1;
  String text_;
  String earlierText_;  // What Escape goes back to.
  Outcome outcome_ = Outcome::Open;
};

}  // namespace orvo
